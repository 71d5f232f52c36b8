// The game's texts: the text table's format, lookups in the chosen language, texts of
// the interface that fill themselves, and the filling of numbered places.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "core/core_hooks.h"
#include "core/dt_ctr.h"
#include "core/load_text.h"
#include "core/localization_ctr.h"
#include "core/save_file.h"
#include "engine/app_folder.h"
#include "engine/ui/graphic.h"
#include "util/f_script.h"
#include "save_fixture.h"

namespace {

using engine::GameObject;

// Tests share static state: the loaded table in LocalizationCtr and the chosen language in
// DTCtr::GS. The helpers here build small tables and text objects, and read back the log and the
// saved settings.
class Localization : public SaveFolderTest {
protected:
    /// Log lines since the test began that hold `fragment`.
    static int LoggedCount(const std::string& fragment) {
        const std::vector<std::string> lines = engine::RecentLogLines();
        // Walks back from the newest line until the one before it holds the marker, so messages
        // from earlier tests are not counted. If no marker is found, all the recent lines count.
        auto it = lines.end();
        while (it != lines.begin() && (it - 1)->find(kMarker) == std::string::npos) --it;
        return static_cast<int>(std::count_if(
            it, lines.end(), [&](const std::string& l) { return l.find(fragment) != std::string::npos; }));
    }
    /// A two-language table: the package on the header line only, then the cases.
    static std::string TwoLanguages() {
        // The first cell of the header is the package id and the cells after it name the
        // languages. The tx3 line stops after English on purpose, for the test of the fallback.
        return std::string(FScript::kPackageId) + ",English,Français\n"
               "tx1,\"Store\",\"Boutique\"\n"
               "tx2,\"Stage {0}\",\"Niveau {0}\"\n"
               "tx3,\"Only English\"\n";
    }
    static GameObject* TextObject(const std::string& id, bool upper = false) {
        GameObject* o = GameObject::Create("Label " + id);
        // The placeholder shows whether LoadText has written to the text yet. The id and the
        // upper-case flag are set before the caller runs a frame, which is when the object first
        // fills itself.
        o->AddComponent<engine::Text>()->text = "(before)";
        auto* load = o->AddComponent<LoadText>();
        load->textId = id;
        load->_isToUpper = upper;
        return o;
    }
    static const std::string& Shown(GameObject* o) { return o->GetComponent<engine::Text>()->text; }
    /// The settings file as JSON text.
    static std::string SavedSettings() { return DTCtr::AESDecryption(SaveFile::ReadText(DTCtr::PATH_GAME_SETTING())); }
};

TEST_F(Localization, TableLinesFollowTheFormat) {
    // Each line tries one rule of the format: blanks around the cells and a carriage return at the
    // end are dropped, a comma inside quotes does not split, and a double slash inside a text does
    // not start a comment. The doubled backslashes put a backslash and an n into the table, not a
    // line break.
    LocalizationCtr::LoadTable(std::string(FScript::kPackageId) + ",English\n"
                               "  tx1 , \"Padded line\"  \r\n"
                               "// tx2,\"a comment\"\n"
                               "tx3,\"see http://wavehold.example//help\"\n"
                               "tx4,\"Knight\\nHat\"\n"
                               "tx5,\"one\\ntwo\"\n"
                               "tx6,\"\"\n"
                               "tx7,\"Get com.wavehold.game on your phone\"\n"
                               "tx8,\"x,y\"\n"
                               "\n");
    struct Case {
        const char* id;
        const char* text;
    };
    const Case cases[] = {
        {"tx1", "Padded line"},
        {"tx2", ""},  // a comment line is no text
        {"tx3", "see http://wavehold.example//help"},
        {"tx4", "Knight\nHat"},   // backslash-n before Hat is a line break
        {"tx5", "one\\ntwo"},     // any other backslash-n stays as typed
        {"tx6", ""},              // listed with an empty text
        {"tx7", "Get com.wavehold.game on your phone"},  // only the header line names the package away
        {"tx8", "x,y"},
        {"tx99", ""},  // not in the table
    };
    for (const auto& c : cases) EXPECT_EQ(LocalizationCtr::GetText(c.id), c.text) << c.id;
    EXPECT_EQ(LocalizationCtr::numberOfLanguages, 1);
    // Of the nine lines after the header, the comment and the blank one drop out. tx6 does count:
    // its text is empty but it is listed, a difference GetText cannot show, since tx99 gives an
    // empty string too.
    EXPECT_EQ(LocalizationCtr::_tempData.size(), 7u) << "the comment and the empty last line add nothing";
    EXPECT_EQ(LocalizationCtr::GetText(FScript::kPackageId), "") << "the header is not a text";
    EXPECT_TRUE(LocalizationCtr::isLoadDone);
    EXPECT_TRUE(LocalizationCtr::_isLoadDone);
}

TEST_F(Localization, TheHeaderNamesTheLanguagesAndTheSettingsChooseOne) {
    LocalizationCtr::LoadTable(TwoLanguages());
    EXPECT_EQ(LocalizationCtr::numberOfLanguages, 2);
    EXPECT_EQ(LocalizationCtr::_strLanguages, (std::vector<std::string>{"English", "Français"}));
    EXPECT_EQ(LocalizationCtr::GetText("tx1"), "Store");
    DTCtr::GS.IdLanguage = 1;
    // Applies the index set above to the lookups. The table is not read again, as all its
    // languages were kept.
    LocalizationCtr::AddOrChangeLibrary();
    EXPECT_EQ(LocalizationCtr::GetText("tx1"), "Boutique");
    // GetText returns the place {0} as it stands; filling it is the work of Format.
    EXPECT_EQ(LocalizationCtr::GetText("tx2"), "Niveau {0}");
}

TEST_F(Localization, ALineShortOfALanguageShowsTheFirstLanguageWithOneLogLine) {
    LocalizationCtr::LoadTable(TwoLanguages());
    DTCtr::GS.IdLanguage = 1;
    LocalizationCtr::AddOrChangeLibrary();
    EXPECT_EQ(LocalizationCtr::GetText("tx3"), "Only English");
    EXPECT_EQ(LoggedCount("\"tx3\" has no text for Français"), 1);
    // Two lines would mean that tx1 or tx2, which have both languages, had been reported as well.
    EXPECT_EQ(LoggedCount("has no text for"), 1) << "complete lines are not reported";
}

TEST_F(Localization, ASavedLanguageOutsideTheTableIsClampedWhenTheSettingsLoad) {
    struct Case {
        int saved;
        int atLoad;   ///< after the settings are read (the table is not read yet)
        int shown;    ///< after the table with two languages is read
        const char* tx1;
    };
    // Clamping happens in two stages. A negative index is wrong for any table and becomes 0 as the
    // settings load. An index of 4 may be valid until the table is read; with two languages it
    // then becomes 1, the last one.
    const Case cases[] = {
        {4, 4, 1, "Boutique"},   // saved by a build with more languages: the last one here
        {-3, 0, 0, "Store"},     // a hand-edited file
        {1, 1, 1, "Boutique"},
    };
    for (const Case& c : cases) {
        // Both resets are needed for each case: with the table of the previous case still loaded,
        // its language count would be known too early.
        LocalizationCtr::ResetStatics();
        DTCtr::ResetStatics();
        DTCtr::GS.IdLanguage = c.saved;
        DTCtr::SaveSetting();
        // Overwrites the value in memory, so the one checked after LoadSetting must have come from
        // the file.
        DTCtr::GS.IdLanguage = 0;
        DTCtr::LoadSetting();
        EXPECT_EQ(DTCtr::GS.IdLanguage, c.atLoad) << c.saved;
        LocalizationCtr::LoadTable(TwoLanguages());
        EXPECT_EQ(DTCtr::GS.IdLanguage, c.shown) << c.saved;
        EXPECT_EQ(LocalizationCtr::GetText("tx1"), c.tx1) << c.saved;
    }
    // The count spans the whole loop: one line each for 4 and -3, and none for the valid 1.
    EXPECT_EQ(LoggedCount("which the text table does not have"), 2);
}

TEST_F(Localization, TheLanguageSwitchChangesTextsFontsAndNoticesAtOnceAndIsSaved) {
    GameObject::Create("Localization")->AddComponent<LocalizationCtr>();
    int noticeReloads = 0;
    CoreHooks::reloadNoticeTexts = [&] { ++noticeReloads; };
    // Lines whose id is _font or _locale set up the languages instead of holding texts. The empty
    // Russian font tests the fallback to the first language's font.
    LocalizationCtr::LoadTable(std::string(FScript::kPackageId) + ",English,Deutsch,Русский\n"
                               "_font,\"DejaVu Sans\",\"DejaVu Serif\",\"\"\n"
                               "_locale,\"en\",\"de\",\"ru\"\n"
                               "tx1,\"Shield\",\"Straße\",\"щит\"\n");
    GameObject* upper = TextObject("tx1", true);
    GameObject* plain = TextObject("tx1");
    Frames(1);
    EXPECT_EQ(Shown(upper), "SHIELD");
    // Reading the table reloads the notices once, before any switch.
    EXPECT_EQ(noticeReloads, 1);

    struct Case {
        int asked;
        int chosen;
        const char* upper;
        const char* plain;
        const char* font;  ///< an empty entry of the "_font" line takes the first language's
    };
    // Upper-casing has to handle whole strings: the German ß becomes SS, so the text grows by a
    // letter, and Cyrillic must change too. The cases run in order, and the third asks for 7 while
    // 2 is already chosen.
    const Case cases[] = {
        {1, 1, "STRASSE", "Straße", "DejaVu Serif"},
        {2, 2, "ЩИТ", "щит", "DejaVu Sans"},
        {7, 2, "ЩИТ", "щит", "DejaVu Sans"},  // past the last: the last
        {-1, 0, "SHIELD", "Shield", "DejaVu Sans"},
    };
    for (const Case& c : cases) {
        // With the file gone, finding it again after SetLanguage proves that this very call saved
        // it, even when the language stays the same.
        std::filesystem::remove(DTCtr::PATH_GAME_SETTING());
        LocalizationCtr::SetLanguage(c.asked);
        EXPECT_EQ(DTCtr::GS.IdLanguage, c.chosen) << c.asked;
        EXPECT_EQ(Shown(upper), c.upper) << c.asked;
        EXPECT_EQ(Shown(plain), c.plain) << c.asked;
        EXPECT_EQ(plain->GetComponent<engine::Text>()->font, c.font) << c.asked;
        EXPECT_EQ(engine::Text::defaultFont, c.font) << c.asked << ": texts that code fills follow too";
        // An assertion that stops the test, because the next check reads this file.
        ASSERT_TRUE(std::filesystem::exists(DTCtr::PATH_GAME_SETTING())) << "saved at once";
        EXPECT_NE(SavedSettings().find("\"IdLanguage\":" + std::to_string(c.chosen)),
                  std::string::npos);
    }
    // One reload from LoadTable and one from each of the four calls, including the one that stayed
    // on language 2.
    EXPECT_EQ(noticeReloads, 5) << "the notices take their texts on every switch";
    EXPECT_EQ(LocalizationCtr::GetText(LocalizationCtr::kFontLineId), "") << "the set-up lines are no texts";
    EXPECT_EQ(LocalizationCtr::GetText("tx404"), "") << "an id the table lacks shows nothing";
}

TEST_F(Localization, AnIdListedTwiceKeepsItsFirstTextAndSaysSo) {
    LocalizationCtr::LoadTable(std::string(FScript::kPackageId) + ",English\ntx1,\"First\"\ntx1,\"Second\"\n");
    // The first line wins, so a duplicate further down the table cannot replace a text already
    // listed.
    EXPECT_EQ(LocalizationCtr::GetText("tx1"), "First");
    EXPECT_EQ(LoggedCount("\"tx1\" is listed twice"), 1);
}

TEST_F(Localization, InterfaceTextsFillThemselvesAndFollowTheLanguage) {
    // The fonts are indexed by language. This table has no _font line, so the fonts come from this
    // list, and its empty first entry is what English shows.
    GameObject::Create("Localization")->AddComponent<LocalizationCtr>()->_fonts = {"", "Serif One", "Serif Two"};
    GameObject* early = TextObject("tx1", true);
    Frames(1);
    EXPECT_EQ(Shown(early), "(before)") << "nothing to show before the table is read";

    LocalizationCtr::LoadTable(TwoLanguages());
    // No frame runs between reading the table and this check: LoadTable itself refills the texts
    // that are already registered.
    EXPECT_EQ(Shown(early), "STORE");

    // Created after loading: filled as soon as it starts, in the current font.
    DTCtr::GS.SetChangeLocalization(false);
    // The change above, made with false, moved from English to French, so this object must start
    // in French. The call with true further down moves back.
    GameObject* late = TextObject("tx2");
    Frames(1);
    EXPECT_EQ(Shown(late), "Niveau {0}");
    EXPECT_EQ(late->GetComponent<engine::Text>()->font, "Serif One");
    EXPECT_EQ(Shown(early), "BOUTIQUE");
    EXPECT_EQ(early->GetComponent<engine::Text>()->font, "Serif One");

    // A destroyed text leaves; the next change reaches only the living one.
    GameObject::Destroy(late);
    // The frame lets the destruction take effect, so the destroyed object is off the list before
    // the next change walks it. An entry left behind would point at an object that is gone.
    Frames(1);
    EXPECT_EQ(LocalizationCtr::_listObText.size(), 1u);
    DTCtr::GS.SetChangeLocalization(true);
    EXPECT_EQ(Shown(early), "STORE");
    EXPECT_EQ(early->GetComponent<engine::Text>()->font, "");
}

TEST_F(Localization, TheLoadingStepReadsTheShippedTableOnceAndCallsTheNotices) {
    int noticeReloads = 0, packRefreshes = 0;
    CoreHooks::reloadNoticeTexts = [&] { ++noticeReloads; };
    CoreHooks::refreshPackTexts = [&] { ++packRefreshes; };
    EXPECT_TRUE(LocalizationCtr::CheckLoadLocalization());
    // This flag turns false once the step has done its work, and the second call below then
    // returns true without reloading the notices.
    EXPECT_FALSE(LocalizationCtr::_oneLoadLocalization);
    EXPECT_EQ(LocalizationCtr::GetText("tx13"), "Store");
    EXPECT_EQ(noticeReloads, 1);
    EXPECT_EQ(packRefreshes, 0) << "the packs refresh only on a change after loading";
    EXPECT_TRUE(LocalizationCtr::CheckLoadLocalization());
    EXPECT_EQ(noticeReloads, 1) << "the step does its work once";
    // The same call counts as a change now that loading is over, so the packs refresh; during the
    // first load they did not.
    LocalizationCtr::AddOrChangeLibrary();
    EXPECT_EQ(packRefreshes, 1);
}

TEST_F(Localization, TheShippedTableHasEveryTextTheGameShows) {
    ASSERT_TRUE(LocalizationCtr::CheckLoadLocalization());
    // Ids listed by hand, to be joined by those found in the scene files. A set lets an id appear
    // in both places.
    std::set<std::string> ids = {"tx2",  "tx6",  "tx7",  "tx8",  "tx9",  "tx10", "tx11", "tx12", "tx21", "tx22",
                                 "tx28", "tx29", "tx30", "tx31", "tx32", "tx33", "tx35", "tx46", "tx47", "tx48",
                                 "tx49", "tx53", "tx54", "tx56", "tx57", "tx58", "tx59", "tx60", "tx61", "tx62",
                                 "tx63", "tx64", "tx65", "tx66", "tx68", "tx69", "tx81"};
    // ... and every id the scene files name.
    const std::regex idMember("\"id\"\\s*:\\s*\"([^\"]+)\"");
    for (const auto& entry : std::filesystem::directory_iterator(engine::AppFolder::AssetsDir() / "scene")) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string s = text.str();
        // A default-made iterator marks the end. The iterators point into s, which is why the text
        // is copied into a named string that lives through the loop.
        for (std::sregex_iterator m(s.begin(), s.end(), idMember), end; m != end; ++m) ids.insert((*m)[1]);
    }
    // Stops here if the count differs, because the loop below runs up to the table's own number
    // and would pass over a missing language without a word.
    ASSERT_EQ(LocalizationCtr::numberOfLanguages, 4) << "English, French, German and Russian";
    for (int L = 0; L < LocalizationCtr::numberOfLanguages; ++L) {
        LocalizationCtr::SetLanguage(L);
        // An id the table lacks gives an empty string and fails here. One that lacks a language
        // shows the first language's text instead.
        for (const std::string& id : ids) EXPECT_NE(LocalizationCtr::GetText(id), "") << id << " in " << L;
    }
    EXPECT_EQ(LoggedCount("text table:"), 0) << "the shipped table is written cleanly";
}

