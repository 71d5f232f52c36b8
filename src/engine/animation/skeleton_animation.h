#pragma once
// The skeleton of a character as a component: its animation state, advanced once per
// frame (FramePhase::Animation) by game time, so it holds its pose while the game is
// paused. Only skeletons on active objects advance. The drawing of the figure reads
// the clip name and time of each track, and the tint.

#include <cstdint>
#include <string>

#include "engine/animation/animation_state.h"
#include "engine/game_object.h"
#include "engine/math.h"

namespace engine {

class SkeletonAnimation : public Component {
public:
    explicit SkeletonAnimation(std::string kind = {}) : state_(std::move(kind)) {}
    ~SkeletonAnimation() override;

    AnimationState& state() { return state_; }
    const AnimationState& state() const { return state_; }
    const std::string& kind() const { return state_.kind(); }
    void SetKind(std::string kind) { state_.SetKind(std::move(kind)); }

    /// Tint of the whole figure (slows and other effects colour it).
    Color color = Color::White();

    // For the figure drawing.
    const std::string& CurrentName(int track = AnimationState::kBodyTrack) const { return state_.CurrentName(track); }
    float CurrentTime(int track = AnimationState::kBodyTrack) const { return state_.CurrentTime(track); }

    void OnEnable() override;
    void OnDisable() override;

private:
    AnimationState state_;
};

/// Advances every live skeleton once per frame.
class AnimationModule {
public:
    /// Hooks the module into the frame (once per run; called on first use as well).
    static void Install();
    /// Advances every live skeleton by `gameSeconds` (the frame hook passes the frame's game time).
    static void Update(float gameSeconds);
    static size_t liveCount();

private:
    friend class SkeletonAnimation;
    static void Add(SkeletonAnimation* s);
    static void Remove(SkeletonAnimation* s);
};

}  // namespace engine
