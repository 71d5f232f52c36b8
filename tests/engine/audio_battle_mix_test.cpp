// The game's own sounds as a player hears them: a busy battle played headlessly through
// the recording output, mixed as the device mixes, and the level plan of the shipped
// sounds.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/limiter.h"
#include "engine/audio/mixer.h"
#include "engine/audio/null_audio_output.h"
#include "engine/audio/pcm_clip.h"
#include "engine/game_object.h"
#include "support/engine/test_world.h"

using engine::Audio;
using engine::AudioBus;
using engine::AudioSource;
using engine::GameObject;
using engine::SecondLevels;
using testing_support::TestWorld;

namespace {

/// How often a sound of the fight comes, per fighter and second, and how loud the game
/// plays it: blows and arrows of both sides, spells, and the coins of the fallen.
struct FightSound {
    const char* clip;
    double perFighterSecond;
    float volume;
};
constexpr FightSound kFight[] = {
    {"sword1", 0.30, 0.5},   {"sword2", 0.15, 0.5},   {"banCung", 0.25, 0.5}, {"trungTen", 0.35, 0.5},
    {"mageShoot", 0.10, 0.5}, {"hitTheSpell", 0.10, 0.5}, {"dropCoinGold", 0.05, 1.0},
};

/// What a battle's sound came to, second by second.
struct BattleSound {
    std::vector<SecondLevels> mix, music, effects;
    uint64_t fullScale = 0;
    float lowestGain = 1.0f;
};

class BattleMix : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        ASSERT_NE(Audio::recorder(), nullptr);
        GameObject* o = GameObject::Create("Audio");
        music = o->AddComponent<AudioSource>("music");
        music->loop = true;
        effects = o->AddComponent<AudioSource>("effects");
    }

    // Twenty seconds of a battle of `fighters` characters under the battle music: a wave
    // countdown, the knight's blows, the fight, a level gained, the knight's skill and
    // the victory, at the volumes the game plays them at.
    BattleSound Play(int fighters) {
        Audio::recorder()->StartMixing();
        std::mt19937 rng(24);
        music->clip = "BgrPlaybattle";
        music->Play();
        const int frames = 20 * 60;
        for (int frame = 0; frame < frames; ++frame) {
            const double t = frame / 60.0;
            auto at = [&](double when) { return frame == static_cast<int>(when * 60.0); };
            if (at(0.0) || at(1.0) || at(2.0)) effects->PlayOneShot("counting", 1.0f);
            if (at(3.0)) effects->PlayOneShot("startBattle", 1.0f);
            if (t > 3.0 && frame % 48 == 0) effects->PlayOneShot("heroAtk", 1.0f);
            if (at(10.0)) effects->PlayOneShot("heroLevelUp", 0.5f);
            if (at(12.0)) effects->PlayOneShot("skillKnight", 1.0f);
            if (at(17.0)) effects->PlayOneShot("win", 1.0f);
            if (t > 3.0 && t < 17.0) {
                for (const FightSound& s : kFight) {
                    std::poisson_distribution<int> count(s.perFighterSecond * fighters / 60.0);
                    for (int n = count(rng); n > 0; --n) effects->PlayOneShot(s.clip, s.volume);
                }
            }
            Frames(1);
        }
        engine::Mixer* mixer = Audio::recorder()->mixer();
        BattleSound out;
        out.mix = mixer->mixMeter()->seconds();
        out.music = mixer->busMeter(AudioBus::music)->seconds();
        out.effects = mixer->busMeter(AudioBus::effects)->seconds();
        out.fullScale = mixer->fullScaleSamples();
        out.lowestGain = mixer->TakeLowestLimiterGain();
        return out;
    }

    AudioSource* music = nullptr;
    AudioSource* effects = nullptr;
};