TEST_F(Localization, FillingNumberedPlacesNeverFailsOnABadlyWrittenText) {
    struct Case {
        const char* format;
        const char* shown;
    };
    // The values are 3 and 7, so {0} and {1} exist and {2} does not. Doubled braces stand for
    // plain ones, which turns {{0}} into {0}. A text with any mistake is shown whole and
    // unchanged, so the player sees an odd text instead of the game failing.
    const Case cases[] = {
        {"Stage {0}-{1}", "Stage 3-7"},
        {"{1}/{0}", "7/3"},
        {"{{0}} stays", "{0} stays"},
        {"Reach level {0", "Reach level {0"},  // never closed
        {"Gold x{0}}", "Gold x{0}}"},          // a brace that closes nothing
        {"Lv {2}", "Lv {2}"},                  // more places than values
        {"Lv {a}", "Lv {a}"},
        {"No places", "No places"},
    };
    for (const auto& c : cases) EXPECT_EQ(LocalizationCtr::Format(c.format, 3, 7), c.shown) << c.format;
    EXPECT_EQ(LocalizationCtr::Format("Lv {2}", 1), "Lv {2}");
    // This text has been formatted twice by now, once in the loop with two values and once above
    // with one, yet it is logged a single time.
    EXPECT_EQ(LoggedCount("\"Lv {2}\" is badly written"), 1) << "one line per bad text, however often it is shown";
    // Values of different types can be mixed, and 2.5 is written without trailing zeros.
    EXPECT_EQ(LocalizationCtr::Format("{0}x {1}", 2.5, "gold"), "2.5x gold");
}

}  // namespace
