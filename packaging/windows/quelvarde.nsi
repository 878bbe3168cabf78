; Quelvarde's Windows installer (scripts/package-windows builds it with makensis). It installs
; for the current user alone, without administrator rights, into
; %LOCALAPPDATA%\Programs\Quelvarde, with a Start-menu entry and an uninstaller that takes
; away what it installed. Each player's own data, %LOCALAPPDATA%\Quelvarde (the levels saved
; in the editor among it), is theirs and stays.
;
; Defined on makensis's command line: VERSION, STAGE (the installed tree, cmake --install),
; FILES (the uninstaller's Delete lines for that tree), OUTFILE.
; A 64-bit installer for the 64-bit game: it runs where the game runs (a 64-bit Wine too).
Target amd64-unicode
SetCompressor /SOLID lzma
Name "Quelvarde"
OutFile "${OUTFILE}"
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\Quelvarde"
Icon "${__FILEDIR__}\quelvarde.ico"
UninstallIcon "${__FILEDIR__}\quelvarde.ico"
VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "Quelvarde"
VIAddVersionKey "FileDescription" "Quelvarde installer"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "LegalCopyright" "Quelvarde developers"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Quelvarde"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section "Quelvarde"
  SetShellVarContext current
  SetOutPath "$INSTDIR"
  File /r "${STAGE}\*"
  WriteUninstaller "$INSTDIR\Uninstall.exe"
  CreateDirectory "$SMPROGRAMS\Quelvarde"
  CreateShortcut "$SMPROGRAMS\Quelvarde\Quelvarde.lnk" "$INSTDIR\quelvarde.exe" "" "$INSTDIR\quelvarde.exe" 0
  CreateShortcut "$SMPROGRAMS\Quelvarde\Uninstall Quelvarde.lnk" "$INSTDIR\Uninstall.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Quelvarde"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Quelvarde developers"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\quelvarde.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  SetShellVarContext current
  ; The files installed, one by one, and the folders when that leaves them empty: anything
  ; else the player put there stays.
  !include "${FILES}"
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\Quelvarde\Quelvarde.lnk"
  Delete "$SMPROGRAMS\Quelvarde\Uninstall Quelvarde.lnk"
  RMDir "$SMPROGRAMS\Quelvarde"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