void PrintLevels(const char* title, const BattleSound& b) {
    std::printf("%s (dBFS, peak / RMS a second)\n  s     mix            music          effects\n", title);
    for (size_t i = 0; i < b.mix.size(); ++i)
        std::printf("  %2zu  %6.1f %6.1f   %6.1f %6.1f   %6.1f %6.1f\n", i, b.mix[i].peakDb(), b.mix[i].rmsDb(),
                    b.music[i].peakDb(), b.music[i].rmsDb(), b.effects[i].peakDb(), b.effects[i].rmsDb());
    std::printf("  lowest limiter gain %.1f dB\n", 20.0 * std::log10(b.lowestGain));
}

TEST_F(BattleMix, ABattleOfThreeHundredIsAsCleanAsOneOfFiveWithTheMusicUnderTheEffects) {
    const BattleSound small = Play(5);
    SetUp();  // a fresh world and output between the two battles
    const BattleSound busy = Play(300);
    PrintLevels("five fighters", small);
    PrintLevels("three hundred fighters", busy);

    for (const BattleSound* b : {&small, &busy}) {
        ASSERT_GE(b->mix.size(), 19u);
        EXPECT_EQ(b->fullScale, 0u) << "no sample at full scale";
        for (const SecondLevels& s : b->mix) EXPECT_LE(s.peak, engine::Limiter::kCeiling + 1e-4);
    }
    for (size_t i = 0; i < busy.mix.size(); ++i) {
        SCOPED_TRACE("second " + std::to_string(i));
        // The music is heard all through, and the crowd barely presses it down.
        EXPECT_GT(small.music[i].rmsDb(), -40.0);
        EXPECT_GT(busy.music[i].rmsDb(), small.music[i].rmsDb() - 4.0);
        // In the thick of the fight the effects lead and the music stays under them,
        // though not out of hearing.
        if (i >= 4 && i < 16) {
            EXPECT_GT(busy.effects[i].rmsDb(), busy.music[i].rmsDb());
            EXPECT_LT(busy.effects[i].rmsDb() - busy.music[i].rmsDb(), 20.0);
        }
    }
}

// The level plan of the shipped sounds, as the player hears them (the file's peak times
// the volume the game plays it at): headroom in every file, the music well under the
// rare moments, the sounds that come by the dozen quieter than those that come once.
TEST(ShippedSoundLevels, MusicAndFrequentSoundsSitUnderTheRareMoments) {
    testing_support::ResetAll();
    struct Heard {
        const char* clip;
        float volume;
    };
    const Heard rare[] = {{"win", 1.0f},         {"lose", 1.0f},       {"heroLevelUp", 0.5f},
                          {"startBattle", 1.0f}, {"skillKnight", 1.0f}};
    const Heard frequent[] = {{"sword1", 0.5f},      {"sword2", 0.5f},  {"trungTen", 0.5f},
                              {"banCung", 0.5f},     {"mageShoot", 0.5f}, {"hitTheSpell", 0.5f},
                              {"dropCoinGold", 1.0f}, {"counting", 1.0f}, {"walk", 1.0f}};
    const Heard music[] = {{"BgrPlaybattle", 1.0f}, {"BgrHome", 1.0f}};
    auto peakDb = [](const Heard& h) {
        std::string error;
        engine::PcmClipPtr clip = engine::LoadPcmClip(Audio::SoundsDir() / (std::string(h.clip) + ".wav"), 44100, error);
        EXPECT_TRUE(clip) << h.clip << ": " << error;
        float peak = 0.0f;
        if (clip)
            for (float s : clip->samples) peak = std::max(peak, std::fabs(s));
        return engine::ToDbfs(peak * h.volume);
    };
    double quietestRare = 0.0;
    for (const Heard& h : rare) {
        EXPECT_LT(peakDb(Heard{h.clip, 1.0f}), -1.5) << h.clip << " leaves no headroom";
        quietestRare = std::min(quietestRare, peakDb(h));
    }
    for (const Heard& h : frequent) EXPECT_LE(peakDb(h), quietestRare - 6.0) << h.clip;
    for (const Heard& h : music) EXPECT_LE(peakDb(h), quietestRare - 6.0) << h.clip;
    testing_support::ResetAll();
}

}  // namespace
