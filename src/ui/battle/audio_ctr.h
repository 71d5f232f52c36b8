#pragma once
// AudioCtr: the game's music and sound player. One music source, one source for
// overlapping sound effects and one looping walking sound, all following the music and
// sound switches of the settings.

#include <array>
#include <string>
#include <vector>

#include "engine/game_object.h"

namespace engine {
class AudioSource;
}

enum class MUSIC { none = 0, BgrHome = 1, BgrPlaybattle = 2 };

enum class SOUND {
    click = 0,
    startBattle = 1,
    counting = 2,
    skillKnight = 3,
    heroAtk = 4,
    sword1 = 5,
    sword2 = 6,
    giaoChoc = 7,
    trungTen = 8,
    banCung = 9,
    lose = 10,
    win = 11,
    mageShoot = 12,
    hitTheSpell = 13,
    btUpgrade = 14,
    btBuy = 15,
    heroLevelUp = 16,
    recoverHealth = 17,
    goldReward = 18,
    dropCoinGold = 19,
};
inline constexpr int kSoundCount = 20;

enum class SOUND_BUTTON_TYPE { Normal = 0, Upgrade = 1, Buy = 2 };

class AudioCtr : public engine::Behaviour {
public:
    static AudioCtr* ins() { return ins_; }

    /// 0 the music, 1 the sound effects, 2 the walking loop (made at creation when the
    /// scene did not give them).
    std::array<engine::AudioSource*, 3> _AS{};
    /// Music clips: the clip of MUSIC value v is entry v - 1.
    std::vector<std::string> _bgrm{"BgrHome", "BgrPlaybattle"};
    /// Sound clips by SOUND value.
    std::vector<std::string> _SD;
    /// Clip of the walking loop.
    std::string _walkClip = "walk";
    /// The last track started (kept while music is switched off).
    static inline MUSIC _nameMusic = MUSIC::none;
    /// A program that plays without sound on purpose (the simulator): the missing
    /// controller is no fault to warn of. Kept across ResetStatics.
    static inline bool silentByDesign = false;

    AudioCtr();
    void Awake() override;
    void OnDestroy() override;

    /// Starts a track (none: stops the music), unmuted; nothing, and not remembered,
    /// while music is switched off.
    static void PlayBgrMusic(MUSIC nameMusic);
    /// One sound over whatever plays, at volume `vl`, while sound is switched on.
    static void Plays(SOUND nameSound, float vl);
    /// The press sound of a kind of button, at volume 1.
    static void PlaySoundButton(SOUND_BUTTON_TYPE tp);
    /// Starts or stops the walking loop while sound is switched on.
    static void PlayWalk(bool isPlay);
    /// Mutes the music, or unmutes it (restarting the remembered track when nothing plays).
    static void SetMute(bool isMute);
    /// Mutes or unmutes everything: the music (as SetMute), the sound effects and the
    /// steps (the battle stands still under the settings popup).
    static void SetMuteAll(bool isMute);

    /// The clip name of a sound (the sound's own name).
    static std::string ClipOf(SOUND s);

    static void ResetStatics();

private:
    static inline AudioCtr* ins_ = nullptr;
};
