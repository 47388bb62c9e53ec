@echo off
rem Starts the game full screen from the folder this file is in.
cd /d "%~dp0"
vorlane.exe -D %*
