// Play scripts from the command line: a misspelt target or a bad line stops the run
// with the line named and a failing status; a good script runs to its end and quits.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/run_program.h"
#include "support/shipped_script.h"
#include "support/shown_number.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// GoogleTest builds a new fixture for each test, so every test starts with its own empty folder
// holding the script, the data folder and the pictures. Within one test, a second Play overwrites
// script.txt but keeps the data folder, which is how several tests check that something was saved.
class PlayCli : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no test builds paths on an empty
    // folder name.
    void SetUp() override { ASSERT_FALSE(folder.path().empty()); }

    /// Writes `text` as script.txt and plays it headless on the test's own data folder, on
    /// a device that has already answered the consent question (the ads script asks it).
    testing_support::ProgramRun Play(const std::string& text, const std::string& flags = "") {
        const fs::path script = folder.path() / "script.txt";
        // The unnamed stream closes at the end of the statement, so the script is complete before
        // the program reads it.
        std::ofstream(script) << text;
        return testing_support::RunProgram(
            "wavehold", "--headless --consent decline --skip-tutorials --data-dir '" + (folder.path() / "data").string() + "' --play '" +
                            script.string() + "' " + flags,
            true);
    }
    // The same path that Play writes and passes on, so tests can match messages of the form
    // path:line.
    std::string Script() const { return (folder.path() / "script.txt").string(); }

    testing_support::TempFolder folder{"wavehold-play-cli"};
};

TEST_F(PlayCli, AMisspeltTargetExitsNamingItsLine) {
    const auto run = Play("# the loading screen, then a button that is not there\nwait 10\ntap \"BtFigth\"\nwait 10\n");
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.output.find(Script() + ":3: no active element is named or shows \"BtFigth\""), std::string::npos)
        << run.output;
}

