/*
 * Runs the house video as a countdown on an overlay and reports its outcome through the caller's
 * handlers. Load marks a video ready; Show uses that up and either reports a failure at once or
 * passes the handlers to the overlay's Play. From then on Update counts down, and Finish delivers
 * the result, whether time ran out or the close button was pressed. Show finds the overlay through
 * the pointer that Awake sets, so the overlay must be attached first.
 */
#include "ui/popups/house_video_ctr.h"

#include <cmath>

#include "core/localization_ctr.h"
#include "core/m_ctr.h"
#include "engine/log.h"
#include "engine/time.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "scene/scene_file.h"

void HouseVideoCtr::Awake() { ins_ = this; }

void HouseVideoCtr::OnDestroy() {
    if (ins_ == this) ins_ = nullptr;
}

void HouseVideoCtr::Play(float seconds, RewardedVideo::Handlers handlers) {
    _handlers = std::move(handlers);
    // A negative length becomes zero, and the next Update then finishes the video as earned.
    _remaining = std::max(0.0f, seconds);
    // No countdown value rounds up to -1, so the first ShowCountdown is sure to write the text.
    _shownSeconds = -1;
    _playing = true;
    if (_boxVideo) _boxVideo->SetActive(true);
    ShowCountdown();
}

void HouseVideoCtr::Update() {
    if (!_playing) return;
    _remaining -= engine::Time::unscaledDeltaTime();
    if (_remaining <= 0.0f) {
        Finish(true);
        return;
    }
    ShowCountdown();
}

void HouseVideoCtr::ShowCountdown() {
    // Rounding up shows 5 while 4.2 seconds are left and keeps 1 until the very end. The text is
    // rebuilt only when this number changes, not on every frame.
    const int whole = static_cast<int>(std::ceil(_remaining));
    if (whole == _shownSeconds || !_txCountdown) return;
    _shownSeconds = whole;
    _txCountdown->text = LocalizationCtr::Format(LocalizationCtr::GetText(kCountdownTextId), whole);
}

void HouseVideoCtr::BtClose() {
    if (!_playing) return;
    // Update ends the video once the time is up, so a press earns the reward only if it comes
    // before that Update, as after Play with zero seconds.
    Finish(_remaining <= 0.0f);
}

// The state is cleared and the handlers are moved out before either is called, so a handler can
// start another Play without this call wiping it. An earned reward is reported before the closing.
void HouseVideoCtr::Finish(bool earned) {
    _playing = false;
    if (_boxVideo) _boxVideo->SetActive(false);
    RewardedVideo::Handlers h = std::move(_handlers);
    _handlers = {};
    if (earned && h.onEarned) h.onEarned();
    if (h.onClosed) h.onClosed();
}

void HouseVideoCtr::ResetStatics() { ins_ = nullptr; }

void HouseVideo::Load(Done done) {
    if (mode_ == Mode::NoVideo) {
        ready_ = false;
        done(false, "no house video to show (tester's no-video mode)");
        return;
    }
    ready_ = true;
    done(true, {});
}

void HouseVideo::Show(Handlers handlers) {
    // One load covers one Show, even a failed one; Load must run again before IsReady is true.
    ready_ = false;
    HouseVideoCtr* overlay = HouseVideoCtr::ins();
    // On this path only onFailedToShow is called, never onEarned or onClosed.
    if (mode_ == Mode::Fail || !overlay) {
        if (handlers.onFailedToShow)
            handlers.onFailedToShow(mode_ == Mode::Fail ? "the video could not take the screen (tester's fail mode)"
                                                        : "the video overlay is not in the scene");
        return;
    }
    overlay->Play(seconds_, std::move(handlers));
}

void AttachAdsOverlay(engine::GameObject& root) {
    engine::GameObject& video = scene::Require(root, "HouseVideo");
    auto* ctr = root.AddComponent<HouseVideoCtr>();
    ctr->_boxVideo = &video;
    ctr->_txCountdown = &scene::RequireComponent<engine::Text>(scene::Require(video, "TxCountdown"), "text");
    ctr->_btClose = &scene::RequireComponent<engine::Button>(scene::Require(video, "BtClose"), "button");
    ctr->_btClose->onClick.Add([ctr] { ctr->BtClose(); });
    // The controller sits on the root, so hiding this child does not switch off the object that
    // runs Update.
    video.SetActive(false);
    engine::GameObject& panel = scene::Require(root, "ProcessedPanel");
    panel.SetActive(false);
    if (MCtr* m = MCtr::ins()) m->_processedPanel = &panel;
}
