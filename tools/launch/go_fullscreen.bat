@echo off
rem Starts the game full screen from the folder this file is in (a delivery,
rem with vorlane.exe beside it), at 60 frames a second unless the player's own
rem -fps, given first, says otherwise; the music starts again whenever it ends.
cd /d "%~dp0"
vorlane.exe -D %* -fps 60 -loop
