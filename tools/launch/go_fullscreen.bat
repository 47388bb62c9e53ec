@echo off
rem Starts the game full screen from the folder this file is in, at 60 frames a
rem second unless the player's own -fps, given first, says otherwise.
cd /d "%~dp0"
vorlane.exe -D %* -fps 60
