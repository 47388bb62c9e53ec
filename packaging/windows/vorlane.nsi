; The Windows setup program: the game (the DirectDraw build, as vorlane.exe
; like in every Windows delivery), the tool, the data set with its music
; tracks, Start-menu shortcuts and an uninstaller that the system lists.
; scripts/package-windows.sh defines VERSION, STAGE (the folder installed),
; FILES (the uninstaller's list of what STAGE holds), SIZE_KB, ICON and OUTFILE.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Vorlane"
!define MENU "$SMPROGRAMS\Vorlane"
; The game's options in the shortcuts: a window as large as fits the screen,
; paced to 60 frames a second, the music played again whenever it ends.
!define PLAY_OPTIONS "-fps 60 -loop"

Name "Vorlane"
OutFile "${OUTFILE}"
Icon "${ICON}"
UninstallIcon "${ICON}"
InstallDir "$PROGRAMFILES64\Vorlane"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
RequestExecutionLevel admin

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section "Vorlane"
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  File /r "${STAGE}/*"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  ; A shortcut starts in the folder current when it is made: the game's,
  ; where its data set is.
  CreateDirectory "${MENU}"
  CreateShortcut "${MENU}\Vorlane.lnk" "$INSTDIR\vorlane.exe" "-scale max ${PLAY_OPTIONS}"
  CreateShortcut "${MENU}\Vorlane (full screen).lnk" "$INSTDIR\vorlane.exe" "-D ${PLAY_OPTIONS}"
  CreateShortcut "${MENU}\Uninstall Vorlane.lnk" "$INSTDIR\uninstall.exe"

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Vorlane"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\vorlane.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; Removes what the setup program installed, file by file: a folder chosen for
; the game that held other files keeps them, and so does the player's own
; folder with the saves (%APPDATA%\Vorlane).
Section "Uninstall"
  SetShellVarContext all
  Delete "${MENU}\Vorlane.lnk"
  Delete "${MENU}\Vorlane (full screen).lnk"
  Delete "${MENU}\Uninstall Vorlane.lnk"
  RMDir "${MENU}"
  !include "${FILES}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