TEST_F(PlayCli, ABadLineStopsBeforeTheGameStarts) {
    const auto run = Play("wait 10\nkey Spcae\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find(Script() + ":2: unknown key 'Spcae'"), std::string::npos) << run.output;
    // Looks for the save file, because the status and the message alone would not show that the
    // script was read before the game began.
    EXPECT_FALSE(fs::exists(folder.path() / "data" / "GD.jto")) << "the game started";

    // Runs on the same data folder with a new script. The step itself is well formed; it is the
    // absent --dev-tools flag that gets it refused.
    const auto give = Play("give gold 100\n");
    EXPECT_EQ(give.status, 1);
    EXPECT_NE(give.output.find(Script() + ":1: give is a developer step: start the game with --dev-tools"),
              std::string::npos)
        << give.output;
}

TEST_F(PlayCli, AGoodScriptRunsToItsEndTakingItsPictures) {
    const fs::path shot = folder.path() / "shot.png", dump = folder.path() / "dump.json";
    // --verbose is needed for the last check, as the line about quitting is not printed on a quiet
    // run. The 35 frames expected there are the 30 of the wait plus 5 for the remaining steps and
    // the end, so adding a step or changing a wait means changing that number too.
    const auto run =
        Play("wait 30\nscreenshot \"" + shot.string() + "\"\ndump \"" + dump.string() + "\"\nkey Return\n", "--verbose");
    EXPECT_EQ(run.status, 0) << run.output;
    ASSERT_TRUE(fs::exists(shot));
    // A picture of 1000 bytes or less is taken as empty or cut short. The other tests use the same
    // limit.
    EXPECT_GT(fs::file_size(shot), 1000u);
    std::ifstream in(dump);
    const std::string json((std::istreambuf_iterator<char>(in)), {});
    // rfind with position 0 can match only at the very start, so a result of 0 means the dump
    // opens as a list.
    EXPECT_EQ(json.rfind("[", 0), 0u) << json;
    EXPECT_NE(json.find("\"sortingOrder\""), std::string::npos);
    // The end of the script quits the game, as --frames does.
    EXPECT_NE(run.output.find("quit after 35 frames"), std::string::npos) << run.output;
}

TEST_F(PlayCli, TheHomeTourScriptPicturesEveryTabFromAFreshFolder) {
    // The script is given the test's folder, which is where its pictures and its dump are looked
    // for below.
    const auto run = Play(testing_support::ShippedScript("home.txt", folder.path()));
    ASSERT_EQ(run.status, 0) << run.output;
    for (const char* tab : {"battle", "store", "army", "knight", "dungeon"}) {
        const fs::path shot = folder.path() / (std::string("home-") + tab + ".png");
        EXPECT_TRUE(fs::exists(shot) && fs::file_size(shot) > 1000) << shot;
    }
    std::ifstream dump(folder.path() / "home.json");
    const std::string json((std::istreambuf_iterator<char>(dump)), {});
    // The quotes are part of the search, so a longer path that merely begins this way does not
    // match.
    EXPECT_NE(json.find("\"MainUi/UiGame/TabBar/Group/TabArmy\""), std::string::npos) << json.substr(0, 400);
}

TEST_F(PlayCli, TheConfirmationScriptOpensAndAnswersTheDialogOverAPage) {
    const auto run = Play(testing_support::ShippedScript("confirm.txt", folder.path()), "--dev-tools");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(fs::exists(folder.path() / "confirm-over-army.png"));
    std::ifstream dump(folder.path() / "confirm.json");
    const std::string json((std::istreambuf_iterator<char>(dump)), {});
    // With both quotes in the search, the dialog's text must be exactly this question, not a
    // sentence containing it.
    EXPECT_NE(json.find("\"Are you sure?\""), std::string::npos) << "the question, in the player's language";
}

TEST_F(PlayCli, TheRecruitScriptBuysASwordsmanThroughThePopup) {
    const auto run = Play(testing_support::ShippedScript("recruit.txt", folder.path()));
    ASSERT_EQ(run.status, 0) << run.output;
    for (const char* shot : {"recruit-battle.png", "recruit-open.png", "recruit-bought.png", "recruit-locked.png"})
        EXPECT_TRUE(fs::exists(folder.path() / shot)) << shot;
    // What the dumps show by path: the army before and after, and the coins paid.
    auto textAt = [&](const char* dump, const std::string& path) {
        // Stricter than DumpedText further down: a missing or broken dump makes parse throw and
        // fails the test. The entries are read as const, so each needs a "path", and the matching
        // one needs a "text".
        std::ifstream in(folder.path() / dump);
        for (const auto& e : nlohmann::json::parse(in))
            if (e["path"] == path) return e["text"].get<std::string>();
        // A visible placeholder lets a failed comparison tell an element that is absent from one
        // whose text is empty.
        return std::string("(not shown)");
    };
    const std::string allies = "MainUi/UiGame/BoxTop/UiTop/Box/BoxStatisticalBars/TxAllies";
    const std::string coins = "MainUi/UiGame/BoxTop/UiTop/Box/ResourceBars/BoxCoin/Tx";
    const std::string swordsmen = "MainUi/UiPopup/PopupRecruit/Box/ScrollPages/Page1/ItemSwordman/BoxCount/TxCount";
    EXPECT_EQ(textAt("recruit-battle.json", allies), "5") << "the knight and the four free swordsmen";
    EXPECT_EQ(textAt("recruit-open.json", coins), "40");
    EXPECT_EQ(textAt("recruit-open.json", swordsmen), "4");
    // One purchase moves three counters together: allies from 5 to 6, swordsmen from 4 to 5 and
    // coins from 40 to 30, so a swordsman costs 10 here.
    EXPECT_EQ(textAt("recruit-bought.json", allies), "6");
    EXPECT_EQ(textAt("recruit-bought.json", swordsmen), "5");
    EXPECT_EQ(textAt("recruit-bought.json", coins), "30");
}

/// The text a dump shows for the element at `path` (empty when it is not there).
/// A counter's amount as shown ("1.358K" is 1358).
int Shown(const std::string& text) { return static_cast<int>(testing_support::ShownNumber(text)); }

// Never throws on a missing or malformed file: with exceptions off, parse returns a discarded
// value, which is not an array. An absent path, a missing text and an empty text all come back as
// "", so a caller that needs the element to be there must check for a non-empty result. The first
// entry with the path wins.
std::string DumpedText(const fs::path& dump, const std::string& path) {
    std::ifstream in(dump);
    const nlohmann::json list = nlohmann::json::parse(in, nullptr, false);
    if (!list.is_array()) return {};
    for (const auto& e : list)
        if (e.value("path", "") == path) return e.value("text", "");
    return {};
}

TEST_F(PlayCli, TheVictoryScriptClaimsTheRewardAndTheHomeScreenShowsTheSavedGold) {
    // No advertising service: the roll can stop on the top zone, which then pays at once
    // instead of offering a video.
    const auto run = Play(testing_support::ShippedScript("victory.txt", folder.path()), "--dev-tools --ads none");
    ASSERT_EQ(run.status, 0) << run.output;
    for (const char* shot : {"victory.png", "victory-paying.png", "victory-home.png"})
        EXPECT_TRUE(fs::exists(folder.path() / shot) && fs::file_size(folder.path() / shot) > 1000) << shot;
    const std::string end = "MainUi/UiPopup/PopupEndBattle/Box/";
    const fs::path victory = folder.path() / "victory.json";
    EXPECT_EQ(DumpedText(victory, end + "TxTitle"), "Victory!");
    const std::string collected = DumpedText(victory, end + "BoxRewards/BoxGold/TxGold");
    // An empty string means the label was not in the dump, and "0" means that the battle paid
    // nothing; both fail.
    EXPECT_FALSE(collected.empty() || collected == "0") << "a won battle brings gold in";
    EXPECT_FALSE(DumpedText(victory, end + "BtClaim/TxGoldClaim").empty());

    // The balance the home screen shows is the saved one: the next start shows it again.
    const std::string bar = "MainUi/UiGame/BoxTop/UiTop/Box/ResourceBars/BoxGold/Tx";
    const std::string home = DumpedText(folder.path() / "victory-home.json", bar);
    // Without this check, a label missing from both dumps would compare as "" with "" at the end
    // and pass.
    ASSERT_FALSE(home.empty());
    const fs::path again = folder.path() / "again.json";
    // Starts the game again on the data folder the victory was saved in. The script fights no
    // battle, so the gold shown can only come from the save.
    const auto next = Play("wait-for \"BtFight\" 60s\nwait 30\ndump \"" + again.string() + "\"\n");
    ASSERT_EQ(next.status, 0) << next.output;
    // Compares the texts as shown, not amounts. A shortened figure such as "1.358K" hides any
    // difference below its last digit.
    EXPECT_EQ(DumpedText(again, bar), home);
}

TEST_F(PlayCli, TheBattleScriptShowsTheHudAndWalksTheKnightWithTheJoystick) {
    const auto run = Play(testing_support::ShippedScript("battle.txt", folder.path()));
    ASSERT_EQ(run.status, 0) << run.output;
    for (const char* shot : {"battle.png", "battle-walked.png", "battle-rally.png", "battle-skill.png"})
        EXPECT_TRUE(fs::exists(folder.path() / shot) && fs::file_size(folder.path() / shot) > 1000) << shot;
    const std::string top = "MainUi/UiGame/BoxTop/UiTop/Box/";
    // Both labels are read from battle.json; the walk, the rally and the skill are checked through
    // their pictures alone.
    EXPECT_EQ(DumpedText(folder.path() / "battle.json", top + "BoxStageBars/Plate/TxStage"), "Stage 1-1");
    EXPECT_EQ(DumpedText(folder.path() / "battle.json", top + "ResourceBars/BoxCoin/Tx"), "40");
}

TEST_F(PlayCli, TheAdsScriptWatchesTheHouseVideoForTheTopZoneAndAnswersTheConsent) {
    // Its own command line: this device has not answered the consent question yet.
    const fs::path script = folder.path() / "script.txt";
    std::ofstream(script) << testing_support::ShippedScript("ads.txt", folder.path());
    const auto run = testing_support::RunProgram(
        "wavehold", "--headless --dev-tools --skip-tutorials --auto-recruit --seed 1 --data-dir '" + (folder.path() / "data").string() +
                        "' --play '" + script.string() + "'",
        true);
    ASSERT_EQ(run.status, 0) << run.output;
    for (const char* shot : {"ads-offer.png", "ads-video.png", "ads-consent.png", "ads-home.png"})
        EXPECT_TRUE(fs::exists(folder.path() / shot) && fs::file_size(folder.path() / shot) > 1000) << shot;
    const std::string bar = "MainUi/UiGame/BoxTop/UiTop/Box/ResourceBars/BoxGold/Tx";
    const fs::path offer = folder.path() / "ads-offer.json", home = folder.path() / "ads-home.json";
    // Labels may show shortened amounts, so Shown turns them into whole numbers before any
    // arithmetic: "1.358K" becomes 1358.
    const int offered = Shown(DumpedText(offer, "MainUi/UiPopup/PopupEndBattleNotice/Box/BoxGold/TxGold"));
    // This reads the balance in the top bar, which equals the battle's gold only because the data
    // folder is new and held none before.
    const int collected = Shown(DumpedText(offer, bar));
    // The cast drops the fraction: 101 collected gives 252.5 and so an offer of 252, not 253.
    EXPECT_EQ(offered, static_cast<int>(collected * 2.5f)) << "two and a half times the battle's gold";
    // With 100 collected and 250 offered, the home screen must show 350. This fails if the offer
    // is not paid, is paid twice or replaces the battle's gold.
    EXPECT_EQ(Shown(DumpedText(home, bar)), collected + offered) << "the watched video paid the offer";
}

TEST_F(PlayCli, TheFreeGemsScriptPaysFiveGemsForAWatchedHouseVideo) {
    const auto run = Play(testing_support::ShippedScript("ads-free-gems.txt", folder.path()), "--dev-tools --auto-recruit");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(fs::exists(folder.path() / "ads-gems-video.png"));
    const std::string bar = "MainUi/UiGame/BoxTop/UiTop/Box/ResourceBars/BoxGem/Tx";
    // Compares the balance before and after, so the test does not depend on how many gems a new
    // player starts with.
    EXPECT_EQ(Shown(DumpedText(folder.path() / "ads-gems-after.json", bar)),
              Shown(DumpedText(folder.path() / "ads-gems-before.json", bar)) + 5);
}

}  // namespace

