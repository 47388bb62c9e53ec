@echo off
rem Starts the game in a window from the folder this file is in, at 60 frames a
rem second unless the player's own -fps, given first, says otherwise.
cd /d "%~dp0"
vorlane.exe %* -fps 60
