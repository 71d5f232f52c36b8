// The save file format: the cipher and its Base64 wrapping, and the length prefix.

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <set>
#include <string>

#include "core/dt_ctr.h"
#include "core/save_cipher.h"
#include "core/save_file.h"
#include "save_fixture.h"

namespace {

// These two texts must equal the defaults built into SaveCipher, because the settings test
// compares the fallback values with them.
const std::string kKey = "7D3F19C6B2E58A40D1F7C93E6B05A28D";
const std::string kIv = "9081726354091827";

TEST(SaveCipher, RoundTripsTextsOfEveryPaddingLength) {
    for (const std::string& text : {std::string(""), std::string("{}"), std::string(15, 'a'), std::string(16, 'b'),
                                    std::string(17, 'c'), std::string(R"({"IsOnMusic":true,"IdLanguage":3})"),
                                    std::string(5000, 'z')}) {
        const std::string b64 = SaveCipher::Encrypt(text, kKey, kIv);
        EXPECT_EQ(SaveCipher::Decrypt(b64, kKey, kIv), text) << text.size() << " characters";
        // Whole blocks, always with at least one byte of padding.
        EXPECT_EQ(SaveCipher::Base64Decode(b64).size(), (text.size() / 16 + 1) * 16);
    }
}

TEST(SaveCipher, SixteenBytesTakeAFullPaddingBlock) {
    const std::string b64 = SaveCipher::Encrypt("0123456789abcdef", kKey, kIv);
    // 32 bytes make eleven Base64 groups of four characters, the last one padded.
    EXPECT_EQ(b64.size(), 44u);
    EXPECT_EQ(SaveCipher::Base64Decode(b64).size(), 32u);
}

// Round trips would pass with any reading of the key that both directions share. Fixed answers are
// what pin down the bytes, and with them the ability to load existing saves.
TEST(SaveCipher, KeyAndIvAreTheirTextsBytesNotHex) {
    // Known answers from the openssl command line with -K and -iv set to the hex of the
    // ASCII codes of the two texts.
    EXPECT_EQ(SaveCipher::Encrypt("", kKey, kIv), "TqdIkuH4nxtoqaAwlZTbfw==");
    EXPECT_EQ(SaveCipher::Encrypt(R"({"IsOnMusic":true})", kKey, kIv), "6/b6bH2vtW8+iD8a2uHn13rDvy3bpfi+osfE972+BiU=");
    EXPECT_EQ(SaveCipher::Decrypt("6/b6bH2vtW8+iD8a2uHn13rDvy3bpfi+osfE972+BiU=", kKey, kIv), R"({"IsOnMusic":true})");
}

TEST(SaveCipher, CharactersOutsideAsciiBecomeQuestionMarks) {
    // The accented letter takes two bytes and the euro sign three, yet each becomes a single
    // question mark: the replacement goes by character, not by byte.
    EXPECT_EQ(SaveCipher::Decrypt(SaveCipher::Encrypt("caf\xC3\xA9 \xE2\x82\xAC!", kKey, kIv), kKey, kIv), "caf? ?!");
}

TEST(SaveCipher, RejectsWhatIsNotASaveText) {
    const std::string good = SaveCipher::Encrypt(R"({"a":1})", kKey, kIv);
    std::string flipped = good;
    // The seven-character text fills one block, which is 24 Base64 characters. Index 20 starts the
    // last group of four and carries the top bits of the sixteenth byte, so the text remains
    // well-formed Base64 and the damage shows up only in decryption.
    flipped[flipped.size() - 4] = flipped[flipped.size() - 4] == 'A' ? 'B' : 'A';  // last block damaged
    struct Case {
        const char* what;
        std::string text;
    };
    // Each text breaks one rule and keeps the others where it can. The line break replaces a
    // character, so the length stays 24, and the cut to 20 characters is valid Base64 for 15
    // bytes, one short of a block.
    for (const Case& c : {Case{"empty", ""}, Case{"not a multiple of 4", good.substr(0, good.size() - 1)},
                          Case{"outside the alphabet", "****" + good.substr(4)},
                          Case{"line break", good.substr(0, 20) + "\n" + good.substr(21)},
                          Case{"padding inside", "AA==" + good}, Case{"cut to a partial block", good.substr(0, 20)},
                          Case{"damaged last block", flipped}}) {
        EXPECT_THROW(SaveCipher::Decrypt(c.text, kKey, kIv), SaveCipherError) << c.what;
    }
    // This key has the right length of 32, so it is not its size that gets it refused.
    EXPECT_THROW(SaveCipher::Decrypt(good, "another key of 32 characters....", kIv), SaveCipherError);
}

TEST(SaveCipher, Base64MatchesTheStandardAlphabetWithPadding) {
    EXPECT_EQ(SaveCipher::Base64Encode("f"), "Zg==");
    EXPECT_EQ(SaveCipher::Base64Encode("fo"), "Zm8=");
    EXPECT_EQ(SaveCipher::Base64Encode("foo"), "Zm9v");
    // Chosen to reach the last two letters of the alphabet: the bits split into 62, 63 and 60,
    // which are '+', '/' and '8'.
    EXPECT_EQ(SaveCipher::Base64Encode("\xfb\xff"), "+/8=");
    EXPECT_EQ(SaveCipher::Base64Decode("+/8="), "\xfb\xff");
    EXPECT_EQ(SaveCipher::Base64Decode("Zm8="), "fo");
}

TEST(SaveCipher, SettingsOverrideTheKeyOnlyWithTextsOfTheRightLength) {
    setenv(SaveCipher::kKeySetting, "0123456789abcdef0123456789abcdef", 1);
    // Each setting is judged alone: the key above is taken although this IV is too short.
    setenv(SaveCipher::kIvSetting, "short", 1);
    EXPECT_EQ(SaveCipher::KeyFromSettings(), "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(SaveCipher::IvFromSettings(), kIv) << "an unusable IV falls back to the default";
    // The environment belongs to the whole process, so the settings are removed both for the
    // default checks below and for tests that run later.
    unsetenv(SaveCipher::kKeySetting);
    unsetenv(SaveCipher::kIvSetting);
    EXPECT_EQ(SaveCipher::KeyFromSettings(), kKey);
    EXPECT_EQ(SaveCipher::IvFromSettings(), kIv);
}

TEST(SaveFileFrame, LengthPrefixIsSevenBitGroupsLowFirst) {
    struct Case {
        size_t length;
        std::string prefix;
    };
    // The zero prefix is built with a count because a string made from the literal "\0" would be
    // empty. For 300 the low seven bits are 0x2c, with the continue bit 0xac, and the rest is 2.
    // The other lengths sit on both sides of the steps from one to two and from two to three
    // bytes.
    for (const Case& c : {Case{0, std::string(1, '\0')}, Case{1, "\x01"}, Case{127, "\x7f"}, Case{128, "\x80\x01"},
                          Case{300, "\xac\x02"}, Case{16383, "\xff\x7f"}, Case{16384, "\x80\x80\x01"}}) {
        const std::string text(c.length, 'x');
        const std::string framed = SaveFile::Frame(text);
        EXPECT_EQ(framed.substr(0, c.prefix.size()), c.prefix) << c.length;
        EXPECT_EQ(framed.size(), c.prefix.size() + c.length);
        EXPECT_EQ(SaveFile::Unframe(framed), text);
    }
}

TEST(SaveFileFrame, ReadsOneTextAndIgnoresAStaleTail) {
    // What a file rewritten in place without truncation looks like: a 60-character text
    // over a 100-character one.
    std::string file = SaveFile::Frame(std::string(100, 'o'));
    const std::string shorter = SaveFile::Frame(std::string(60, 'n'));
    // Replaces the first 61 of 101 bytes, one of prefix and 60 of text, and leaves 40 old
    // characters behind. Unframe must stop at the stated length and not treat them as an error.
    file.replace(0, shorter.size(), shorter);
    EXPECT_EQ(SaveFile::Unframe(file), std::string(60, 'n'));
}

TEST(SaveFileFrame, RejectsCutTextsAndOverlongPrefixes) {
    const std::string framed = SaveFile::Frame(std::string(200, 'x'));
    EXPECT_THROW(SaveFile::Unframe(""), SaveFileError);
    // A length of 200 needs two prefix bytes, so the first alone announces another that never
    // comes.
    EXPECT_THROW(SaveFile::Unframe(framed.substr(0, 1)), SaveFileError) << "ends inside the prefix";
    EXPECT_THROW(SaveFile::Unframe(framed.substr(0, framed.size() / 2)), SaveFileError) << "cut in half";
    EXPECT_THROW(SaveFile::Unframe("\x80\x80\x80\x80\x80\x01"), SaveFileError) << "six prefix bytes";
    // Five bytes are allowed, but these hold 32 one bits, more than a signed 32-bit length can
    // carry.
    EXPECT_THROW(SaveFile::Unframe("\xff\xff\xff\xff\x0f"), SaveFileError) << "beyond 31 bits";
}

class SaveFileWrite : public SaveFolderTest {};

TEST_F(SaveFileWrite, ReplacesTheFileAndKeepsThePreviousGoodOneAsBackup) {
    const auto path = dir / "GS.jto";
    // WriteText asks this function whether the file already at the path is good. True lets that
    // file become the backup; false has it set aside under a damaged name.
    auto always = [](const std::filesystem::path&) { return true; };
    ASSERT_TRUE(SaveFile::WriteText(path, std::string(100, 'o'), always));
    EXPECT_FALSE(std::filesystem::exists(SaveFile::BackupPath(path))) << "nothing to back up at the first write";
    ASSERT_TRUE(SaveFile::WriteText(path, std::string(60, 'n'), always));
    EXPECT_EQ(SaveFile::ReadText(path), std::string(60, 'n'));
    const std::string bytes = ReadBytes(path);
    EXPECT_EQ(bytes.size(), 4096u) << "padded to a whole block";
    // The search starts at 61, just past one prefix byte and 60 characters of text.
    EXPECT_EQ(bytes.find_first_not_of('\0', 61), std::string::npos) << "the new file holds no stale tail";
    EXPECT_EQ(SaveFile::ReadText(SaveFile::BackupPath(path)), std::string(100, 'o'));
    EXPECT_FALSE(std::filesystem::exists(SaveFile::TempPath(path)));
}

TEST_F(SaveFileWrite, AFileThatNoLongerReadsBackIsSetAsideNotBackedUpOrOverwritten) {
    const auto path = dir / "GD.jto";
    auto always = [](const std::filesystem::path&) { return true; };
    ASSERT_TRUE(SaveFile::WriteText(path, "first", always));
    ASSERT_TRUE(SaveFile::WriteText(path, "second", always));
    WriteBytes(path, "garbage");
    // By now the backup holds "first". The check refuses the garbage, so it is moved aside and
    // must not push out that backup.
    ASSERT_TRUE(SaveFile::WriteText(path, "third", [](const std::filesystem::path&) { return false; }));
    EXPECT_EQ(SaveFile::ReadText(path), "third");
    EXPECT_EQ(SaveFile::ReadText(SaveFile::BackupPath(path)), "first") << "the good backup stays";
    const auto aside = FilesStartingWith("GD.jto.damaged-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadBytes(dir / aside[0]), "garbage");
}

TEST_F(SaveFileWrite, AFailedWriteLeavesTheOldFileAndSaysSo) {
    const auto path = dir / "GS.jto";
    ASSERT_TRUE(SaveFile::WriteText(path, "kept", nullptr));
    // A directory at the temporary name makes the write fail before the real file is touched.
    std::filesystem::create_directory(SaveFile::TempPath(path));  // the temporary file cannot be made
    EXPECT_FALSE(SaveFile::WriteText(path, "lost", nullptr));
    EXPECT_EQ(SaveFile::ReadText(path), "kept");
    EXPECT_TRUE(Logged("cannot save GS.jto"));
}

TEST_F(SaveFileWrite, SetAsideNamesNeverCollide) {
    const auto path = dir / "GC.jto";
    WriteBytes(path, "one");
    // The two moves follow each other without a wait, so the names must differ even within the
    // same moment.
    const auto first = SaveFile::MoveAside(path);
    WriteBytes(path, "two");
    const auto second = SaveFile::MoveAside(path);
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    EXPECT_NE(first, second);
    EXPECT_EQ(ReadBytes(first), "one");
    EXPECT_EQ(ReadBytes(second), "two");
}

}  // namespace

namespace {

// A run saves many times; the backup is the file the run started from, and a file the
// run wrote itself is not decrypted and checked again.
TEST_F(SaveFileWrite, TheBackupIsTheFileTheSessionFoundAndStaysForTheWholeRun) {
    const auto path = dir / "GD.jto";
    int checks = 0;
    auto counted = [&checks](const std::filesystem::path&) {
        ++checks;
        return true;
    };
    ASSERT_TRUE(SaveFile::WriteText(path, "last session", counted));
    // Stands in for a restart: the file on disk is no longer known as the run's own work, so the
    // next save checks it and keeps it as the backup.
    SaveFile::ForgetSession();  // the game starts again

    for (const char* text : {"save 1", "save 2", "save 3"}) ASSERT_TRUE(SaveFile::WriteText(path, text, counted));
    EXPECT_EQ(SaveFile::ReadText(path), "save 3");
    EXPECT_EQ(SaveFile::ReadText(SaveFile::BackupPath(path)), "last session");
    // The first write found no file to check, "save 1" checked the one left over, and the two
    // saves after it replaced files the run had written itself.
    EXPECT_EQ(checks, 1) << "only the file left by the last session is checked";

    SaveFile::ForgetSession();
    ASSERT_TRUE(SaveFile::WriteText(path, "next run", counted));
    EXPECT_EQ(SaveFile::ReadText(SaveFile::BackupPath(path)), "save 3") << "a new run keeps its own starting file";
    EXPECT_FALSE(std::filesystem::exists(SaveFile::TempPath(path)));
}

TEST_F(SaveFileWrite, AFileChangedBehindTheRunsBackIsCheckedAgain) {
    const auto path = dir / "GD.jto";
    auto always = [](const std::filesystem::path&) { return true; };
    ASSERT_TRUE(SaveFile::WriteText(path, "first", always));
    ASSERT_TRUE(SaveFile::WriteText(path, "mine", always));
    // The same size as the run's own bytes, written the same instant: only the contents differ.
    WriteBytes(path, SaveFile::Frame("damg"));
    int checks = 0;
    ASSERT_TRUE(SaveFile::WriteText(path, "third", [&checks](const std::filesystem::path&) {
        ++checks;
        return false;
    }));
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(SaveFile::ReadText(path), "third");
    const auto aside = FilesStartingWith("GD.jto.damaged-");
    ASSERT_EQ(aside.size(), 1u) << "the changed file is set aside, not written over";
    EXPECT_EQ(SaveFile::ReadText(dir / aside[0]), "damg");
    // The changed file was refused, so the backup made when "mine" was saved stays in place.
    EXPECT_EQ(SaveFile::ReadText(SaveFile::BackupPath(path)), "first");
}

}  // namespace

namespace {

ino_t InodeOf(const std::filesystem::path& p) {
    struct stat st {};
    // lstat looks at a link itself and not at its target. 0 stands for a missing file, which the
    // test below uses to see whether a swapped-out file exists.
    return ::lstat(p.c_str(), &st) == 0 ? st.st_ino : 0;
}

// Later saves of a run write over the file the save before swapped out, so a run keeps
// using two files instead of making and dropping one each time; only a plain file with
// no other name, the very one the run swapped out, is ever written over.
TEST_F(SaveFileWrite, LaterSavesWriteOverTheFileTheLastSaveSwappedOut) {
    const auto path = dir / "GD.jto";
    const auto temp = SaveFile::TempPath(path);
    auto always = [](const std::filesystem::path&) { return true; };
    ASSERT_TRUE(SaveFile::WriteText(path, "last session", always));
    SaveFile::ForgetSession();
    std::set<ino_t> used;
    for (int i = 1; i <= 6; ++i) {
        ASSERT_TRUE(SaveFile::WriteText(path, "save " + std::to_string(i), always));
        EXPECT_EQ(SaveFile::ReadText(path), "save " + std::to_string(i));
        // The first save turns the file it found into the backup, so no swapped-out file of the
        // run exists yet. From the second save on, the temporary name holds the save before.
        if (i >= 2) {
            used.insert(InodeOf(path));
            EXPECT_EQ(SaveFile::ReadText(temp), "save " + std::to_string(i - 1)) << "the save before stays aside";
        }
    }
    if (InodeOf(temp) == 0) GTEST_SKIP() << "this file system cannot swap two names; every save makes a new file";
    EXPECT_EQ(used.size(), 2u) << "two files take turns";
    EXPECT_EQ(SaveFile::ReadText(SaveFile::BackupPath(path)), "last session");

    // Longer saves, then a short one written over a long file: only zeros after the text.
    for (const std::string& text : {std::string(9000, 'L'), std::string(9000, 'M'), std::string("short")}) {
        ASSERT_TRUE(SaveFile::WriteText(path, text, always));
        const std::string bytes = ReadBytes(path);
        EXPECT_EQ(SaveFile::ReadText(path), text);
        EXPECT_EQ(bytes.size() % 4096, 0u);
        EXPECT_EQ(bytes.find_first_not_of('\0', SaveFile::Frame(text).size()), std::string::npos) << text.size();
    }
    EXPECT_EQ(ReadBytes(path).size(), 4096u) << "a long file written over is cut back";

    // A second name given to the swapped-out file: the next save makes a new file.
    const auto other = dir / "elsewhere";
    // The temporary name now holds the 'M' text, the save before "short". The hard link gives it a
    // second name, and writing over it would change the other file too.
    std::filesystem::create_hard_link(temp, other);
    ASSERT_TRUE(SaveFile::WriteText(path, "save 7", always));
    EXPECT_EQ(SaveFile::ReadText(other), std::string(9000, 'M')) << "a file with another name is never written over";
    EXPECT_EQ(SaveFile::ReadText(path), "save 7");

    // A link planted at the temporary name in the middle of a run is not written through.
    std::filesystem::remove(temp);
    const auto victim = dir / "victim";
    WriteBytes(victim, "the player's own file\n");
    std::filesystem::create_symlink(victim, temp);
    ASSERT_TRUE(SaveFile::WriteText(path, "save 8", always));
    EXPECT_EQ(ReadBytes(victim), "the player's own file\n");
    EXPECT_EQ(SaveFile::ReadText(path), "save 8");
    // Through all these saves, long, short or with a changed temporary file, the backup remains
    // the file the run started from.
    EXPECT_EQ(SaveFile::ReadText(SaveFile::BackupPath(path)), "last session");
}

}  // namespace