namespace {

// The key goes round four languages: English, French, German, Russian and back to English. Three
// more presses without a pause between them must then land on Russian, so a lost press shows up,
// and Russian is the choice left for the next start to find.
TEST_F(PlayCli, TheLanguageKeyStepsThroughEveryLanguageAndTheChoiceIsKept) {
    // The first battle's end screen in each language, then the home screen after a new start.
    const std::string steps =
        "wait-for \"BtHome\" 1200s\nwait 40\n"
        "expect \"Home\"\nkey F4\nwait 2\nexpect \"Accueil\"\nexpect-not \"Home\"\n"
        "key F4\nwait 2\nexpect \"Zurück\"\nkey F4\nwait 2\nexpect \"Домой\"\n"
        "key F4\nwait 2\nexpect \"Home\"\nkey F4\nkey F4\nkey F4\nwait 2\nexpect \"Домой\"\n";
    const auto run = Play(steps, "--dev-tools");
    ASSERT_EQ(run.status, 0) << run.output;
    // The same data folder is used again and no key is pressed, so the Russian label can come only
    // from the saved choice.
    const auto again = Play("wait-for \"BtFight\" 60s\nexpect \"В бой\"\n", "--dev-tools");
    EXPECT_EQ(again.status, 0) << "the language is saved in the settings\n" << again.output;
    // The saved language is still Russian here. If the key worked, one press would step on to
    // English and the Russian label would be gone.
    const auto plain = Play("wait-for \"BtFight\" 60s\nkey F4\nwait 2\nexpect \"В бой\"\n");
    EXPECT_EQ(plain.status, 0) << "without --dev-tools the key does nothing\n" << plain.output;
}

}  // namespace

namespace {

// Does without --dev-tools, because the language is changed by the arrows in the settings and not
// by the F4 key.
TEST_F(PlayCli, TheLanguagesScriptSwitchesThroughTheSettingsArrowsAndPicturesEachScreen) {
    const auto run = Play(testing_support::ShippedScript("languages.txt", folder.path()), "--seed 1");
    ASSERT_EQ(run.status, 0) << run.output;
    for (const char* language : {"en", "fr", "de", "ru"})
        for (const char* screen : {"home", "army", "knight", "hud", "end"}) {
            // Four languages and five screens make 20 pictures, from languages-home-en.png to
            // languages-end-ru.png. A language that was skipped shows up as its five missing
            // files.
            const fs::path shot = folder.path() / (std::string("languages-") + screen + "-" + language + ".png");
            EXPECT_TRUE(fs::exists(shot) && fs::file_size(shot) > 1000) << shot;
        }
    // The left arrow went back to English, and that is what the next start shows.
    const auto again = Play("wait-for \"BtFight\" 60s\nexpect \"Fight\"\n");
    EXPECT_EQ(again.status, 0) << again.output;
}

}  // namespace
