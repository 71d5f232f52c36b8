/*
 * Checks AudioSource against the recording output that stands in for a sound device, so plays,
 * voices and volumes can be read back without hearing anything. The fixture writes short silent
 * WAV files to a temporary folder, points Audio at it and puts a music and an effects source on
 * one object. Tests then play, mute, stop or deactivate the sources, let time pass and compare the
 * recorder's list of plays and its live voices. One test swaps in the real device for a while, and
 * the last loads the shipped sounds without the fixture.
 */
#include "engine/audio/audio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/audio/null_audio_output.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "support/engine/test_world.h"

using engine::Audio;
using engine::AudioSource;
using engine::GameObject;
using engine::NullAudioOutput;
using testing_support::CountLogLines;
using testing_support::TestWorld;
namespace fs = std::filesystem;

namespace {

// A silent 16-bit mono clip of `seconds`.
void WriteWav(const fs::path& file, float seconds) {
    const uint32_t rate = 22050;
    // The fraction is cut off: 0.25 s gives 5512 frames, not 5512.5, and so 11024 bytes at two
    // bytes a frame.
    const uint32_t frames = static_cast<uint32_t>(seconds * rate);
    const uint32_t dataBytes = frames * 2;
    std::ofstream out(file, std::ios::binary);
    // Writes the value's bytes as they lie in memory. WAV fields are little-endian, so this relies
    // on a little-endian host.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // A RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for
    // the data header make 36, plus the samples.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    // Format 1 is uncompressed PCM; the next field is the channel count.
    u16(1);
    u16(1);
    u32(rate);
    // Bytes per second, then bytes per frame, then bits per sample. All three must agree with
    // 16-bit mono.
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    // Zero is the silent level for signed 16-bit samples.
    std::string silence(dataBytes, '\0');
    out.write(silence.data(), static_cast<std::streamsize>(silence.size()));
}

class AudioTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // The test's name is part of the path, so tests of this fixture do not write into or
        // delete each other's folder.
        dir = fs::temp_directory_path() /
              ("wavehold-audio-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
        WriteWav(dir / "sword.wav", 0.25f);
        WriteWav(dir / "coin.wav", 0.1f);
        WriteWav(dir / "home.wav", 1.0f);
        WriteWav(dir / "battle.wav", 1.0f);
        Audio::SetSoundsDir(dir);
        GameObject* o = GameObject::Create("Audio");
        music = o->AddComponent<AudioSource>("music");
        music->loop = true;
        effects = o->AddComponent<AudioSource>("effects");
        // rec() dereferences this pointer, so a missing recorder has to stop the test here.
        ASSERT_NE(Audio::recorder(), nullptr) << "tests run on the null output";
    }
    void TearDown() override {
        // The world goes first, so the sources are finished with before their files are deleted.
        TestWorld::TearDown();
        // With an error code, remove_all reports a failed deletion instead of throwing; leftovers
        // do not fail the test.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // Valid only while the recording output is in use: Audio::recorder() is null while a device is
    // open.
    NullAudioOutput& rec() { return *Audio::recorder(); }

    fs::path dir;
    AudioSource* music = nullptr;
    AudioSource* effects = nullptr;
};

}  // namespace

TEST_F(AudioTest, NullOutputRecordsEveryPlayWithItsVolumeAndSource) {
    effects->PlayOneShot("sword", 0.5f);
    effects->PlayOneShot("coin");
    effects->PlayOneShot("sword", 0.5f);  // overlaps the first
    music->clip = "home";
    music->SetVolume(0.8f);
    music->Play();

    const auto& plays = rec().plays();
    // Three one-shots and one Play. The repeated sword is a record of its own, while setting a
    // clip or a volume records nothing.
    ASSERT_EQ(plays.size(), 4u);
    EXPECT_EQ(plays[0].clip, "sword");
    EXPECT_FLOAT_EQ(plays[0].volume, 0.5f);
    EXPECT_EQ(plays[0].source, "effects");
    EXPECT_TRUE(plays[0].oneShot);
    EXPECT_FLOAT_EQ(plays[1].volume, 1.0f);
    EXPECT_EQ(plays[3].clip, "home");
    EXPECT_EQ(plays[3].source, "music");
    EXPECT_FLOAT_EQ(plays[3].volume, 0.8f);
    EXPECT_TRUE(plays[3].loop);
}

TEST_F(AudioTest, MusicLoopsUntilStoppedAndSwitchesTrack) {
    music->clip = "home";
    music->Play();
    // Five times the length of the clip, so only looping can keep it playing.
    Seconds(5.0);
    EXPECT_TRUE(music->isPlaying()) << "a looping 1 s clip is still playing after 5 s";
    music->clip = "battle";
    // Assigning a clip does not interrupt the voice that is playing; Play has to be called to
    // start the new one.
    EXPECT_TRUE(music->isPlaying());
    music->Play();
    Seconds(0.5);
    EXPECT_TRUE(music->isPlaying());
    music->Stop();
    EXPECT_FALSE(music->isPlaying());

    AudioSource* oneShotPlay = GameObject::Create("Jingle")->AddComponent<AudioSource>("jingle");
    oneShotPlay->clip = "sword";
    oneShotPlay->Play();
    EXPECT_TRUE(oneShotPlay->isPlaying());
    // Just past the 0.25 s of the sword clip. This source was never set to loop.
    Seconds(0.3);
    EXPECT_FALSE(oneShotPlay->isPlaying()) << "a clip that does not loop ends after its length";
}

