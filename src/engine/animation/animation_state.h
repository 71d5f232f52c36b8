#pragma once
// The animation state of one skeleton: a few tracks that each play one clip of the
// character's kind, one time scale for all of them, and callbacks for the end of a
// play and for the named events a clip carries ("atk": the moment a blow lands).
//
//   auto entry = state.SetAnimation(0, "attack", false);
//   if (entry) entry->Complete.Add([](TrackEntry& e) { ... });
//
// Track 0 is the body, track 1 the hit overlay drawn over it. Completion fires at the
// end of a one-shot play, and at the end of every loop of a looping play. An entry that
// is replaced or cleared before its end fires nothing more. A one-shot entry that has
// completed stays on its track, held at its last moment, until it is replaced or cleared.

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animation_library.h"
#include "engine/callback_list.h"

namespace engine {

class AnimationState;

/// One play of a clip on a track.
class TrackEntry {
public:
    TrackEntry(std::shared_ptr<const AnimationClip> clip, int track, bool loop)
        : clip_(std::move(clip)), track_(track), loop_(loop) {}

    int trackIndex() const { return track_; }
    const std::string& name() const { return clip_->name; }
    const AnimationClip& clip() const { return *clip_; }
    bool loop() const { return loop_; }
    float length() const { return clip_->length; }
    /// Seconds into the current loop of the clip, 0 .. length (what a drawing poses by).
    float time() const { return time_; }
    /// time / length, 0 .. 1.
    float progress() const { return clip_->length > 0.0f ? time_ / clip_->length : 1.0f; }
    /// Seconds since the play started, over all loops.
    float trackTime() const { return trackTime_; }
    int completedLoops() const { return completedLoops_; }
    /// A one-shot play that reached its end.
    bool IsComplete() const { return finished_; }
    /// Still the current entry of its track (not replaced, not cleared).
    bool IsCurrent() const { return current_; }

    /// Fired at the end of the play (one-shot) or of every loop (looping).
    CallbackList<TrackEntry&> Complete;
    /// Fired for each event of the clip as the play passes its time.
    CallbackList<TrackEntry&, const AnimationEvent&> Event;

private:
    friend class AnimationState;
    std::shared_ptr<const AnimationClip> clip_;
    int track_ = 0;
    bool loop_ = false;
    float time_ = 0.0f;
    float trackTime_ = 0.0f;
    size_t nextEvent_ = 0;  ///< first event of this loop not fired yet
    int completedLoops_ = 0;
    bool finished_ = false;
    bool current_ = true;
};

class AnimationState {
public:
    static constexpr int kBodyTrack = 0;
    static constexpr int kHitTrack = 1;
    static constexpr int kMaxTracks = 8;

    explicit AnimationState(std::string kind = {}) : kind_(std::move(kind)) {}
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    /// The character kind whose clips this state plays (a key of the clip table).
    const std::string& kind() const { return kind_; }
    void SetKind(std::string kind) { kind_ = std::move(kind); }

    /// Multiplies the time of every track; 0 holds the pose.
    float timeScale = 1.0f;

    /// Plays the clip from its start on `track`, replacing what played there. A clip
    /// the kind lacks is logged once and plays nothing: the track is left empty and
    /// the result is null.
    std::shared_ptr<TrackEntry> SetAnimation(int track, const std::string& name, bool loop);
    /// As above, looping as the clip table says.
    std::shared_ptr<TrackEntry> SetAnimation(int track, const std::string& name);
    /// Empties a track; its entry fires nothing more.
    void ClearTrack(int track);
    void ClearTracks();

    /// The entry playing on a track, or null.
    std::shared_ptr<TrackEntry> GetCurrent(int track) const;
    /// The clip name playing on a track, empty when none.
    const std::string& CurrentName(int track) const;
    /// Seconds into the current loop of the track's clip, 0 when none.
    float CurrentTime(int track) const;
    bool IsPlaying(int track, const std::string& name) const { return CurrentName(track) == name; }

    /// Advances every track by `seconds` × timeScale, firing events and completions.
    void Update(float seconds);

    /// Fired for every entry's completion, after the entry's own listeners.
    CallbackList<TrackEntry&> Complete;
    /// Fired for every entry's events, after the entry's own listeners.
    CallbackList<TrackEntry&, const AnimationEvent&> Event;

private:
    /// The entry playing on `track`, without taking a share of it (for quick looks).
    const TrackEntry* Current(int track) const;
    void Advance(const std::shared_ptr<TrackEntry>& entry, float seconds);
    void FireEventsUpTo(const std::shared_ptr<TrackEntry>& entry, float time);
    void Retire(std::shared_ptr<TrackEntry>& slot);

    std::string kind_;
    std::vector<std::shared_ptr<TrackEntry>> tracks_;
};

}  // namespace engine
