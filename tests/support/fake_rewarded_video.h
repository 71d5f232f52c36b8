#pragma once
// A rewarded-video provider for tests: it starts (or fails to start) at once, loads a
// video when told it can, and keeps the handlers of the video it shows so that the test
// plays "earned", "closed" or "failed to show" when it wants.

#include <string>

#include "core/rewarded_video.h"

namespace testing_support {

class FakeRewardedVideo final : public RewardedVideo {
public:
    bool startOk = true;
    bool fill = true;   ///< a load finds a video
    int loads = 0;
    int shows = 0;
    Handlers shown;     ///< the handlers of the video on screen
    bool ready = false;

    std::string Name() const override { return "fake video"; }
    void Initialize(Done done) override { done(startOk, startOk ? "" : "refused"); }
    void Load(Done done) override {
        ++loads;
        ready = fill;
        done(fill, fill ? "" : "no fill");
    }
    bool IsReady() const override { return ready; }
    void Show(Handlers h) override {
        ++shows;
        ready = false;
        shown = std::move(h);
    }
    void Earn() { if (shown.onEarned) shown.onEarned(); }
    void Close() { if (shown.onClosed) shown.onClosed(); }
};

}  // namespace testing_support
