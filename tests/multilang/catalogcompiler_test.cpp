// The catalog compiler (cmake/textcatalog.cmake) on the small catalogs under catalogs/, which the
// build compiles into this test as fixtureCatalogTexts.
#include <gtest/gtest.h>

#include <string>

#include "multilang/textcatalog.h"

std::span<const catalogText_t> fixtureCatalogTexts();

namespace {

// Scans the compiled fixture entries in order and returns the first whose context and Polish text
// both match. An empty context means an entry without msgctxt, and nullptr lets tests assert that
// a key is absent.
const catalogText_t* entry(std::string_view context, std::string_view polish) {
    for (const catalogText_t& text : fixtureCatalogTexts()) {
        if (context == text.context && polish == text.polish) {
            return &text;
        }
    }
    return nullptr;
}

// The texts array holds only the non-Polish languages, so LANG_EN lands at index 0 and LANG_DE at
// index 3. A null slot is turned into "(none)" so that a missing translation compares and prints
// as a plain string.
std::string textOf(const catalogText_t& entry, int language) {
    const char* text = entry.texts[language - 1];
    return text ? text : "(none)";
}

TEST(CatalogCompiler, joinsContinuedLinesAndKeepsEveryCharacterOfTheTexts) {
    // The key itself is built from continued lines. It carries a newline, a semicolon, brackets, a
    // backslash, quotes and a trailing tab, and all of them must reach the compiled text
    // unchanged.
    const auto* joined = entry("", "Pierwszy wiersz\ndrugi; [w nawiasach] \\ i \"cudzysłów\"\t");
    ASSERT_NE(joined, nullptr);
    EXPECT_EQ(textOf(*joined, LANG_EN), "First line\nsecond; [in brackets] \\ and \"quotes\"\t");
    EXPECT_EQ(textOf(*joined, LANG_DE), "Joined de; [x]");
    const auto* plain = entry("", "Zwykły tekst");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(textOf(*plain, LANG_EN), "Plain text");
    EXPECT_EQ(textOf(*plain, LANG_RU), "Plain text ru");
}

TEST(CatalogCompiler, keepsTheLanguagesInTheOrderOfLinguasAndTheContextsApart) {
    const auto* first = entry("first", "Ten sam");
    const auto* second = entry("second", "Ten sam");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // The same Polish text exists only under its two contexts, so no entry without msgctxt may
    // appear for it.
    EXPECT_EQ(entry("", "Ten sam"), nullptr);
    const char* const expected[] = {"Same one, first", "First ru", "First it", "First de"};
    for (int language = LANG_EN; language < LANGUAGE_COUNT; ++language) {
        EXPECT_EQ(textOf(*first, language), expected[language - 1]);
    }
    EXPECT_EQ(textOf(*second, LANG_IT), "Second it");
}

TEST(CatalogCompiler, anEmptyFuzzyOrMissingTranslationIsNoTranslation) {
    // it.po leaves it empty, de.po marks the second context fuzzy, only en.po has the last.
    EXPECT_EQ(textOf(*entry("", "Zwykły tekst"), LANG_IT), "(none)");
    EXPECT_EQ(textOf(*entry("second", "Ten sam"), LANG_DE), "(none)");
    const auto* english = entry("", "Tylko po angielsku");
    ASSERT_NE(english, nullptr);
    EXPECT_EQ(textOf(*english, LANG_EN), "English only");
    EXPECT_EQ(textOf(*english, LANG_RU), "(none)");
    // The header and obsolete entries are no texts.
    EXPECT_EQ(entry("", ""), nullptr);
    EXPECT_EQ(entry("", "Przestarzały"), nullptr);
    // Five entries remain: the joined text, the plain text, the two contexts of "Ten sam" and the
    // English-only one.
    EXPECT_EQ(fixtureCatalogTexts().size(), 5u);
}

}  // namespace
