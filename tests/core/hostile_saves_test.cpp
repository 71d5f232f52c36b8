// Save files that are not what they claim to be, or not files at all: each case prepares
// a data folder as a tester or an attacker could leave it, then starts the game's
// loading. The game must not hang, must not write outside its folder, must keep every
// copy of the progress that could still be the player's, and must say what happened.

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/dt_ctr.h"
#include "core/l_ctr.h"
#include "core/save_file.h"
#include "data/game_datas_json.h"
#include "scene/loading_scene.h"
#include "scene/save_warning.h"
#include "save_fixture.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

std::string Sealed(const std::string& json) { return SaveFile::Frame(DTCtr::AESEncryption(json)); }

class HostileSaves : public SaveFolderTest {
public:
    testing_support::TempFolder outside{"wavehold-outside"};
    fs::path victim;  ///< a file of the player's outside the data folder
    std::string goodData, goodBackup, goodSettings;

    void SetUp() override {
        SaveFolderTest::SetUp();
        victim = outside.path() / "notes.txt";
        WriteBytes(victim, "the player's own file\n");
        ClientDatas::GameDatas gd;
        gd.Gold.GoldValue = 200;
        goodData = Sealed(datajson::WriteGameDatas(gd));
        gd.Gold.GoldValue = 100;
        goodBackup = Sealed(datajson::WriteGameDatas(gd));
        goodSettings = Sealed(nlohmann::ordered_json(GAME_SETTING()).dump());
    }
    fs::path Data() const { return DTCtr::PATH_GAME_DATA(); }
    fs::path Backup() const { return SaveFile::BackupPath(Data()); }

    /// The loading pipeline up to the start of the game, as the game runs it.
    bool Load() {
        bool started = false;
        LCtr::SetCheck(2, DTCtr::CheckLoadSetting);
        LCtr::SetCheck(4, DTCtr::CheckLoadConfig);
        LCtr::SetCheck(5, DTCtr::CheckLoadData);
        LCtr::onStartGame = [&started] { started = true; };
        scene::BuildLoadingScene();
        Frames(40);
        return started;
    }
};

struct Case {
    const char* what;
    std::function<void(HostileSaves&)> prepare;
    double goldAfter;         ///< the progress the game plays on with
    bool backupUnchanged;     ///< false where the file in place was good and became the backup
    const char* logged;       ///< what the log must say
};

TEST_F(HostileSaves, EachOddFileIsRefusedWithoutLosingWhatCouldBeKept) {
    const std::vector<Case> cases = {
        {"an empty object as the player data",
         [](HostileSaves& t) { WriteBytes(t.Data(), Sealed("{}")); }, 100, true, "not player data"},
        {"the settings' text as the player data",
         [](HostileSaves& t) { WriteBytes(t.Data(), t.goodSettings); }, 100, true, "not player data"},
        {"a number too large for a double in the player data",
         [](HostileSaves& t) { WriteBytes(t.Data(), Sealed(R"({"Gold":{"GoldValue":1e309}})")); }, 100, true,
         "number overflow"},
        {"a valid file followed by 2 GB of zeros",
         [](HostileSaves& t) {
             WriteBytes(t.Data(), t.goodData);
             ASSERT_EQ(::truncate(t.Data().c_str(), 2LL << 30), 0);  // sparse: no disk taken
         },
         200, false, ""},
        {"a prefix announcing more than a save holds",
         [](HostileSaves& t) { WriteBytes(t.Data(), std::string("\xff\xff\xff\x7f", 4) + "x"); }, 100, true,
         "more than a save holds"},
        {"a named pipe",
         [](HostileSaves& t) { ASSERT_EQ(::mkfifo(t.Data().c_str(), 0644), 0); }, 100, true, "is not a file"},
        {"a link to /dev/zero",
         [](HostileSaves& t) { fs::create_symlink("/dev/zero", t.Data()); }, 100, true, "is not a file"},
        {"a link planted at the temporary path",
         [](HostileSaves& t) {
             WriteBytes(t.Data(), t.goodData);
             fs::create_symlink(t.victim, SaveFile::TempPath(t.Data()));
         },
         200, false, ""},
        {"a folder in place of the player data",
         [](HostileSaves& t) { fs::create_directory(t.Data()); }, 100, true, "Is a directory"},
    };
    alarm(60);  // a read that waits on a pipe would hang here: fail loudly instead
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();  // a fresh game on a fresh folder for each case
        SaveFolderTest::SetUp();
        fs::remove_all(dir);
        fs::create_directories(dir);
        engine::Log().info("{}", kMarker);
        WriteBytes(Backup(), goodBackup);
        c.prepare(*this);

        ASSERT_TRUE(Load()) << "the game starts";
        EXPECT_EQ(DTCtr::GD.Gold.GoldValue, c.goldAfter);
        if (c.backupUnchanged) EXPECT_EQ(ReadBytes(Backup()), goodBackup) << "the good backup is kept";
        else EXPECT_EQ(datajson::ParseGameDatas(DTCtr::AESDecryption(SaveFile::ReadText(Backup()))).Gold.GoldValue, 200);
        EXPECT_EQ(ReadBytes(victim), "the player's own file\n") << "nothing outside the folder is written";
        if (*c.logged) EXPECT_TRUE(Logged(c.logged)) << "the log says why";
        if (!fs::is_directory(Data())) {
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(Data()))) << "a plain file in place again";
            EXPECT_LT(fs::file_size(Data()), 1u << 20);
        }
    }
    alarm(0);
}

