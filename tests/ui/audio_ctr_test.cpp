/*
 * Drives the static sound interface of AudioCtr and checks the result in two places: the engine's
 * record of plays and the state of the controller's own sources. The fixture gives each test
 * default settings, one controller and an empty record. Tests clear the record again before a step
 * they measure, so that the count covers that step alone. The sound and music switches live in
 * DTCtr::GS, which is shared and therefore reset both before and after a test.
 */
#include "ui/battle/audio_ctr.h"

#include <gtest/gtest.h>

#include "core/dt_ctr.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/null_audio_output.h"
#include "support/game_world.h"

namespace {

class Audio : public testing_support::GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        DTCtr::GS = GAME_SETTING{};
        ctr = engine::GameObject::Create("Audio")->AddComponent<AudioCtr>();
        // An ASSERT, because the next line dereferences the recorder.
        ASSERT_NE(engine::Audio::recorder(), nullptr);
        engine::Audio::recorder()->ClearPlays();
    }
    void TearDown() override {
        DTCtr::GS = GAME_SETTING{};
        GameWorld::TearDown();
    }
    const std::vector<engine::AudioPlay>& plays() { return engine::Audio::recorder()->plays(); }
    engine::AudioSource* music() { return ctr->_AS[0]; }

    AudioCtr* ctr = nullptr;
};

TEST_F(Audio, ButtonsPlayTheirSoundAtFullVolumeWhileSoundIsOn) {
    struct Case {
        SOUND_BUTTON_TYPE type;
        const char* clip;
    };
    for (const Case c : {Case{SOUND_BUTTON_TYPE::Normal, "click"}, Case{SOUND_BUTTON_TYPE::Upgrade, "btUpgrade"},
                         Case{SOUND_BUTTON_TYPE::Buy, "btBuy"}}) {
        engine::Audio::recorder()->ClearPlays();
        AudioCtr::PlaySoundButton(c.type);
        ASSERT_EQ(plays().size(), 1u);
        EXPECT_EQ(plays()[0].clip, c.clip);
        EXPECT_FLOAT_EQ(plays()[0].volume, 1.0f);
        EXPECT_EQ(plays()[0].source, "effects");
    }
    engine::Audio::recorder()->ClearPlays();
    // 3 is none of the three types tried above and plays nothing: the one play counted afterwards
    // is sword1.
    AudioCtr::PlaySoundButton(static_cast<SOUND_BUTTON_TYPE>(3));
    AudioCtr::Plays(SOUND::sword1, 0.5f);
    ASSERT_EQ(plays().size(), 1u);
    EXPECT_EQ(plays()[0].clip, "sword1");
    EXPECT_FLOAT_EQ(plays()[0].volume, 0.5f);

    DTCtr::GS.IsOnSound = false;
    engine::Audio::recorder()->ClearPlays();
    AudioCtr::PlaySoundButton(SOUND_BUTTON_TYPE::Buy);
    // The sound switch holds back the walking loop as well as the buttons.
    AudioCtr::PlayWalk(true);
    EXPECT_TRUE(plays().empty());
}

TEST_F(Audio, MusicOffLeavesTheTrackAndSwitchingOnResumesIt) {
    AudioCtr::PlayBgrMusic(MUSIC::BgrHome);
    EXPECT_EQ(music()->clip, "BgrHome");
    EXPECT_TRUE(music()->isPlaying());

    // The music switch mutes the music, then a battle starts with music off.
    DTCtr::GS.IsOnMusic = false;
    AudioCtr::SetMute(true);
    AudioCtr::PlayBgrMusic(MUSIC::BgrPlaybattle);
    // A track asked for while music is off is not taken up: neither the remembered name nor the
    // clip changes to the battle's.
    EXPECT_EQ(AudioCtr::_nameMusic, MUSIC::BgrHome);
    EXPECT_EQ(music()->clip, "BgrHome");
    EXPECT_TRUE(music()->mute());
    AudioCtr::SetMute(false);  // still off: stays muted
    EXPECT_TRUE(music()->mute());

    // Back on: the home track was still playing, muted, and resumes.
    DTCtr::GS.IsOnMusic = true;
    engine::Audio::recorder()->ClearPlays();
    AudioCtr::SetMute(false);
    EXPECT_FALSE(music()->mute());
    EXPECT_EQ(music()->clip, "BgrHome");
    EXPECT_TRUE(plays().empty());  // resumed, not restarted
}

TEST_F(Audio, UnmutingWithNothingPlayingRestartsTheRememberedTrack) {
    AudioCtr::PlayBgrMusic(MUSIC::BgrPlaybattle);
    // Stopping the source directly leaves _nameMusic set, and unmuting starts the track again from
    // that name.
    music()->Stop();
    engine::Audio::recorder()->ClearPlays();
    AudioCtr::SetMute(false);
    ASSERT_EQ(plays().size(), 1u);
    EXPECT_EQ(plays()[0].clip, "BgrPlaybattle");
    EXPECT_TRUE(plays()[0].loop);
    AudioCtr::PlayBgrMusic(MUSIC::none);
    EXPECT_FALSE(music()->isPlaying());
    EXPECT_EQ(AudioCtr::_nameMusic, MUSIC::none);
}

TEST_F(Audio, TheWalkingLoopStartsOnceAndStops) {
    AudioCtr::PlayWalk(true);
    AudioCtr::PlayWalk(true);
    // The second request finds the loop running and adds no play, so repeating it does not restart
    // the sound.
    EXPECT_EQ(plays().size(), 1u);
    EXPECT_TRUE(ctr->_AS[2]->isPlaying());
    AudioCtr::PlayWalk(false);
    EXPECT_FALSE(ctr->_AS[2]->isPlaying());
}

}  // namespace
