#pragma once
// The advertising service as the game sees it: whether rewarded videos are offered to
// this player, whether one is ready, and showing one. A screen that offers a reward for
// a video registers its result handler by reward type (0 the end-of-battle notice, 1 the
// rewards popup's doubling, 2 the free gems); the service reports there: true when the
// video earned its reward, false whenever a video closed.
//
// The game installs PluginAdService (plugin_managers_ctr.h), which shows the house video;
// until something is installed (and in tests that install nothing) the service shows no
// videos, so every player counts as one who sees no advertisements (the rewards that a
// video would earn are given without one where the rules say so).

#include <array>
#include <functional>
#include <memory>

class AdService {
public:
    static constexpr int kRewardTypes = 3;

    virtual ~AdService() = default;

    /// Rewarded videos are offered on this device at all (the service started).
    virtual bool OffersVideos() const = 0;
    /// A rewarded video can be shown now; when it cannot and `isShowWarning`, the player
    /// is told why.
    virtual bool IsLoadAdVideo(bool isShowWarning) = 0;
    /// Shows a rewarded video that pays reward `typeVideo`; the result comes back through
    /// the handler of that type.
    virtual void ShowRewardBasedVideo(int typeVideo, bool isShowWarning) = 0;

    /// The service in use (the one without advertisements until another is installed).
    static AdService& Current();
    /// Puts `service` in use; null goes back to the one without advertisements.
    static void Install(std::unique_ptr<AdService> service);

    /// Advertisements are shown to this player: the service offers videos and the player
    /// does not own the pack that removes them.
    static bool AdsShownToPlayer();

    /// The screen that pays reward `typeVideo` (null: none).
    static void SetAdHandle(int typeVideo, std::function<void(bool check)> handle);
    /// The video of reward `typeVideo` earned its reward.
    static void ReportReward(int typeVideo);
    /// A video closed: every screen that offers one unlocks its button again.
    static void ReportClosed();

    static void ResetStatics();

private:
    static inline std::array<std::function<void(bool)>, kRewardTypes> adHandles_{};
};

/// No advertising: nothing is offered and nothing shows.
class NoAdService final : public AdService {
public:
    bool OffersVideos() const override { return false; }
    bool IsLoadAdVideo(bool) override { return false; }
    void ShowRewardBasedVideo(int, bool) override {}
};
