; The per-user installer of velorin.exe: no administrator, the program in
; %LocalAppData%\Programs\Velorin, a Start-menu shortcut (and, by choice, one
; on the desktop), an entry in Windows' list of apps, and an uninstaller that
; takes the program, its shortcuts and its browser profiles away but leaves
; the settings and every puzzle. Pages in Hebrew, or in English on a Windows
; in another language.
; makensis -DVERSION=1.0.0 -DEXE=velorin.exe -DREADME=README.txt -DICON=velorin.ico
;          -DOUTFILE=velorin-1.0.0-windows-x64-setup.exe velorin.nsi
Unicode true
; A 64-bit installer for a 64-bit program.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestSupportedOS Win10
ManifestLongPathAware true

!define APP "Velorin"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${APP}"

Name "${APP}"
Caption "${APP} ${VERSION}"
BrandingText "${APP} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${APP}"
ShowInstDetails nevershow
ShowUninstDetails nevershow

VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=0 "ProductName" "${APP}"
VIAddVersionKey /LANG=0 "CompanyName" "${APP}"
VIAddVersionKey /LANG=0 "FileDescription" "${APP} ${VERSION} – התקנה"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "LegalCopyright" "${APP}"

!include "MUI2.nsh"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_NODESC

!define MUI_WELCOMEPAGE_TITLE "$(WelcomeTitle)"
!define MUI_WELCOMEPAGE_TEXT "$(WelcomeText)"
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\velorin.exe"
!define MUI_FINISHPAGE_RUN_TEXT "$(RunNow)"
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\README.txt"
!define MUI_FINISHPAGE_SHOWREADME_TEXT "$(ShowReadme)"
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; The pages speak the language of Windows when it is one of these, else the
; first.
!insertmacro MUI_LANGUAGE "Hebrew"
!insertmacro MUI_LANGUAGE "English"

LangString WelcomeTitle ${LANG_HEBREW} "ברוכים הבאים להתקנת ${APP} ${VERSION}"
LangString WelcomeTitle ${LANG_ENGLISH} "Welcome to ${APP} ${VERSION} Setup"
LangString WelcomeText ${LANG_HEBREW} "תוכנת ${APP} יוצרת תפזורות בעברית, מוכנות להדפסה על דף A4.$\r$\n$\r$\nההתקנה היא למשתמש שלכם בלבד ואינה צריכה הרשאות מנהל. התוכנה תופיע בתפריט התחל בשם ${APP}, ואפשר להסיר אותה ב$\"הגדרות$\" ← $\"אפליקציות$\". התפזורות וההגדרות שלכם נשארות גם אחרי הסרה.$\r$\n$\r$\nאם לפני ההתקנה הופיעה ההודעה $\"Windows הגן על המחשב שלך$\", זה משום שהתוכנה אינה חתומה דיגיטלית: לוחצים על $\"מידע נוסף$\" ואז על $\"הפעל בכל זאת$\".$\r$\n$\r$\n(English: Velorin installs for you alone, without administrator rights. If Windows showed $\"Windows protected your PC$\", click $\"More info$\", then $\"Run anyway$\".)"
LangString WelcomeText ${LANG_ENGLISH} "${APP} makes Hebrew word-search puzzles ready to print on A4.$\r$\n$\r$\nIt installs for you alone, without administrator rights. ${APP} appears in the Start menu and can be removed in Settings > Apps. Your puzzles and settings stay after a removal.$\r$\n$\r$\nIf Windows showed $\"Windows protected your PC$\" before this: the program is not digitally signed. Click $\"More info$\", then $\"Run anyway$\"."
LangString SectionProgram ${LANG_HEBREW} "התוכנה וקיצור הדרך בתפריט התחל"
LangString SectionProgram ${LANG_ENGLISH} "${APP} and its Start-menu shortcut"
LangString SectionDesktop ${LANG_HEBREW} "קיצור דרך בשולחן העבודה"
LangString SectionDesktop ${LANG_ENGLISH} "A shortcut on the desktop"
LangString RunNow ${LANG_HEBREW} "פתיחת ${APP} עכשיו"
LangString RunNow ${LANG_ENGLISH} "Start ${APP} now"
LangString ShowReadme ${LANG_HEBREW} "הצגת קובץ ההסבר"
LangString ShowReadme ${LANG_ENGLISH} "Show the read-me"
LangString StillRunning ${LANG_HEBREW} "התוכנה ${APP} עדיין פתוחה. סגרו את החלון שלה, חכו דקה ונסו שוב."
LangString StillRunning ${LANG_ENGLISH} "${APP} is still running. Close its window, wait a minute and try again."

Section "$(SectionProgram)" SectionProgram
  SectionIn RO
  SetShellVarContext current
  SetOutPath "$INSTDIR"
  ; A running copy holds its file: ask to close it rather than half-update.
  retry:
  ClearErrors
  SetOverwrite try
  File "/oname=velorin.exe" "${EXE}"
  IfErrors 0 copied
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(StillRunning)" /SD IDCANCEL IDRETRY retry
    Abort
  copied:
  SetOverwrite on
  File "/oname=README.txt" "${README}"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\${APP}.lnk" "$INSTDIR\velorin.exe" "" "$INSTDIR\velorin.exe" 0

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${APP}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\velorin.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${APP}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "$(SectionDesktop)" SectionDesktop
  SetShellVarContext current
  CreateShortcut "$DESKTOP\${APP}.lnk" "$INSTDIR\velorin.exe" "" "$INSTDIR\velorin.exe" 0
SectionEnd

; The size that the list of apps shows, in KiB, of what was installed.
Section "-size"
  SectionGetSize ${SectionProgram} $0
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "Uninstall"
  SetShellVarContext current
  ; A running copy holds its file: nothing is removed until it is closed.
  closed:
  IfFileExists "$INSTDIR\velorin.exe" 0 removed
  ClearErrors
  Delete "$INSTDIR\velorin.exe"
  IfErrors 0 removed
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(StillRunning)" /SD IDCANCEL IDRETRY closed
    Abort
  removed:
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\${APP}.lnk"
  Delete "$DESKTOP\${APP}.lnk"
  ; The browser profiles of the app window and the PDF export; the settings
  ; (%AppData%\Velorin) and the puzzles (Documents) are the user's and stay.
  RMDir /r "$LOCALAPPDATA\${APP}"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
