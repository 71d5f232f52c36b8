#pragma once
// AppReviewCtr: when the game asks for a review. A first-time victory on stage 2 or
// later makes a prompt due, unless the player already said yes (GD.System.IsReview) or
// was asked less than a week ago (game clock, kept in the settings). The prompt opens
// one second of real time after the player is back on the home screen with no popup
// over it, through CoreHooks::showReviewPopup.

#include <cstdint>

#include "core/game_ticks.h"
#include "engine/game_object.h"

class AppReviewCtr : public engine::Behaviour {
public:
    static constexpr int kFirstStage = 2;  ///< victories on this stage and later may ask
    static constexpr int64_t kPauseTicks = 7 * game_ticks::kPerDay;
    static constexpr float kShowDelaySeconds = 1.0f;

    /// A stage was won for the first time.
    static void OnStagePassed(int stage);
    /// Whether a first-time victory on `stage` asks for a review now.
    static bool IsDue(int stage);
    /// Opens the review popup one second from now (real time), unless the player said yes.
    static void CheckShowAppReview();
    /// A prompt waits for the home screen.
    static bool IsPending() { return _pending; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    static void ResetStatics();

private:
    static engine::GameObject* Host();
    static inline AppReviewCtr* ins_ = nullptr;
    static inline bool _pending = false;
};
