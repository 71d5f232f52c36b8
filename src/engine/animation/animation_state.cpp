#include "engine/animation/animation_state.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"

namespace engine {
namespace {

// A frame far longer than a clip (a hitch, a test stepping minutes at once) runs at
// most this many loops of it, so a short looping clip cannot stall the frame.
constexpr int kMaxLoopsPerUpdate = 16;
// Frames of 1/60 s do not add up to round lengths in floating point; a play within
// this much of its end (or of an event) has reached it.
constexpr float kEndSlack = 1e-5f;

const std::string kNoName;

}  // namespace

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int track, const std::string& name, bool loop) {
    if (track < 0 || track >= kMaxTracks) {
        Log().error("animation: track {} does not exist (0 .. {}); '{}' not played", track, kMaxTracks - 1, name);
        return nullptr;
    }
    AnimationLibrary& library = AnimationLibrary::Get();
    auto clip = library.Find(kind_, name);
    if (static_cast<size_t>(track) >= tracks_.size()) tracks_.resize(static_cast<size_t>(track) + 1);
    Retire(tracks_[static_cast<size_t>(track)]);
    if (!clip) {
        if (!library.HasKind(kind_))
            LogOnce("animation-kind:" + kind_,
                    "animation: the clip table has no kind '" + kind_ + "'; its skeletons play nothing");
        else
            LogOnce("animation-clip:" + kind_ + "/" + name,
                    "animation: kind '" + kind_ + "' has no clip '" + name + "'; nothing plays");
        return nullptr;
    }
    auto entry = std::make_shared<TrackEntry>(std::move(clip), track, loop);
    tracks_[static_cast<size_t>(track)] = entry;
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int track, const std::string& name) {
    auto clip = AnimationLibrary::Get().Find(kind_, name);
    return SetAnimation(track, name, clip ? clip->loop : false);
}

void AnimationState::Retire(std::shared_ptr<TrackEntry>& slot) {
    if (!slot) return;
    std::shared_ptr<TrackEntry> old = std::move(slot);
    slot.reset();
    old->current_ = false;
    // Drop the listeners: a replaced play fires nothing more, and a listener that
    // holds its own entry no longer keeps it alive.
    old->Complete.Clear();
    old->Event.Clear();
}

void AnimationState::ClearTrack(int track) {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return;
    Retire(tracks_[static_cast<size_t>(track)]);
}

void AnimationState::ClearTracks() {
    for (auto& slot : tracks_) Retire(slot);
}

std::shared_ptr<TrackEntry> AnimationState::GetCurrent(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return nullptr;
    return tracks_[static_cast<size_t>(track)];
}

const TrackEntry* AnimationState::Current(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return nullptr;
    return tracks_[static_cast<size_t>(track)].get();
}

const std::string& AnimationState::CurrentName(int track) const {
    const TrackEntry* entry = Current(track);
    return entry ? entry->name() : kNoName;
}

float AnimationState::CurrentTime(int track) const {
    const TrackEntry* entry = Current(track);
    return entry ? entry->time() : 0.0f;
}

void AnimationState::Update(float seconds) {
    float dt = seconds * timeScale;
    if (!(dt > 0.0f)) return;
    // Only the entries playing when the update began advance: one started by a
    // callback during this update begins at its start on the next one.
    std::shared_ptr<TrackEntry> playing[kMaxTracks];
    const size_t count = tracks_.size();
    for (size_t i = 0; i < count; ++i) playing[i] = tracks_[i];
    for (size_t i = 0; i < count; ++i)
        if (playing[i] && playing[i]->current_) Advance(playing[i], dt);
}

void AnimationState::FireEventsUpTo(const std::shared_ptr<TrackEntry>& entry, float time) {
    const auto& events = entry->clip_->events;
    while (entry->current_ && entry->nextEvent_ < events.size() &&
           events[entry->nextEvent_].time <= time + kEndSlack) {
        const AnimationEvent& ev = events[entry->nextEvent_++];
        entry->Event.Invoke(*entry, ev);
        if (entry->current_) Event.Invoke(*entry, ev);
    }
}

void AnimationState::Advance(const std::shared_ptr<TrackEntry>& entry, float dt) {
    if (entry->finished_) return;  // a finished one-shot holds its last pose
    const float length = entry->clip_->length;
    float remaining = dt;
    for (int loops = 0; entry->current_; ++loops) {
        float toEnd = length - entry->time_;
        if (remaining < toEnd - kEndSlack) {
            entry->time_ += remaining;
            entry->trackTime_ += remaining;
            FireEventsUpTo(entry, entry->time_);
            return;
        }
        entry->time_ = length;
        entry->trackTime_ += toEnd;
        remaining = std::max(0.0f, remaining - toEnd);
        FireEventsUpTo(entry, length);
        if (!entry->current_) return;
        ++entry->completedLoops_;
        if (!entry->loop_) entry->finished_ = true;
        entry->Complete.Invoke(*entry);
        if (entry->current_) Complete.Invoke(*entry);
        if (!entry->current_ || entry->finished_) return;
        entry->time_ = 0.0f;
        entry->nextEvent_ = 0;
        if (loops + 1 >= kMaxLoopsPerUpdate) {
            // Skip the rest of a huge step without replaying every loop of it.
            entry->time_ = std::fmod(remaining, length);
            entry->trackTime_ += remaining;
            FireEventsUpTo(entry, entry->time_);
            return;
        }
    }
}

}  // namespace engine
