; The Windows installer of ORVEN, made by scripts/windist with Debian's makensis:
;   makensis -DVERSION=1.0 -DSTAGE=<folder> -DFILES=<files.nsh> -DICON=<orven.ico> -DOUTFILE=<setup.exe>
; A per-user installation that needs no administrator: the program goes to
; %LOCALAPPDATA%\Programs\ORVEN, the Start menu gets an entry, the desktop a shortcut if asked.
; The uninstaller removes what was installed and nothing the user made with the program.
; 64-bit like the program, so that it also runs where Windows (or Wine) has no 32-bit layer.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user

!include "MUI2.nsh"

Name "ORVEN ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\ORVEN"
InstallDirRegKey HKCU "Software\ORVEN" "InstallDir"
BrandingText "ORVEN ${VERSION}"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\ORVEN"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_LANGDLL_ALLLANGUAGES
!define MUI_LANGDLL_REGISTRY_ROOT "HKCU"
!define MUI_LANGDLL_REGISTRY_KEY "Software\ORVEN"
!define MUI_LANGDLL_REGISTRY_VALUENAME "Installer Language"
!define MUI_FINISHPAGE_RUN "$INSTDIR\orven.exe"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${STAGE}\LICENSE.txt"
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH

!define MUI_UNCONFIRMPAGE_TEXT_TOP "$(KEEPS_USER_FILES)"
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; The program's five languages; the first is the default.
!insertmacro MUI_LANGUAGE "Polish"
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Russian"
!insertmacro MUI_LANGUAGE "Italian"
!insertmacro MUI_LANGUAGE "German"
!insertmacro MUI_RESERVEFILE_LANGDLL

LangString SECTION_PROGRAM ${LANG_POLISH} "Program ORVEN"
LangString SECTION_PROGRAM ${LANG_ENGLISH} "ORVEN program"
LangString SECTION_PROGRAM ${LANG_RUSSIAN} "Программа ORVEN"
LangString SECTION_PROGRAM ${LANG_ITALIAN} "Programma ORVEN"
LangString SECTION_PROGRAM ${LANG_GERMAN} "Programm ORVEN"

LangString ABOUT_PROGRAM ${LANG_POLISH} "Program serwisowy ORVEN i narzędzie wiersza poleceń orven-cli."
LangString ABOUT_PROGRAM ${LANG_ENGLISH} "The ORVEN service program and the orven-cli command-line tool."
LangString ABOUT_PROGRAM ${LANG_RUSSIAN} "Сервисная программа ORVEN и утилита командной строки orven-cli."
LangString ABOUT_PROGRAM ${LANG_ITALIAN} "Il programma di servizio ORVEN e lo strumento a riga di comando orven-cli."
LangString ABOUT_PROGRAM ${LANG_GERMAN} "Das Serviceprogramm ORVEN und das Kommandozeilenwerkzeug orven-cli."

LangString SECTION_DESKTOP ${LANG_POLISH} "Skrót na pulpicie"
LangString SECTION_DESKTOP ${LANG_ENGLISH} "Desktop shortcut"
LangString SECTION_DESKTOP ${LANG_RUSSIAN} "Ярлык на рабочем столе"
LangString SECTION_DESKTOP ${LANG_ITALIAN} "Collegamento sul desktop"
LangString SECTION_DESKTOP ${LANG_GERMAN} "Verknüpfung auf dem Desktop"

LangString ABOUT_DESKTOP ${LANG_POLISH} "Ikona ORVEN na pulpicie."
LangString ABOUT_DESKTOP ${LANG_ENGLISH} "An ORVEN icon on the desktop."
LangString ABOUT_DESKTOP ${LANG_RUSSIAN} "Значок ORVEN на рабочем столе."
LangString ABOUT_DESKTOP ${LANG_ITALIAN} "Un'icona di ORVEN sul desktop."
LangString ABOUT_DESKTOP ${LANG_GERMAN} "Ein ORVEN-Symbol auf dem Desktop."

LangString KEEPS_USER_FILES ${LANG_POLISH} "Program ORVEN zostanie usunięty. Pliki ustawień, raporty, nagrania i historia zapisów sterowników zostają w folderze Dokumenty\ORVEN i w danych aplikacji użytkownika; usuń je sam, jeśli nie są już potrzebne."
LangString KEEPS_USER_FILES ${LANG_ENGLISH} "The ORVEN program will be removed. Your settings files, reports, recordings and the history of controller snapshots stay in Documents\ORVEN and in your application data; delete them yourself if you no longer need them."
LangString KEEPS_USER_FILES ${LANG_RUSSIAN} "Программа ORVEN будет удалена. Файлы настроек, отчёты, записи и история снимков контроллеров остаются в папке Документы\ORVEN и в данных приложений пользователя; удалите их сами, если они больше не нужны."
LangString KEEPS_USER_FILES ${LANG_ITALIAN} "Il programma ORVEN verrà rimosso. I file delle impostazioni, i rapporti, le registrazioni e la cronologia delle istantanee delle centraline restano in Documenti\ORVEN e nei dati delle applicazioni dell'utente; eliminali tu stesso se non servono più."
LangString KEEPS_USER_FILES ${LANG_GERMAN} "Das Programm ORVEN wird entfernt. Einstellungsdateien, Berichte, Aufzeichnungen und der Verlauf der Steuergeräte-Schnappschüsse bleiben in Dokumente\ORVEN und in den Anwendungsdaten des Benutzers; löschen Sie sie selbst, wenn Sie sie nicht mehr brauchen."

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductName" "ORVEN"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileDescription" "ORVEN ${VERSION} setup"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "LegalCopyright" "GPL-3.0-or-later"

Function .onInit
    !insertmacro MUI_LANGDLL_DISPLAY
FunctionEnd

Function un.onInit
    !insertmacro MUI_UNGETLANGUAGE
FunctionEnd

Section "!$(SECTION_PROGRAM)" SectionProgram
    SectionIn RO
    SetShellVarContext current
    SetOutPath "$INSTDIR"
    File /r "${STAGE}\*"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    CreateShortcut "$SMPROGRAMS\ORVEN.lnk" "$INSTDIR\orven.exe" "" "$INSTDIR\orven.exe" 0
    WriteRegStr HKCU "Software\ORVEN" "InstallDir" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "ORVEN"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "ORVEN developers"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\orven.exe"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section /o "$(SECTION_DESKTOP)" SectionDesktop
    SetShellVarContext current
    CreateShortcut "$DESKTOP\ORVEN.lnk" "$INSTDIR\orven.exe" "" "$INSTDIR\orven.exe" 0
SectionEnd

!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
    !insertmacro MUI_DESCRIPTION_TEXT ${SectionProgram} "$(ABOUT_PROGRAM)"
    !insertmacro MUI_DESCRIPTION_TEXT ${SectionDesktop} "$(ABOUT_DESKTOP)"
!insertmacro MUI_FUNCTION_DESCRIPTION_END

; Only the files the installer put there: a folder the user chose may hold other things, and the
; user's own files live elsewhere (Documents\ORVEN, the application data folders).
Section "Uninstall"
    SetShellVarContext current
    DetailPrint "$(KEEPS_USER_FILES)"
    !include "${FILES}"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    Delete "$SMPROGRAMS\ORVEN.lnk"
    Delete "$DESKTOP\ORVEN.lnk"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
    DeleteRegValue HKCU "Software\ORVEN" "InstallDir"
    DeleteRegValue HKCU "Software\ORVEN" "Installer Language"
    DeleteRegKey /ifempty HKCU "Software\ORVEN"
SectionEnd
