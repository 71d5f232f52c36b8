/*
 * Plays a component's own clip on one output voice and its one-shots without a voice of its own.
 * The voice is taken at the first Play() on an active object, reused afterwards and stopped on
 * disable or destruction; until it exists, volume and mute changes are only stored.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio.h"

namespace engine {

AudioSource::~AudioSource() {
    if (voice_) Audio::output().Stop(voice_);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (voice_) Audio::output().SetVolume(voice_, EffectiveVolume());
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    if (voice_) Audio::output().SetVolume(voice_, EffectiveVolume());
}

void AudioSource::Play() {
    if (!gameObject().activeInHierarchy()) return;
    if (!voice_) voice_ = Audio::NewVoice();
    AudioOutput& out = Audio::output();
    // Stopping comes before the clip check, so an empty or unloadable clip leaves the source
    // silent.
    out.Stop(voice_);
    if (clip.empty() || !Audio::Prepare(clip)) return;
    // Volume and mute go separately, so the output sees the unmuted volume too.
    out.Play(voice_, label_, clip, volume_, loop, mute_);
}

void AudioSource::Stop() {
    if (voice_) Audio::output().Stop(voice_);
}

bool AudioSource::isPlaying() const { return voice_ && Audio::output().IsPlaying(voice_); }

void AudioSource::PlayOneShot(const std::string& oneShotClip, float volumeScale) {
    if (mute_ || !gameObject().activeInHierarchy()) return;
    if (!Audio::Prepare(oneShotClip)) return;
    float v = std::clamp(volume_ * volumeScale, 0.0f, 1.0f);
    Audio::output().PlayOneShot(label_, oneShotClip, v);
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