TEST_F(AudioTest, MuteSilencesASourceWithoutStoppingItsMusic) {
    music->clip = "home";
    music->SetVolume(0.6f);
    music->Play();
    const int musicPlays = 1;
    music->SetMute(true);
    // Twice the clip's length, so the voice must go on looping while muted.
    Seconds(2.0);
    EXPECT_TRUE(music->isPlaying()) << "muted music keeps its place";
    EXPECT_EQ(rec().VoiceClip(music->voice()), "home");
    music->SetMute(false);
    EXPECT_EQ(static_cast<int>(rec().plays().size()), musicPlays) << "unmuting does not restart the track";

    effects->SetMute(true);
    effects->PlayOneShot("sword");
    EXPECT_EQ(static_cast<int>(rec().plays().size()), musicPlays) << "a muted source plays no one-shots";
    effects->SetMute(false);
    effects->SetVolume(0.5f);
    effects->PlayOneShot("sword", 0.8f);
    // The music and this one-shot; the one asked for while muted is not stored up and played
    // later. The expected volume is 0.5 * 0.8 = 0.4.
    ASSERT_EQ(rec().plays().size(), 2u);
    EXPECT_FLOAT_EQ(rec().plays().back().volume, 0.4f) << "source volume times the one-shot's";
}

TEST_F(AudioTest, MutedVoiceVolumeIsZeroAndComesBack) {
    music->clip = "battle";
    music->SetVolume(0.7f);
    music->Play();
    // Read once and used again after the second Play below, so the test also relies on the source
    // keeping its voice number.
    int voice = music->voice();
    ASSERT_EQ(rec().VoiceClip(voice), "battle");
    music->SetMute(true);
    EXPECT_EQ(rec().VoiceVolume(voice), 0.0f);
    music->SetMute(false);
    EXPECT_FLOAT_EQ(rec().VoiceVolume(voice), 0.7f);

    // Started while muted (the music switch was off): silent, then at its volume.
    music->SetMute(true);
    music->Play();
    // The record keeps the mute flag apart from the volume the source asked for, 0.7, whereas the
    // live voice is at 0 until unmuted.
    EXPECT_TRUE(rec().plays().back().muted);
    EXPECT_FLOAT_EQ(rec().plays().back().volume, 0.7f);
    EXPECT_EQ(rec().VoiceVolume(voice), 0.0f);
    music->SetMute(false);
    EXPECT_FLOAT_EQ(rec().VoiceVolume(voice), 0.7f);
}

TEST_F(AudioTest, UnknownClipsAreLoggedOnceAndStaySilent) {
    effects->PlayOneShot("roar");
    effects->PlayOneShot("roar");
    music->clip = "roar";
    music->Play();
    EXPECT_TRUE(rec().plays().empty());
    EXPECT_FALSE(music->isPlaying());
    // Two one-shots and a Play asked for the missing clip, yet one line is logged.
    EXPECT_EQ(CountLogLines("no sound 'roar'"), 1);
}

TEST_F(AudioTest, DeactivatingTheSourceObjectStopsIt) {
    music->clip = "home";
    music->Play();
    music->gameObject().SetActive(false);
    EXPECT_FALSE(music->isPlaying());
    effects->PlayOneShot("coin");
    // Both sources sit on the same object, so switching off the music's object silences the
    // effects too. The one record is the music's.
    EXPECT_TRUE(rec().plays().size() == 1u) << "an inactive source plays nothing";
    music->gameObject().SetActive(true);
    EXPECT_FALSE(music->isPlaying()) << "it stays stopped until played again";
}

TEST_F(AudioTest, DeviceOutputPlaysOnTheDummyDriver) {
    // The switch to a device can fail on a machine without audio, which skips the test. Once it
    // succeeds, rec() must not be used until Close.
    if (!Audio::OpenDevice()) GTEST_SKIP() << "no SDL audio driver available here";
    EXPECT_EQ(Audio::recorder(), nullptr);
    music->clip = "home";
    music->Play();
    EXPECT_TRUE(music->isPlaying());
    music->SetMute(true);
    EXPECT_TRUE(music->isPlaying());
    music->Stop();
    EXPECT_FALSE(music->isPlaying());
    effects->PlayOneShot("coin", 0.5f);
    Audio::Close();
    // Closing the device brings a recording output back.
    EXPECT_NE(Audio::recorder(), nullptr);
}

// The shipped sounds: one per game sound, the walking loop and both music loops.
TEST(GeneratedSounds, EveryGameSoundAndBothMusicLoopsLoad) {
    // The sounds directory is a setting of the whole process which AudioTest points at its
    // temporary folder, while the lookups here need the shipped one.
    testing_support::ResetAll();
    const char* names[] = {"click",     "startBattle", "counting",    "skillKnight",   "heroAtk",
                           "sword1",    "sword2",      "giaoChoc",    "trungTen",      "banCung",
                           "lose",      "win",         "mageShoot",   "hitTheSpell",   "btUpgrade",
                           "btBuy",     "heroLevelUp", "recoverHealth", "goldReward",  "dropCoinGold",
                           "walk",      "BgrHome",     "BgrPlaybattle"};
    uintmax_t total = 0;
    for (const char* name : names) {
        // Gives the length in seconds, or nothing if the clip cannot be had. The fatal check comes
        // before the value is read and before file_size, which throws on a missing file.
        auto length = Audio::Prepare(name);
        ASSERT_TRUE(length.has_value()) << name << " missing from " << Audio::SoundsDir();
        EXPECT_GT(*length, 0.02f) << name;
        EXPECT_LT(*length, 30.0f) << name;
        total += fs::file_size(Audio::SoundsDir() / (std::string(name) + ".wav"));
    }
    EXPECT_GT(*Audio::Prepare("BgrPlaybattle"), 8.0f) << "a music loop, not a jingle";
    EXPECT_LT(total, 5u * 1024 * 1024) << "the sounds stay small";
    testing_support::ResetAll();
}
