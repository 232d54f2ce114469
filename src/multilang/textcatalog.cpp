/*
 * Finds catalog translations by binary search over pointers to the compiled entries, sorted once
 * by (msgctxt, msgid) on first use. catalogTranslate adds the current language and the Polish
 * fallback.
 */
#include "multilang/textcatalog.h"

#include <algorithm>
#include <tuple>
#include <vector>

namespace {

using entryKey_t = std::tuple<std::string_view, std::string_view>;

entryKey_t keyOf(const catalogText_t& entry) {
    return {entry.context, entry.polish};
}

// The entries ordered by (msgctxt, msgid), built once.
const std::vector<const catalogText_t*>& sortedEntries() {
    // The array is built on the first call, once even with several threads. It points into
    // catalogTexts(), whose entries must outlive it.
    static const std::vector<const catalogText_t*> sorted = [] {
        std::vector<const catalogText_t*> entries;
        for (const catalogText_t& entry : catalogTexts()) {
            entries.push_back(&entry);
        }
        std::sort(entries.begin(), entries.end(),
                  [](const auto* a, const auto* b) { return keyOf(*a) < keyOf(*b); });
        return entries;
    }();
    return sorted;
}

}  // namespace

std::optional<std::string_view> catalogText(std::string_view polish, int language,
                                            std::string_view context) {
    if (language == LANG_PL) {
        return polish;
    }
    if (language < LANG_PL || language >= LANGUAGE_COUNT) {
        return std::nullopt;
    }
    const auto& entries = sortedEntries();
    const entryKey_t key{context, polish};
    const auto found = std::lower_bound(
        entries.begin(), entries.end(), key,
        [](const catalogText_t* entry, const entryKey_t& k) { return keyOf(*entry) < k; });
    // For a missing key, lower_bound returns the next larger entry, so the equality test decides.
    if (found == entries.end() || keyOf(**found) != key) {
        return std::nullopt;
    }
    // Polish has no slot, so the slots start at language 1: for example, language 2 reads
    // texts[1].
    const char* text = (*found)->texts[language - 1];
    if (text == nullptr) {
        return std::nullopt;
    }
    return std::string_view(text);
}

std::string catalogTranslate(std::string_view polish, std::string_view context) {
    try {
        const auto text = catalogText(polish, getLanguage(), context);
        return std::string(text ? *text : polish);
    } catch (...) {
        return std::string(polish);
    }
}
