; The Windows installer: a per-user installation that needs no administrator, into
; %LOCALAPPDATA%\Programs\<display name>, with a Start-menu shortcut, an uninstaller and an entry
; in the current user's list of installed programs. Works silently with /S.
;
; Values come from the build (packaging/windows/CMakeLists.txt) as /D definitions:
;   VERSION, VERSION_QUAD, IDENTIFIER, DISPLAY_NAME, PRODUCT_NAME, PUBLISHER, HOMEPAGE,
;   PROGRAM_EXE, ICON, OUTFILE, RUNTIME_DOWNLOAD_URL, WINDOW_TITLE (the main window's title)
;   LICENCES     the licences of what the program carries and of the loader
;   LOADER_DLL   optional: the WebView2Loader.dll that ships beside the program
;   LOADER_LICENCE  optional: Microsoft's licence file that came with the loader
;   TEST_BUILD   optional: a build for the tests only (the stand-in loader), never published

Unicode true
Target amd64-unicode  ; the program is 64-bit, and so is the installer
RequestExecutionLevel user
ManifestDPIAware true
SetCompressor /SOLID lzma

!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "FileFunc.nsh"

!define PROGRAM_FILE "quillmere.exe"
!define LOADER_FILE "WebView2Loader.dll"
!define UNINSTALLER_FILE "uninstall.exe"
!define LICENCES_FILE "licences.txt"
!define LOADER_LICENCE_FILE "WebView2Loader-licence.txt"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${IDENTIFIER}"
!define SHORTCUT "$SMPROGRAMS\${DISPLAY_NAME}.lnk"

; Where Microsoft's updater records the installed WebView2 runtime: the value "pv" (its version)
; under the runtime's client key, per machine (on 64-bit Windows under WOW6432Node, as the
; updater is a 32-bit program) and per user.
!define WEBVIEW2_CLIENT "{F3017226-FE2A-4295-8BDF-00C3A9A7E4C5}"
!define WEBVIEW2_MACHINE_KEY "SOFTWARE\WOW6432Node\Microsoft\EdgeUpdate\Clients\${WEBVIEW2_CLIENT}"
!define WEBVIEW2_USER_KEY "Software\Microsoft\EdgeUpdate\Clients\${WEBVIEW2_CLIENT}"

Name "${DISPLAY_NAME}"
!ifdef TEST_BUILD
  Caption "${DISPLAY_NAME} ${VERSION} Setup (test build, not for release)"
!else ifndef LOADER_DLL
  Caption "${DISPLAY_NAME} ${VERSION} Setup (without WebView2Loader.dll, not for release)"
!endif
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${DISPLAY_NAME}"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT_NAME} ${VERSION}"

VIProductVersion "${VERSION_QUAD}"
VIFileVersion "${VERSION_QUAD}"
VIAddVersionKey "ProductName" "${PRODUCT_NAME}"
VIAddVersionKey "CompanyName" "${PUBLISHER}"
VIAddVersionKey "FileDescription" "${DISPLAY_NAME} Setup"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "LegalCopyright" "${PUBLISHER}"
!ifdef TEST_BUILD
  VIAddVersionKey "Comments" "Test build with a stand-in WebView2Loader.dll; not for release."
!endif

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\${PROGRAM_FILE}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

; A running program holds its files: they can be neither replaced nor removed. Before either,
; setup and the uninstaller close it the way its close box would (the program then ends by
; itself), after asking; a silent run closes it without asking. The files count as free when the
; program file can be opened for writing. When the program does not end within 10 s, the user
; may close it and retry; a silent run, or Cancel, stops with exit code 2 before anything is
; touched.
!macro CLOSE_PROGRAM un
Function ${un}CloseProgram
  StrCpy $R2 ""  ; asked yet
  check:
  IfFileExists "$INSTDIR\${PROGRAM_FILE}" 0 free
  ClearErrors
  FileOpen $R0 "$INSTDIR\${PROGRAM_FILE}" a
  IfErrors busy
  FileClose $R0
  free:
  Return
  busy:
  ${If} $R2 == ""
    StrCpy $R2 "asked"
    MessageBox MB_OKCANCEL|MB_ICONINFORMATION \
      "${DISPLAY_NAME} is running. It will be closed to go on." /SD IDOK IDOK close
    Goto stop
  ${EndIf}
  close:
  StrCpy $R1 0
  closing:
  FindWindow $R0 "" "${WINDOW_TITLE}"
  ${If} $R0 <> 0
    SendMessage $R0 ${WM_CLOSE} 0 0 /TIMEOUT=2000
  ${EndIf}
  Sleep 100
  ClearErrors
  FileOpen $R0 "$INSTDIR\${PROGRAM_FILE}" a
  ${IfNot} ${Errors}
    FileClose $R0
    Return
  ${EndIf}
  IntOp $R1 $R1 + 1
  IntCmp $R1 100 0 closing
  MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
    "${DISPLAY_NAME} is still running. Close it, then choose Retry." /SD IDCANCEL IDRETRY check
  stop:
  SetErrorLevel 2
  Quit
