// Capitals of interface texts in every language the game ships.

#include "engine/ui/text_case.h"

#include <gtest/gtest.h>

namespace {

// The word istanbul appears with tr and with an empty locale, so its dotted İ has to come from the
// locale argument and not from the letters.
TEST(UpperCase, FollowsEachLanguagesRules) {
    struct Case {
        const char* text;
        const char* locale;
        const char* upper;
    } cases[] = {
        {"straße", "de", "STRASSE"},        // one letter becomes two
        {"щит", "ru", "ЩИТ"},
        {"ёлка", "", "ЁЛКА"},
        {"élan, cœur", "fr", "ÉLAN, CŒUR"},
        {"gold x{0}", "", "GOLD X{0}"},     // places stay as they are
        {"istanbul", "tr", "İSTANBUL"},     // dotted capital I in Turkish only
        {"istanbul", "", "ISTANBUL"},
        {"", "", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::UpperCase(c.text, c.locale), c.upper) << c.text;
}

// FF and FE never occur in UTF-8, so the whole string must come back untouched, lower-case letters
// included. EF BF BD is the valid encoding of U+FFFD, so spotting bad input by that character
// alone would fail the second check.
TEST(UpperCase, LeavesATextThatIsNoUtf8AsItIs) {
    const std::string broken = "gold \xFF\xFE ok";
    EXPECT_EQ(engine::UpperCase(broken), broken);
    EXPECT_EQ(engine::UpperCase("\xEF\xBF\xBD ok"), "\xEF\xBF\xBD OK") << "a real replacement character is a character";
}

TEST(FoldCase, MatchesTextsRegardlessOfCaseInEveryLanguage) {
    EXPECT_EQ(engine::FoldCase("ZURÜCK"), engine::FoldCase("Zurück"));
    EXPECT_EQ(engine::FoldCase("STRASSE"), engine::FoldCase("Straße"));
    EXPECT_EQ(engine::FoldCase("ДОМОЙ"), engine::FoldCase("Домой"));
    EXPECT_EQ(engine::FoldCase("BtHome"), "bthome");
    EXPECT_NE(engine::FoldCase("Home"), engine::FoldCase("Домой"));
}

}  // namespace