TEST_F(HostileSaves, AFolderInPlaceIsLeftAndNeverWrittenOver) {
    fs::create_directory(Data());
    WriteBytes(Backup(), goodBackup);
    scene::SaveWarning& warning = scene::BuildSaveWarning();
    ASSERT_TRUE(Load());
    Frames(1);
    EXPECT_TRUE(warning.strip->activeInHierarchy()) << "the player is told on screen";
    EXPECT_NE(warning.text->text.find("GD.jto cannot be opened"), std::string::npos) << warning.text->text;
    EXPECT_TRUE(fs::is_directory(Data())) << "left where it is";
    EXPECT_TRUE(FilesStartingWith("GD.jto.damaged-").empty()) << "not called damaged";
    EXPECT_EQ(DTCtr::UnsavedFiles(), std::vector<std::string>{"GD.jto"});
    DTCtr::GD.Gold.GoldValue = 500;
    DTCtr::SaveAllGameData(false);
    EXPECT_TRUE(fs::is_directory(Data()));
    EXPECT_EQ(ReadBytes(Backup()), goodBackup);
    EXPECT_TRUE(Logged("GD.jto is not saved in this run"));
}

/// Runs `body` as an unprivileged user when the tests run as root (whom no permission
/// stops), in a child process; its exit status is the answer.
int AsUnprivileged(const std::function<int()>& body) {
    if (::geteuid() != 0) return body();
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(90);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 99;
}

TEST_F(HostileSaves, AFileWithoutReadPermissionIsLeftWithItsReason) {
    WriteBytes(Data(), goodData);
    WriteBytes(Backup(), goodBackup);
    ::chmod(Data().c_str(), 0);
    ::chmod(dir.c_str(), 0777);
    ::chmod(Backup().c_str(), 0644);
    const int result = AsUnprivileged([this] {
        if (!Load()) return 1;
        if (DTCtr::GD.Gold.GoldValue != 100) return 2;  // the backup is read, the file left
        if (!Logged("GD.jto cannot be opened: Permission denied")) return 3;
        if (DTCtr::UnsavedFiles() != std::vector<std::string>{"GD.jto"}) return 4;
        return 0;
    });
    EXPECT_EQ(result, 0) << "1 no start, 2 wrong progress, 3 no reason logged, 4 not held";
    ::chmod(Data().c_str(), 0644);
    EXPECT_EQ(ReadBytes(Data()), goodData) << "the newer progress stays where it was";
    EXPECT_EQ(ReadBytes(Backup()), goodBackup);
    EXPECT_TRUE(FilesStartingWith("GD.jto.damaged-").empty());
}

TEST_F(HostileSaves, AWrongKindInPlaceNeverBecomesTheBackup) {
    WriteBytes(Data(), goodSettings);
    WriteBytes(Backup(), goodBackup);
    DTCtr::GD.Gold.GoldValue = 300;
    DTCtr::SaveLocalData();  // the file in place is no player data: set aside, not kept
    EXPECT_EQ(ReadBytes(Backup()), goodBackup);
    EXPECT_EQ(FilesStartingWith("GD.jto.damaged-").size(), 1u);
}

}  // namespace
