@echo off
rem Starts the game in a window from the folder this file is in (a delivery,
rem with vorlane.exe beside it), at 60 frames a second unless the player's own
rem -fps, given first, says otherwise; the music starts again whenever it ends.
cd /d "%~dp0"
vorlane.exe %* -fps 60 -loop
