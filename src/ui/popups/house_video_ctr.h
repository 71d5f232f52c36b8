#pragma once
// The house rewarded video: a full-screen overlay above every popup (ads_overlay.json,
// "HouseVideo") that shows the game's own advertisement with a countdown. The reward is
// earned when the countdown reaches zero; the overlay then closes by itself. Its close
// button ends it early, which earns nothing. The same overlay file holds the processing
// panel that the main controller shows while a reward is under way.
//
// HouseVideo is the RewardedVideo the game installs; its failure modes are for testers
// (--ads): no video to load, a video that cannot take the screen. Being offline is the
// device's reachability (engine::Network), which the game's checks ask.

#include <functional>
#include <string>

#include "core/rewarded_video.h"
#include "engine/game_object.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class HouseVideoCtr : public engine::Behaviour {
public:
    static constexpr float kDefaultSeconds = 5.0f;
    static constexpr const char* kCountdownTextId = "tx154";  ///< "Reward in {0} s"

    static HouseVideoCtr* ins() { return ins_; }

    engine::GameObject* _boxVideo = nullptr;   ///< the overlay ("HouseVideo")
    engine::Text* _txCountdown = nullptr;
    engine::Button* _btClose = nullptr;

    /// Shows the overlay for `seconds` of real time; `handlers` hear the outcome.
    void Play(float seconds, RewardedVideo::Handlers handlers);
    /// The close button: ends the video now (earned only once the countdown is over).
    void BtClose();
    bool IsPlaying() const { return _playing; }
    /// Seconds left on the countdown.
    float remaining() const { return _remaining; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    static void ResetStatics();

private:
    void Finish(bool earned);
    void ShowCountdown();

    static inline HouseVideoCtr* ins_ = nullptr;
    bool _playing = false;
    float _remaining = 0.0f;
    int _shownSeconds = -1;
    RewardedVideo::Handlers _handlers;
};

class HouseVideo final : public RewardedVideo {
public:
    enum class Mode {
        Normal,   ///< a video is always ready
        NoVideo,  ///< every load finds none ("no fill")
        Fail,     ///< a video loads but cannot take the screen
    };

    explicit HouseVideo(Mode mode = Mode::Normal, float seconds = HouseVideoCtr::kDefaultSeconds)
        : mode_(mode), seconds_(seconds) {}

    std::string Name() const override { return "house video"; }
    void Initialize(Done done) override { done(true, {}); }
    void Load(Done done) override;
    bool IsReady() const override { return ready_; }
    void Show(Handlers handlers) override;

private:
    Mode mode_;
    float seconds_;
    bool ready_ = false;
};

/// Attaches the overlay's controllers to a loaded ads_overlay.json tree and hands the
/// processing panel to the main controller (throws scene::SceneFileError naming the
/// file and the element when a part is missing).
void AttachAdsOverlay(engine::GameObject& root);
