; The Windows installer, made by makensis on Linux (scripts/windows):
;
;   makensis -DVERSION=1.0 -DPUBLISHER=Travimex -DCOPYRIGHT="Copyright (c) ..."
;            -DSTAGE=<installed files>
;            -DUNINSTALL_LIST=<uninstall-files.nsh> -DICON=<orvalen.ico>
;            -DOUTFILE=<installer.exe> orvalen.nsi
;
; It installs for the current user, without administrator rights, into
; %LOCALAPPDATA%\Programs\Orvalen, or, run as administrator, for every user
; into Program Files\Orvalen; /CurrentUser and /AllUsers choose either way
; (the second needs administrator rights). /S installs silently, /D=<folder>
; (last) names the folder. An install over an earlier one of the same kind
; takes its folder and replaces it: the earlier uninstaller runs first.
;
; The uninstaller removes every file the installer put there and nothing
; else, then the folders left empty; /S uninstalls silently.

; A 64-bit installer for a 64-bit program.
Target amd64-unicode
ManifestDPIAware true
SetCompressor /SOLID lzma
; The installed files take the time they are installed, not the one they had
; here: an installer made again from the same files is the same.
SetDateSave off
RequestExecutionLevel user

!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh
!include x64.nsh

!define PRODUCT "Orvalen"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"
!define UNINSTALLER "uninstall.exe"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
BrandingText "${PRODUCT} ${VERSION}"
ShowInstDetails show
ShowUninstDetails show

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=0 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=0 "LegalCopyright" "${COPYRIGHT}"
VIAddVersionKey /LANG=0 "FileDescription" "${PRODUCT} ${VERSION} setup"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\orvalen.exe"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
; The installer speaks the user's language where it is one of these.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Bulgarian"

; "AllUsers" or "CurrentUser": where the files, the shortcut and the
; uninstall entry go.
Var Scope

; Elevated, every user's; otherwise the current user's; the command line
; may say which.
!macro ChooseScope UN
  UserInfo::GetAccountType
  Pop $0
  ${${UN}GetParameters} $1
  ${${UN}GetOptions} $1 "/AllUsers" $2
  ${IfNot} ${Errors}
    ${If} $0 != "Admin"
      !if "${UN}" == "un."
        ; Removing what every user had needs administrator rights: asked
        ; for here, as "Apps & features" starts the uninstaller without.
        ${If} ${Silent}
          ExecShell "runas" "$INSTDIR\${UNINSTALLER}" "/AllUsers /S"
        ${Else}
          ExecShell "runas" "$INSTDIR\${UNINSTALLER}" "/AllUsers"
        ${EndIf}
        Quit
      !else
        MessageBox MB_ICONSTOP "Installing for every user needs administrator rights." /SD IDOK
        SetErrorLevel 5
        Quit
      !endif
    ${EndIf}
    StrCpy $Scope "AllUsers"
  ${Else}
    StrCpy $Scope "CurrentUser"
    ${If} $0 == "Admin"
      StrCpy $Scope "AllUsers"
    ${EndIf}
    ${${UN}GetOptions} $1 "/CurrentUser" $2
    ${IfNot} ${Errors}
      StrCpy $Scope "CurrentUser"
    ${EndIf}
  ${EndIf}
  ${If} $Scope == "AllUsers"
    SetShellVarContext all
  ${Else}
    SetShellVarContext current
  ${EndIf}
!macroend

Function .onInit
  ${IfNot} ${RunningX64}
    MessageBox MB_ICONSTOP "${PRODUCT} needs 64-bit Windows 10 or 11." /SD IDOK
    SetErrorLevel 1
    Quit
  ${EndIf}
  SetRegView 64
  !insertmacro ChooseScope ""
  ; /D= on the command line has set $INSTDIR already.
  ${If} $INSTDIR == ""
    ReadRegStr $INSTDIR SHCTX "${UNINSTALL_KEY}" "InstallLocation"
  ${EndIf}
  ${If} $INSTDIR == ""
    ${If} $Scope == "AllUsers"
      StrCpy $INSTDIR "$PROGRAMFILES64\${PRODUCT}"
    ${Else}
      StrCpy $INSTDIR "$LOCALAPPDATA\Programs\${PRODUCT}"
    ${EndIf}
  ${EndIf}
FunctionEnd

Section "Install"
  ; An earlier install of the same kind goes first, by its own uninstaller,
  ; run where it is (_?=), so that no file of it is left that this version
  ; no longer has.
  ReadRegStr $0 SHCTX "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 != ""
  ${AndIf} ${FileExists} "$0\${UNINSTALLER}"
    DetailPrint "Removing the installed version from $0"
    ExecWait '"$0\${UNINSTALLER}" /S /$Scope _?=$0' $1
    Delete "$0\${UNINSTALLER}"
    RMDir "$0"
  ${EndIf}

  SetOutPath "$INSTDIR"
  File /r "${STAGE}\*.*"
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"
  ; The working folder of the shortcut is the program's, beside its clip.
  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\orvalen.exe" "" "$INSTDIR\orvalen.exe" 0

  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\orvalen.exe,0"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}" /$Scope'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /$Scope /S'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" "$0"
SectionEnd

Function un.onInit
  SetRegView 64
  !insertmacro ChooseScope "un."
FunctionEnd

Section "Uninstall"
  !include "${UNINSTALL_LIST}"
  Delete "$INSTDIR\${UNINSTALLER}"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd
