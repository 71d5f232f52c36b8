// The data controller: the three files, their loading checks, saving, and the
// recovery from damaged files.

#include "core/dt_ctr.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/core_hooks.h"
#include "core/game_ticks.h"
#include "core/playfab_ctr.h"
#include "core/save_file.h"
#include "data/config_json.h"
#include "data/data_roots.h"
#include "data/game_datas_json.h"
#include "save_fixture.h"
#include "support/manual_device_clock.h"

namespace {

namespace fs = std::filesystem;

/// The JSON text a file holds, through the game's own reader.
std::string JsonOf(const fs::path& p) { return DTCtr::AESDecryption(SaveFile::ReadText(p)); }

class DTCtrTest : public SaveFolderTest {};

TEST_F(DTCtrTest, ANewPlayerGetsDefaultFilesForAllThreeRoots) {
    // No file exists yet, so each check has to write the defaults itself and still report that it
    // is done.
    EXPECT_TRUE(DTCtr::CheckLoadSetting()) << "a local load is done by the end of its first call";
    EXPECT_TRUE(DTCtr::CheckLoadConfig());
    EXPECT_TRUE(DTCtr::CheckLoadData());
    // Compared as exact text, so the order of the members is fixed as well as their names and
    // default values.
    EXPECT_EQ(JsonOf(DTCtr::PATH_GAME_SETTING()),
              R"({"GS_UserProfile":{"PlayerId":"","Tick_dateStartGame":0,"VerCheckConfig":0},)"
              R"("IsOnMusic":true,"IsOnSound":true,"IsOnVibrate":true,"IdLanguage":0,"VerUpdate":""})");
    EXPECT_EQ(JsonOf(DTCtr::PATH_GAME_DATA()), datajson::WriteGameDatas(ClientDatas::GameDatas()));
    EXPECT_EQ(JsonOf(DTCtr::PATH_GAME_CONFIG()), datajson::WriteGameConfigs(ConfigDatas::GameConfigs()));
    EXPECT_TRUE(DTCtr::CheckFileDataLocal());
    EXPECT_FALSE(Logged("cannot")) << "a first start is not an error";
}

TEST_F(DTCtrTest, ChecksLoadOnceAndThenOnlyReport) {
    DTCtr::GS.IdLanguage = 2;
    DTCtr::SaveSetting();
    // Memory is set apart from the file, so a 2 afterwards can only have been read from disk.
    DTCtr::GS.IdLanguage = 0;
    ASSERT_TRUE(DTCtr::CheckLoadSetting());
    EXPECT_EQ(DTCtr::GS.IdLanguage, 2) << "the file's contents become the root";
    DTCtr::GS.IdLanguage = 1;  // the game changes it in place
    EXPECT_TRUE(DTCtr::CheckLoadSetting());
    EXPECT_EQ(DTCtr::GS.IdLanguage, 1) << "a later poll does not read the file again";
    // The first check clears its flag, and this is what keeps later calls from reading the file
    // over changes made in play. The config flag is still set because nothing has loaded the
    // config here.
    EXPECT_FALSE(DTCtr::_oneLoadSetting);
    EXPECT_TRUE(DTCtr::_oneLoadConfig) << "each check has its own flag";
}

TEST_F(DTCtrTest, LoadingKeepsTheRootObjectSoTheDataLinksStayBound) {
    DTCtr::GD.Gold.GoldValue = 321;
    DTCtr::SaveLocalData();
    // Loading must assign into the existing object. If it were replaced by another, references
    // taken earlier, such as the one behind DataRoots::GD, would no longer see the loaded data.
    const ClientDatas::GameDatas* before = &DTCtr::GD;
    DTCtr::GD.Gold.GoldValue = 0;
    DTCtr::LoadLocalData();
    EXPECT_EQ(&DTCtr::GD, before);
    EXPECT_EQ(DTCtr::GD.Gold.GoldValue, 321);
    EXPECT_EQ(&DataRoots::GD(), &DTCtr::GD);
}

/// Saves gold 100 and then gold 200 (so the backup holds 100), damages the player data
/// file, and loads it into fresh memory.
struct Damage {
    const char* what;
    // Gets the bytes of a good save and returns the bytes to write in its place. It is a plain
    // function pointer, so a damage can use nothing but its argument; those that build a file from
    // scratch ignore it.
    std::string (*apply)(const std::string& bytes);
};

std::string CutInHalf(const std::string& b) { return b.substr(0, b.size() / 2); }
std::string OneByteChanged(const std::string& b) {
    std::string d = b;
    char& c = d[d.size() / 2];
    // Picks a letter that differs from the one present, so the byte really changes: a Q becomes R,
    // and everything else becomes Q.
    c = c == 'Q' ? 'R' : 'Q';
    return d;
}
std::string RandomBytes(const std::string& b) {
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 gen(7);
    std::string d(b.size(), '\0');
    for (char& c : d) c = static_cast<char>(gen());
    return d;
}
/// The last byte of the saved text (the cipher's padding), not of the zeros after it.
std::string LastByteChanged(const std::string& b) {
    std::string d = b;
    // Framing the unframed text again gives its length without the trailing zeros. If that is 500,
    // the byte at index 499 is changed, even when the file itself is longer.
    char& c = d[SaveFile::Frame(SaveFile::Unframe(b)).size() - 1];
    c = c == 'A' ? 'B' : 'A';
    return d;
}
std::string Empty(const std::string&) { return ""; }
// The frame and the encryption are intact here, so only the JSON parser can notice the cut-off
// text.
std::string NotJsonInside(const std::string&) { return SaveFile::Frame(DTCtr::AESEncryption("{\"Gold\":")); }
// This text is valid JSON, so the damage shows only when the value is read into a number field.
std::string WrongTypeInside(const std::string&) {
    return SaveFile::Frame(DTCtr::AESEncryption(R"({"Gold":{"GoldValue":"lots"}})"));
}

// The rows fail at different depths, from an empty file to a well-formed document with a wrong
// type, and all must end in the same recovery.
const Damage kDamages[] = {
    {"cut in half", CutInHalf},          {"one byte changed", OneByteChanged}, {"random bytes", RandomBytes},
    {"padding byte changed", LastByteChanged}, {"empty", Empty},           {"not JSON inside", NotJsonInside},
    {"a text where a number belongs", WrongTypeInside},
};

TEST_F(DTCtrTest, ADamagedFileIsSetAsideAndItsBackupLoaded) {
    for (const Damage& d : kDamages) {
        SCOPED_TRACE(d.what);
        // Each case starts from an empty folder. Files set aside by an earlier case would
        // otherwise break the count of one below.
        fs::remove_all(dir);
        fs::create_directories(dir);
        engine::Log().info("{}", kMarker);
        DTCtr::GD.Gold.GoldValue = 100;
        DTCtr::SaveLocalData();
        DTCtr::GD.Gold.GoldValue = 200;
        // The second save moves the file with 100 to the backup, so a result of 100 proves that
        // the backup was read and not the damaged file with 200.
        DTCtr::SaveLocalData();
        const std::string damaged = d.apply(ReadBytes(DTCtr::PATH_GAME_DATA()));
        WriteBytes(DTCtr::PATH_GAME_DATA(), damaged);

        // Sets the load flag again and clears the 200 from memory; without it CheckLoadData would
        // only report and read nothing.
        DTCtr::ResetStatics();
        EXPECT_TRUE(DTCtr::CheckLoadData()) << "the loading step still completes";
        EXPECT_EQ(DTCtr::GD.Gold.GoldValue, 100) << "the backup's progress is loaded";
        // The name has a varying end, so it is found by its prefix and then used to check the log
        // line.
        const auto aside = FilesStartingWith("GD.jto.damaged-");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadBytes(dir / aside[0]), damaged) << "the damaged file is kept as it was";
        EXPECT_TRUE(Logged("GD.jto cannot be read"));
        EXPECT_TRUE(Logged("set aside as " + aside[0]));
        EXPECT_TRUE(Logged("loaded the backup"));
        // Recovery also writes the main file again, so the next start does not need the backup.
        EXPECT_EQ(datajson::ParseGameDatas(JsonOf(DTCtr::PATH_GAME_DATA())).Gold.GoldValue, 100)
            << "the file is whole again";
    }
}

TEST_F(DTCtrTest, WhenTheBackupFailsTooTheGameStartsFromTheDefaults) {
    DTCtr::GD.Gold.GoldValue = 100;
    DTCtr::SaveLocalData();
    // The first save has no earlier file to keep, so a second one is needed for a backup to exist.
    DTCtr::SaveLocalData();
    WriteBytes(DTCtr::PATH_GAME_DATA(), "broken");
    WriteBytes(SaveFile::BackupPath(DTCtr::PATH_GAME_DATA()), "broken too");

    DTCtr::ResetStatics();
    EXPECT_TRUE(DTCtr::CheckLoadData());
    EXPECT_EQ(DTCtr::GD.Gold.GoldValue, 0);
    // The main file and the backup are set aside under separate names, so neither copy overwrites
    // the other.
    EXPECT_EQ(FilesStartingWith("GD.jto.damaged-").size(), 1u);
    EXPECT_EQ(FilesStartingWith("GD.jto.bak.damaged-").size(), 1u);
    EXPECT_TRUE(Logged("the backup cannot be read either"));
    EXPECT_TRUE(Logged("no readable copy"));
    // The defaults are written to disk as well, which leaves a readable file for the next start.
    EXPECT_EQ(JsonOf(DTCtr::PATH_GAME_DATA()), datajson::WriteGameDatas(ClientDatas::GameDatas()));
}

TEST_F(DTCtrTest, ADamagedSettingsFileGivesDefaultSettings) {
    // The frame is well formed but its content is not base64, so the failure comes when the text
    // is decoded.
    WriteBytes(DTCtr::PATH_GAME_SETTING(), SaveFile::Frame("not base64 at all"));
    DTCtr::GS.IsOnMusic = false;  // nothing read yet: memory holds what it holds
    DTCtr::GS = GAME_SETTING();
    EXPECT_TRUE(DTCtr::CheckLoadSetting());
    EXPECT_TRUE(DTCtr::GS.IsOnMusic);
    EXPECT_EQ(DTCtr::GS.IdLanguage, 0);
    EXPECT_EQ(FilesStartingWith("GS.jto.damaged-").size(), 1u);
    EXPECT_TRUE(Logged("GS.jto cannot be read"));
}

TEST_F(DTCtrTest, AMissingFileWithABackupIsRestoredFromIt) {
    // A crash between keeping the backup and the rename cannot lose the file, but a
    // player who deletes it by hand still has the backup.
    DTCtr::GD.Gold.GoldValue = 50;
    DTCtr::SaveLocalData();
    // Saved twice so that the backup holds 50 too; with one save, removing the file would leave
    // nothing to restore.
    DTCtr::SaveLocalData();
    fs::remove(DTCtr::PATH_GAME_DATA());
    DTCtr::ResetStatics();
    EXPECT_TRUE(DTCtr::CheckLoadData());
    EXPECT_EQ(DTCtr::GD.Gold.GoldValue, 50);
    // A missing file counts as a first start only when there is no backup either.
    EXPECT_TRUE(Logged("GD.jto is missing but its backup is there"));
}

TEST_F(DTCtrTest, SaveAllGameDataStoresTheQuitTimeOnlyWhenAsked) {
    testing_support::ManualDeviceClock clock(game_ticks::FromCivil(2026, 3, 1, 12, 0, 0));
    std::vector<std::string> calls;
    // The hook checks from inside the call that the local file is already there, which proves the
    // order and not just that both happened.
    CoreHooks::saveCloudData = [&] {
        calls.push_back("cloud");
        EXPECT_TRUE(DTCtr::CheckFileDataLocal()) << "the local file is written first";
    };
    CoreHooks::saveProfileLeadboard = [&] { calls.push_back("profile"); };
    // An arbitrary value that the clock cannot produce here, so it shows whether the save touched
    // the field.
    DTCtr::GD.System.TimeQuitTick = 42;
    DTCtr::SaveAllGameData(false);
    EXPECT_EQ(DTCtr::GD.System.TimeQuitTick, 42);
    DTCtr::SaveAllGameData(true);
    EXPECT_EQ(DTCtr::GD.System.TimeQuitTick, clock.now());
    EXPECT_EQ(datajson::ParseGameDatas(JsonOf(DTCtr::PATH_GAME_DATA())).System.TimeQuitTick, clock.now());
    // Both hooks run on each save, with or without the quit time, and the cloud copy goes before
    // the profile.
    EXPECT_EQ(calls, (std::vector<std::string>{"cloud", "profile", "cloud", "profile"}));
}

TEST_F(DTCtrTest, AHeldSaveWritesNoPlayerDataAnywhereNotEvenOnLoading) {
    DTCtr::GD.Gold.GoldValue = 77;
    DTCtr::SaveLocalData();
    // The bytes and the file names are noted before the hold, so a rewrite, a new backup or a
    // leftover temporary file would show up as a difference.
    const std::string before = ReadBytes(DTCtr::PATH_GAME_DATA());
    const std::vector<std::string> files = FilesStartingWith("GD");
    int cloud = 0;
    CoreHooks::saveCloudData = [&] { ++cloud; };
    DTCtr::_isHoldSaveData = true;
    // Loading normally may write files as well, so it is tried under the hold too: it has to read
    // the 77 and write nothing.
    ASSERT_TRUE(DTCtr::CheckLoadData());
    EXPECT_EQ(DTCtr::GD.Gold.GoldValue, 77) << "the file is still read";
    DTCtr::GD.Gold.GoldValue = 5;
    DTCtr::SaveAllGameData(true);
    EXPECT_EQ(ReadBytes(DTCtr::PATH_GAME_DATA()), before);
    EXPECT_EQ(cloud, 0);
    EXPECT_EQ(FilesStartingWith("GD"), files) << "no backup or temporary file either";

    // The hold only delays writing. The 5 set meanwhile is still in memory, and the first save
    // after the release stores it and makes the single cloud call.
    DTCtr::_isHoldSaveData = false;
    DTCtr::SaveAllGameData(false);
    EXPECT_EQ(datajson::ParseGameDatas(JsonOf(DTCtr::PATH_GAME_DATA())).Gold.GoldValue, 5);
    EXPECT_EQ(cloud, 1);
}

TEST_F(DTCtrTest, ResetDataSavesFreshPlayerData) {
    DTCtr::GD.Gold.GoldValue = 999;
    // Set to the opposite of its default, so the reset is visible in a second, nested part of the
    // data.
    DTCtr::GD.Tutorial.ActFirstGame.TutFirstGame = false;
    DTCtr::SaveLocalData();
    int cloud = 0;
    CoreHooks::saveCloudData = [&] { ++cloud; };
    DTCtr::ResetData();
    EXPECT_EQ(DTCtr::GD.Gold.GoldValue, 0);
    EXPECT_TRUE(DTCtr::GD.Tutorial.ActFirstGame.TutFirstGame);
    // The reset reaches the file at once, so a restart cannot bring the old progress back.
    EXPECT_EQ(JsonOf(DTCtr::PATH_GAME_DATA()), datajson::WriteGameDatas(ClientDatas::GameDatas()));
    EXPECT_EQ(cloud, 1);
}

TEST_F(DTCtrTest, SettingSwitchesSaveAtOnce) {
    bool muted = false;
    CoreHooks::setAudioMute = [&](bool m) { muted = m; };
    DTCtr::GS.SetOnOffMusic();
    EXPECT_TRUE(muted) << "music was on: the audio is muted";
    DTCtr::GS.SetOnOffMusic();
    EXPECT_FALSE(muted);
    DTCtr::GS.SetOnOffSound();
    DTCtr::GS.SetOnOffVibrate();
    // Read from the file into a separate object, so the checks see what was saved and not what is
    // in memory. Music was switched twice and is on again; the other two were switched once.
    GAME_SETTING read;
    nlohmann::ordered_json::parse(JsonOf(DTCtr::PATH_GAME_SETTING())).get_to(read);
    EXPECT_TRUE(read.IsOnMusic);
    EXPECT_FALSE(read.IsOnSound);
    EXPECT_FALSE(read.IsOnVibrate);
}

TEST_F(DTCtrTest, LanguageArrowsStopAtTheEndsButStillSave) {
    // Three languages give the ids 0 to 2, which are the ends the arrows must stop at.
    CoreHooks::languageCount = [] { return 3; };
    int applied = 0;
    CoreHooks::applyLocalization = [&] { ++applied; };
    struct Case {
        int from;
        bool left;
        int to;
    };
    // Right raises the id and left lowers it. The first two cases move, 0 to 1 and 2 to 1; the
    // last two push against an end and stay at 2 and 0.
    for (const Case& c : {Case{0, false, 1}, Case{2, true, 1}, Case{2, false, 2}, Case{0, true, 0}}) {
        DTCtr::GS.IdLanguage = c.from;
        // Removed before each press, so the file found afterwards was written by that press, even
        // where the id did not change.
        fs::remove(DTCtr::PATH_GAME_SETTING());
        DTCtr::GS.SetChangeLocalization(c.left);
        EXPECT_EQ(DTCtr::GS.IdLanguage, c.to) << c.from << (c.left ? " left" : " right");
        ASSERT_TRUE(fs::exists(DTCtr::PATH_GAME_SETTING()));
        EXPECT_NE(JsonOf(DTCtr::PATH_GAME_SETTING()).find("\"IdLanguage\":" + std::to_string(c.to)), std::string::npos);
    }
    // The localization is applied on all four presses, including the two that left the id alone.
    EXPECT_EQ(applied, 4);
}

TEST_F(DTCtrTest, ProfileOperations) {
    testing_support::ManualDeviceClock clock(game_ticks::FromCivil(2026, 1, 2, 3, 4, 5));
    GS_USER_PROFILE& p = DTCtr::GS.GS_UserProfile;
    p.SetPlayerId("abc123");
    p.SetVerCheckConfig(7);
    p.SetDateStartGame();
    EXPECT_EQ(p.PlayerId, "abc123");
    EXPECT_EQ(p.VerCheckConfig, 7);
    // The start date comes from the device clock, which stands still here, so the match is exact.
    EXPECT_EQ(p.Tick_dateStartGame, clock.now());
    EXPECT_EQ(nlohmann::ordered_json(DTCtr::profileLeadboard).dump(), "{}");
}

TEST_F(DTCtrTest, SettingsReadUnknownMembersAndKeepMissingOnes) {
    GAME_SETTING gs;
    // Members absent from the text keep the value the object already has, and unknown ones such as
    // Extra are skipped. This lets settings files with fewer or more members still load.
    nlohmann::ordered_json::parse(R"({"IsOnSound":false,"Extra":5,"GS_UserProfile":{"PlayerId":"p"}})").get_to(gs);
    EXPECT_FALSE(gs.IsOnSound);
    EXPECT_TRUE(gs.IsOnMusic);
    EXPECT_EQ(gs.GS_UserProfile.PlayerId, "p");
    EXPECT_EQ(gs.GS_UserProfile.VerCheckConfig, 0);
    // Covers a root that is not an object, a wrong type at the top level and one inside the nested
    // profile. Each has to raise ReadError instead of being quietly replaced by a default.
    for (const char* bad : {"[]", "5", R"({"IsOnMusic":"loud"})", R"({"GS_UserProfile":{"VerCheckConfig":[1]}})"}) {
        GAME_SETTING g;
        EXPECT_THROW(nlohmann::ordered_json::parse(bad).get_to(g), datajson::ReadError) << bad;
    }
}

}  // namespace
