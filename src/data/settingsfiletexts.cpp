/*
 * Keeps a table of the causes a settings file can fail with, in five languages, and looks a cause
 * up there only when the general translator gives it back unchanged. settingsFileTranslate first
 * asks translate(); only for a language above LANG_PL and below LANGUAGE_COUNT, and only when
 * translate returned the Polish key itself, does it look in this table. A missing row or any
 * exception yields translate's result. The table is built once, on the first lookup, by a
 * function-local static.
 */
#include "data/settingsfiletexts.h"

namespace {

// Rows: (Polish key, English, Russian, Italian, German).
void fillSettingsFileDictionary(CMessageDictionary& d) {
    // Each row is keyed by the Polish text that callers pass to settingsFileTranslate, so a new
    // cause needs both a row here and that exact Polish string at the call site.
    d.addTranslation("plik nie istnieje", "the file does not exist", "файл не существует",
                     "il file non esiste", "die Datei existiert nicht");
    d.addTranslation("brak uprawnień do pliku", "no permission for the file",
                     "нет прав доступа к файлу", "nessun permesso per il file",
                     "keine Berechtigung für die Datei");
    d.addTranslation("katalog nie istnieje", "the folder does not exist", "папка не существует",
                     "la cartella non esiste", "der Ordner existiert nicht");
    d.addTranslation("to jest katalog", "it is a folder", "это папка", "è una cartella",
                     "es ist ein Ordner");
    d.addTranslation("to nie jest zwykły plik", "it is not a regular file", "это не обычный файл",
                     "non è un file normale", "es ist keine normale Datei");
    d.addTranslation("plik jest za duży na plik ustawień",
                     "the file is too large for a settings file",
                     "файл слишком велик для файла настроек",
                     "il file è troppo grande per un file di impostazioni",
                     "die Datei ist zu groß für eine Einstellungsdatei");
    d.addTranslation("błąd odczytu", "read error", "ошибка чтения", "errore di lettura",
                     "Lesefehler");
    d.addTranslation("błąd zapisu", "write error", "ошибка записи", "errore di scrittura",
                     "Schreibfehler");
    d.addTranslation("brak wiersza", "missing line", "нет строки", "riga mancante", "Zeile fehlt");
    d.addTranslation("wiersz", "line", "строка", "riga", "Zeile");
    d.addTranslation("wartość nie jest liczbą", "the value is not a number",
                     "значение не является числом", "il valore non è un numero",
                     "der Wert ist keine Zahl");
    d.addTranslation("wartość poza zakresem", "value out of range", "значение вне диапазона",
                     "valore fuori intervallo", "Wert außerhalb des Bereichs");
    d.addTranslation("wartość nie jest liczbą całkowitą", "the value is not a whole number",
                     "значение не является целым числом", "il valore non è un numero intero",
                     "der Wert ist keine ganze Zahl");
}

}  // namespace

const CMessageDictionary& settingsFileDictionary() {
    // C++ initialises a function-local static once, on the first call, even when several threads
    // call at the same time.
    static const CMessageDictionary dictionary = [] {
        CMessageDictionary d;
        fillSettingsFileDictionary(d);
        return d;
    }();
    return dictionary;
}

std::string settingsFileTranslate(std::string_view pl) {
    const int language = getLanguage();
    std::string text = translate(pl);
    // Polish, an out-of-range language or a text the general dictionary already knows all end
    // here. For example, in German, translate("błąd zapisu") returns the key unchanged, so the
    // lookup below gives "Schreibfehler".
    if (language <= LANG_PL || language >= LANGUAGE_COUNT || text != pl) {
        return text;
    }
    // Lookup failures of any kind end in translate's text, so a caller formatting an error message
    // cannot itself be thrown out by it.
    try {
        const std::string* own = settingsFileDictionary().find(pl, language);
        return own ? *own : text;
    } catch (...) {
        return text;
    }
}
