@echo off
rem Starts the game in a window from the folder this file is in.
cd /d "%~dp0"
vorlane.exe %*