FunctionEnd
!macroend
!insertmacro CLOSE_PROGRAM ""
!insertmacro CLOSE_PROGRAM "un."

; Leaves the installed runtime's version in $0, or "" when none is installed. A "pv" that is
; empty or 0.0.0.0 is what the updater leaves after removing the runtime.
Function FindWebView2Runtime
  ReadRegStr $0 HKLM "${WEBVIEW2_MACHINE_KEY}" "pv"
  ${If} $0 == ""
  ${OrIf} $0 == "0.0.0.0"
    ReadRegStr $0 HKCU "${WEBVIEW2_USER_KEY}" "pv"
  ${EndIf}
  ${If} $0 == "0.0.0.0"
    StrCpy $0 ""
  ${EndIf}
FunctionEnd

; Without the runtime the program cannot show its window's content: say so and offer the same
; download page the program's own dialog links to. Nothing is downloaded or run from here, and
; a silent installation carries on without asking.
Function .onInit
  Call FindWebView2Runtime
  ${If} $0 == ""
    MessageBox MB_YESNO|MB_ICONINFORMATION \
      "${DISPLAY_NAME} needs the Microsoft Edge WebView2 Runtime, which is not installed on \
this computer.$\r$\n$\r$\nSetup will install ${DISPLAY_NAME} all the same. Open the runtime's \
download page now?$\r$\n${RUNTIME_DOWNLOAD_URL}" \
      /SD IDNO IDNO done
    ExecShell "open" "${RUNTIME_DOWNLOAD_URL}"
    done:
  ${EndIf}
FunctionEnd

Section "${DISPLAY_NAME}"
  Call CloseProgram
  SetOutPath "$INSTDIR"
  File "/oname=${PROGRAM_FILE}" "${PROGRAM_EXE}"
!ifdef LOADER_DLL
  File "/oname=${LOADER_FILE}" "${LOADER_DLL}"
!endif
  File "/oname=${LICENCES_FILE}" "${LICENCES}"
!ifdef LOADER_LICENCE
  File "/oname=${LOADER_LICENCE_FILE}" "${LOADER_LICENCE}"
!endif
  WriteUninstaller "$INSTDIR\${UNINSTALLER_FILE}"
  CreateShortcut "${SHORTCUT}" "$INSTDIR\${PROGRAM_FILE}" "" "$INSTDIR\${PROGRAM_FILE}" 0

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${DISPLAY_NAME}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "URLInfoAbout" "${HOMEPAGE}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${PROGRAM_FILE},0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER_FILE}"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER_FILE}" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" "$0"
SectionEnd

; Removes exactly what the installer put down. The uninstaller itself and the entry in the list
; of installed programs go last, and only once every other file is gone: when one could not be
; removed, both stay, so that the user can uninstall again, and the run ends with exit code 2.
; The web view's profile folder (%LOCALAPPDATA%\${IDENTIFIER}) is the user's data and stays.
!macro REMOVE path
  Delete "${path}"
  IfFileExists "${path}" 0 +2
    StrCpy $R3 "${path}"
!macroend
Function un.StopWhenSomethingStays
  ${If} $R3 != ""
    MessageBox MB_OK|MB_ICONEXCLAMATION \
      "${DISPLAY_NAME} could not be removed completely: $R3 could not be deleted. Close what \
uses it and uninstall again." /SD IDOK
    SetErrorLevel 2
    Quit
  ${EndIf}
FunctionEnd
Section "Uninstall"
  Call un.CloseProgram
  StrCpy $R3 ""  ; a file that stays
  !insertmacro REMOVE "$INSTDIR\${PROGRAM_FILE}"
  !insertmacro REMOVE "$INSTDIR\${LOADER_FILE}"
  !insertmacro REMOVE "$INSTDIR\${LICENCES_FILE}"
  !insertmacro REMOVE "$INSTDIR\${LOADER_LICENCE_FILE}"
  !insertmacro REMOVE "${SHORTCUT}"
  Call un.StopWhenSomethingStays
  !insertmacro REMOVE "$INSTDIR\${UNINSTALLER_FILE}"
  RMDir "$INSTDIR"
  Call un.StopWhenSomethingStays
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
