/*
 * Keeps the process-wide language index and turns Polish source texts into the current language.
 * translate reads the index and looks the Polish text up in the dictionary, which
 * messageDictionary builds once from fillMessageDictionary. It then looks in the catalogs through
 * catalogText, and otherwise returns the Polish text itself. Each dictionary row is keyed by its
 * Polish text and holds the other four languages as (language, text) pairs.
 */
#include "multilang/translate.h"

#include <atomic>

#include "multilang/textcatalog.h"

namespace {
// Starts at Polish, so translate hands texts back unchanged until setCurrentLanguage is called.
std::atomic<int> currentLanguage{LANG_PL};
}

int getLanguage() {
    return currentLanguage.load(std::memory_order_relaxed);
}

// Stores any index as given; translate treats an index at or below LANG_PL, or at or above
// LANGUAGE_COUNT, as Polish.
void setCurrentLanguage(int index) {
    currentLanguage.store(index, std::memory_order_relaxed);
}

int languageFromLangId(uint16_t langId) {
    // The whole 16-bit id is compared, so an unlisted sub-language of a listed language still gets
    // English.
    switch (langId) {
        case 0x0407:
            return LANG_DE;
        case 0x0410:
            return LANG_IT;
        case 0x0415:
            return LANG_PL;
        case 0x0419:
            return LANG_RU;
        default:
            return LANG_EN;
    }
}

void CMessageDictionary::addTranslation(std::string pl, std::string en, std::string ru,
                                        std::string it, std::string de) {
    // A repeated Polish key keeps its first row and drops the later texts, which is how
    // messageDictionaryRowCount can exceed size().
    if (m_entries.find(pl) != m_entries.end()) {
        return;
    }
    m_entries.emplace(std::move(pl),
                      std::vector<std::pair<int, std::string>>{{LANG_EN, std::move(en)},
                                                               {LANG_RU, std::move(ru)},
                                                               {LANG_IT, std::move(it)},
                                                               {LANG_DE, std::move(de)}});
}

// The map's std::less<> lets a string_view be looked up without building a std::string; the
// returned pointer lives as long as the dictionary does.
const std::string* CMessageDictionary::find(std::string_view pl, int language) const {
    const auto found = m_entries.find(pl);
    if (found == m_entries.end()) {
        return nullptr;
    }
    // A scan of at most four pairs; LANG_PL is never stored, so asking for it gives nullptr.
    for (const auto& [lang, text] : found->second) {
        if (lang == language) {
            return &text;
        }
    }
    return nullptr;
}

std::vector<std::string> CMessageDictionary::keys() const {
    std::vector<std::string> result;
    result.reserve(m_entries.size());
    for (const auto& entry : m_entries) {
        result.push_back(entry.first);
    }
    return result;
}

const CMessageDictionary& messageDictionary() {
    // C++ initializes this function-local static once, even across threads; if filling throws, the
    // next call tries again.
    static const CMessageDictionary dictionary = [] {
        CMessageDictionary filled;
        fillMessageDictionary(filled);
        return filled;
    }();
    return dictionary;
}

std::string translate(std::string_view pl) {
    const int language = getLanguage();
    // Polish or an out-of-range index needs no lookup: for example, index 7 returns the input as
    // it is.
    if (language <= LANG_PL || language >= LANGUAGE_COUNT) {
        return std::string(pl);
    }
    // The first call may build the dictionary here, so any exception from that or from the catalog
    // lookup is turned into the Polish text.
    try {
        if (const std::string* text = messageDictionary().find(pl, language)) {
            return *text;
        }
        const auto own = catalogText(pl, language);
        // When the catalog has no text either, the Polish text is returned.
        return std::string(own ? *own : pl);
    } catch (...) {
        return std::string(pl);
    }
}
