// The current language and the process-wide message dictionary: run-time texts are written as
// their Polish text and passed through translate just before they are shown.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

enum language_t : int { LANG_PL = 0, LANG_EN = 1, LANG_RU = 2, LANG_IT = 3, LANG_DE = 4 };
inline constexpr int LANGUAGE_COUNT = 5;

int getLanguage();
void setCurrentLanguage(int index);

// Language index for a Windows language id (primary and sub-language compared together).
int languageFromLangId(uint16_t langId);

// Maps a Polish text to its translations; the first entry for a key wins.
class CMessageDictionary {
  public:
    void addTranslation(std::string pl, std::string en, std::string ru, std::string it,
                        std::string de);
    // The text of the language, or nullptr when the key or the language is missing.
    const std::string* find(std::string_view pl, int language) const;
    size_t size() const { return m_entries.size(); }
    // The Polish keys in their sorted order.
    std::vector<std::string> keys() const;

  private:
    std::map<std::string, std::vector<std::pair<int, std::string>>, std::less<>> m_entries;
};

// The process-wide dictionary, filled on first use by fillMessageDictionary.
const CMessageDictionary& messageDictionary();
void fillMessageDictionary(CMessageDictionary& dictionary);
// Number of addTranslation rows fillMessageDictionary makes (duplicated keys included).
int messageDictionaryRowCount();

// The message dictionary first, then our own texts in the translation catalogs (the entries
// without msgctxt, textcatalog.h). Never throws; falls back to the Polish text.
std::string translate(std::string_view pl);
