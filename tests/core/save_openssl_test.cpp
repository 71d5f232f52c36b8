// The save files against the openssl command line: what the game writes decrypts to the
// root's JSON, and a file made outside the game with the same steps loads in it.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/dt_ctr.h"
#include "core/save_file.h"
#include "data/config_json.h"
#include "data/game_datas_json.h"
#include "save_fixture.h"

namespace {

namespace fs = std::filesystem;

// Carries the save format through the shell in both directions: files saved by DTCtr are stripped,
// decoded and decrypted by outside tools, and a file built with the reverse steps is loaded by the
// game. Hex and OpensslArgs turn the key and iv of DTCtr into command options, so both sides work
// with the same pair. The intermediate files lie in the fixture's folder.
std::string Hex(const std::string& text) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    // The bytes must be unsigned: a negative char would shift to a negative index. 0xAB gives
    // digits[10] and digits[11], "ab".
    for (unsigned char c : text) {
        out.push_back(digits[c >> 4]);
        out.push_back(digits[c & 15]);
    }
    return out;
}

/// Runs a shell command; its exit status.
int Shell(const std::string& command) { return std::system(command.c_str()); }

std::string OpensslArgs() { return "-aes-256-cbc -K " + Hex(DTCtr::key()) + " -iv " + Hex(DTCtr::iv()); }

class SaveOpensslTest : public SaveFolderTest {
protected:
    void SetUp() override {
        // The base set-up comes first because GTEST_SKIP returns from this function at once and
        // keeps the test body from running.
        SaveFolderTest::SetUp();
        if (Shell("command -v openssl >/dev/null 2>&1") != 0) GTEST_SKIP() << "the openssl command is not installed";
    }

    /// Strips the length prefix with tail, then base64 -d and openssl enc -d.
    std::string DecryptOutside(const fs::path& file) {
        const std::string bytes = ReadBytes(file);
        // Counts the bytes whose high bit says that another follows, then adds the last one. A
        // text of 300 bytes has the prefix 0xAC 0x02, so prefix ends at 2.
        size_t prefix = 0;
        while (prefix < bytes.size() && (static_cast<unsigned char>(bytes[prefix]) & 0x80)) ++prefix;
        ++prefix;
        const fs::path out = dir / "plain.json";
        // tail counts bytes from 1, so a prefix of 2 needs +3. The status checked below is that of
        // openssl, the last command of the pipe.
        const std::string cmd = "tail -c +" + std::to_string(prefix + 1) + " '" + file.string() + "' | base64 -d | openssl enc -d " +
                                OpensslArgs() + " > '" + out.string() + "'";
        EXPECT_EQ(Shell(cmd), 0) << cmd;
        return ReadBytes(out);
    }
};

TEST_F(SaveOpensslTest, FilesTheGameWritesDecryptToTheRootsJson) {
    DTCtr::GD.Gold.GoldValue = 1234;
    DTCtr::GD.Gem.GemValue = 56;
    DTCtr::GS.IdLanguage = 1;
    DTCtr::GS.GS_UserProfile.PlayerId = "WH-42";
    DTCtr::SaveLocalData();
    DTCtr::SaveSetting();
    DTCtr::SaveLocalConfig();
    EXPECT_EQ(DecryptOutside(DTCtr::PATH_GAME_DATA()), datajson::WriteGameDatas(DTCtr::GD));
    EXPECT_EQ(DecryptOutside(DTCtr::PATH_GAME_CONFIG()), datajson::WriteGameConfigs(DTCtr::GC));
    const std::string settings = DecryptOutside(DTCtr::PATH_GAME_SETTING());
    // ordered_json keeps the fields in the order they were written, which a comparison of whole
    // strings needs.
    EXPECT_EQ(settings, nlohmann::ordered_json(DTCtr::GS).dump());
    // The equality above would also hold if both sides left the player id out, so the literal text
    // is looked for as well.
    EXPECT_NE(settings.find(R"("PlayerId":"WH-42")"), std::string::npos);
}

TEST_F(SaveOpensslTest, AFileMadeOutsideTheGameLoads) {
    ClientDatas::GameDatas gd;
    gd.Gold.GoldValue = 777;
    gd.Tutorial.ActFirstGame.TutFirstGame = false;
    const fs::path json = dir / "outside.json";
    WriteBytes(json, datajson::WriteGameDatas(gd));
    const fs::path b64 = dir / "outside.b64";
    // -w0 keeps the base64 on one line without a line break, so the file size is exactly the
    // length that the prefix must state.
    ASSERT_EQ(Shell("openssl enc " + OpensslArgs() + " -in '" + json.string() + "' | base64 -w0 > '" + b64.string() + "'"),
              0);
    const std::string text = ReadBytes(b64);
    // The length prefix, in 7-bit groups, least significant first.
    std::string escapes;
    // For 300 the first group is 44 with the high bit, octal 254, and the second is 2, octal 002.
    // The test stands at the end of the loop, so a length of 0 would still give one group.
    for (size_t n = text.size();; n >>= 7) {
        char group[8];
        std::snprintf(group, sizeof group, "\\%03o", static_cast<unsigned>((n & 0x7F) | (n >= 0x80 ? 0x80 : 0)));
        escapes += group;
        if (n < 0x80) break;
    }
    // printf turns the octal escapes into raw bytes, and the braces send them and the base64 text
    // into one file, prefix first.
    ASSERT_EQ(Shell("{ printf '" + escapes + "'; cat '" + b64.string() + "'; } > '" + DTCtr::PATH_GAME_DATA().string() +
                    "'"),
              0);

    EXPECT_TRUE(DTCtr::CheckLoadData());
    EXPECT_EQ(DTCtr::GD.Gold.GoldValue, 777);
    EXPECT_FALSE(DTCtr::GD.Tutorial.ActFirstGame.TutFirstGame);
    // A file judged damaged would have been set aside under this name, so an empty list shows that
    // the outside file itself was accepted.
    EXPECT_TRUE(FilesStartingWith("GD.jto.damaged").empty());
}

}  // namespace
