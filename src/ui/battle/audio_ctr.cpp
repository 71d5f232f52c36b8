/*
 * Plays music, effects and footsteps through three sources held by one controller in the scene.
 * Awake publishes the controller and connects the hooks through which other layers reach it;
 * OnDestroy undoes both. The static methods check the settings switch where it applies, fetch
 * their source through Source, and do nothing if there is none. _nameMusic outlives a stopped
 * source, so SetMute can start the track again.
 */
#include "ui/battle/audio_ctr.h"

#include <fmt/format.h>

#include "core/core_hooks.h"
#include "core/dt_ctr.h"
#include "data/data_hooks.h"
#include "engine/audio/audio_source.h"
#include "engine/log.h"

namespace {

// Indexed by SOUND value, so the order must match the enum. A new sound needs its enum value, a
// larger kSoundCount and its name here together.
constexpr const char* kSoundNames[kSoundCount] = {
    "click",     "startBattle", "counting",  "skillKnight", "heroAtk",   "sword1",        "sword2",
    "giaoChoc",  "trungTen",    "banCung",   "lose",        "win",       "mageShoot",     "hitTheSpell",
    "btUpgrade", "btBuy",       "heroLevelUp", "recoverHealth", "goldReward", "dropCoinGold",
};

// A non-null result also proves that ins_ is set, which is why callers use ins_ afterwards without
// a check.
engine::AudioSource* Source(int i) {
    AudioCtr* a = AudioCtr::ins();
    if (!a) {
        if (!AudioCtr::silentByDesign)
            engine::LogOnce("audio:no-ctr", "no audio controller in the scene; music and sounds are silent");
        return nullptr;
    }
    return a->_AS[static_cast<size_t>(i)];
}

}  // namespace

std::string AudioCtr::ClipOf(SOUND s) {
    const int v = static_cast<int>(s);
    return v >= 0 && v < kSoundCount ? kSoundNames[v] : std::string();
}

AudioCtr::AudioCtr() {
    for (int i = 0; i < kSoundCount; ++i) _SD.emplace_back(kSoundNames[i]);
}

void AudioCtr::Awake() {
    ins_ = this;
    const char* labels[3] = {"music", "effects", "walk"};
    // Sources already assigned are kept; only empty slots get a new component.
    for (size_t i = 0; i < _AS.size(); ++i)
        if (!_AS[i]) _AS[i] = gameObject().AddComponent<engine::AudioSource>(labels[i]);
    _AS[0]->loop = true;
    _AS[2]->loop = true;
    _AS[2]->clip = _walkClip;
    CoreHooks::setAudioMute = [](bool mute) { AudioCtr::SetMute(mute); };
    DataHooks::playHeroLevelUpSound = [](float volume) { AudioCtr::Plays(SOUND::heroLevelUp, volume); };
}

void AudioCtr::OnDestroy() {
    // If another controller has taken over ins_, the hooks now serve that one and must stay.
    if (ins_ != this) return;
    ins_ = nullptr;
    CoreHooks::setAudioMute = nullptr;
    DataHooks::playHeroLevelUpSound = nullptr;
}

void AudioCtr::ResetStatics() {
    ins_ = nullptr;
    _nameMusic = MUSIC::none;
}

void AudioCtr::PlayBgrMusic(MUSIC nameMusic) {
    if (!DTCtr::GS.IsOnMusic) return;
    engine::AudioSource* music = Source(0);
    if (!music) return;
    // Remembered before the clip is looked up; SetMute replays this value later.
    _nameMusic = nameMusic;
    if (nameMusic == MUSIC::none) {
        music->Stop();
        return;
    }
    const int v = static_cast<int>(nameMusic);
    const auto& tracks = ins_->_bgrm;
    if (v < 1 || static_cast<size_t>(v) > tracks.size()) {
        engine::LogOnce(fmt::format("audio:music:{}", v), fmt::format("no music clip for track {}", v));
        return;
    }
    // Track values start at 1 because 0 is none: BgrPlaybattle, 2, takes entry 1.
    music->clip = tracks[static_cast<size_t>(v - 1)];
    music->Stop();
    music->Play();
    music->SetMute(false);
}

void AudioCtr::Plays(SOUND nameSound, float vl) {
    if (!DTCtr::GS.IsOnSound) return;
    engine::AudioSource* effects = Source(1);
    if (!effects) return;
    const int v = static_cast<int>(nameSound);
    // Checked against the list itself, which is public and may differ in length from kSoundCount.
    if (v < 0 || static_cast<size_t>(v) >= ins_->_SD.size()) {
        engine::LogOnce(fmt::format("audio:sound:{}", v), fmt::format("no sound clip for sound {}", v));
        return;
    }
    effects->PlayOneShot(ins_->_SD[static_cast<size_t>(v)], vl);
}

void AudioCtr::PlaySoundButton(SOUND_BUTTON_TYPE tp) {
    switch (tp) {
        case SOUND_BUTTON_TYPE::Normal: Plays(SOUND::click, 1.0f); break;
        case SOUND_BUTTON_TYPE::Upgrade: Plays(SOUND::btUpgrade, 1.0f); break;
        case SOUND_BUTTON_TYPE::Buy: Plays(SOUND::btBuy, 1.0f); break;
    }
}

void AudioCtr::PlayWalk(bool isPlay) {
    if (!DTCtr::GS.IsOnSound) return;
    engine::AudioSource* walk = Source(2);
    if (!walk) return;
    // Acts only on a change of state, so repeated calls with the same value do not restart the
    // loop.
    if (isPlay && !walk->isPlaying()) walk->Play();
    else if (!isPlay && walk->isPlaying()) walk->Stop();
}

void AudioCtr::SetMuteAll(bool isMute) {
    for (int source : {1, 2})
        if (engine::AudioSource* s = Source(source)) s->SetMute(isMute);
    // The music goes through SetMute because unmuting it also depends on the music switch.
    SetMute(isMute);
}

void AudioCtr::SetMute(bool isMute) {
    engine::AudioSource* music = Source(0);
    if (!music) return;
    if (isMute) {
        music->SetMute(true);
        return;
    }
    if (!DTCtr::GS.IsOnMusic) return;
    // PlayBgrMusic unmutes the source itself, so only music that is already playing needs the
    // other branch.
    if (!music->isPlaying()) PlayBgrMusic(_nameMusic);
    else music->SetMute(false);
}
