// The local file steps inside the loading pipeline: settings, configuration and player
// data load in that order, and a damaged file does not stop the game from starting.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/dt_ctr.h"
#include "core/l_ctr.h"
#include "core/save_file.h"
#include "scene/loading_scene.h"
#include "save_fixture.h"

namespace {

// Wraps the settings, configuration and data checks of the loading pipeline in recorders, runs
// frames, and then compares the poll order, the start flag and the files on disk. Wire must run
// before Frames, because it installs the checks and the start callback that the pipeline reports
// through.
class SaveLoadingTest : public SaveFolderTest {
protected:
    std::vector<std::string> order;  ///< which check was polled, on its first poll
    bool started = false;

    void Wire() {
        auto step = [this](const char* name, bool (*check)()) {
            return [this, name, check] {
                // Compares with the last entry only: polls settings, settings, config leave
                // {settings, config}. A step polled again after a later one would be added twice
                // and fail the order check.
                if (order.empty() || order.back() != name) order.push_back(name);
                return check();
            };
        };
        LCtr::SetCheck(2, step("settings", DTCtr::CheckLoadSetting));
        LCtr::SetCheck(4, step("config", DTCtr::CheckLoadConfig));
        LCtr::SetCheck(5, step("data", DTCtr::CheckLoadData));
        LCtr::onStartGame = [this] { started = true; };
        scene::BuildLoadingScene();
    }
};

TEST_F(SaveLoadingTest, TheLocalFilesLoadInOrderAndTheGameStarts) {
    Wire();
    Frames(40);
    EXPECT_TRUE(started);
    EXPECT_EQ(order, (std::vector<std::string>{"settings", "config", "data"}));
    EXPECT_TRUE(std::filesystem::exists(DTCtr::PATH_GAME_SETTING()));
    EXPECT_TRUE(std::filesystem::exists(DTCtr::PATH_GAME_CONFIG()));
    EXPECT_TRUE(std::filesystem::exists(DTCtr::PATH_GAME_DATA()));
}

TEST_F(SaveLoadingTest, DamagedFilesWithoutBackupsStillLetTheGameStart) {
    // The first byte announces five characters and five follow, so the length is right but the
    // text is no valid base64. The literal is split because \x would otherwise swallow the letters
    // a to e as hex digits.
    WriteBytes(DTCtr::PATH_GAME_SETTING(), "\x05" "abcde");
    WriteBytes(DTCtr::PATH_GAME_CONFIG(), "");
    // Each 0xFF byte has its high bit set, so the length prefix announces another byte each time
    // and never ends.
    WriteBytes(DTCtr::PATH_GAME_DATA(), std::string(300, '\xff'));
    Wire();
    Frames(40);
    EXPECT_TRUE(started);
    EXPECT_TRUE(DTCtr::GS.IsOnMusic);
    EXPECT_EQ(DTCtr::GD.Gold.GoldValue, 0);
    // Exactly one set-aside file per damaged file: repeated polls must not set it aside again.
    EXPECT_EQ(FilesStartingWith("GS.jto.damaged-").size(), 1u);
    EXPECT_EQ(FilesStartingWith("GC.jto.damaged-").size(), 1u);
    EXPECT_EQ(FilesStartingWith("GD.jto.damaged-").size(), 1u);
    EXPECT_NO_THROW(SaveFile::ReadText(DTCtr::PATH_GAME_DATA())) << "a whole file again";
}

}  // namespace
