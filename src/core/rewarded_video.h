#pragma once
// The platform's rewarded-video provider, as PluginManagersCtr drives it: start the
// service, load one video, show it. A video reports that it earned its reward (the
// player watched it through) and, separately, that it closed; a video that cannot take
// the screen reports a failure instead. Every report arrives on the main thread.
//
// The game ships with its own house video (ui/popups/house_video_ctr.h); tests use a
// fake that plays its reports on command.

#include <functional>
#include <string>

class RewardedVideo {
public:
    using Done = std::function<void(bool ok, const std::string& error)>;

    struct Handlers {
        std::function<void()> onEarned;  ///< watched to the end: the reward is earned
        std::function<void()> onClosed;  ///< the video left the screen (after onEarned, or early)
        std::function<void(const std::string& error)> onFailedToShow;
    };

    virtual ~RewardedVideo() = default;
    /// "house video": for the loading screen and log lines.
    virtual std::string Name() const = 0;
    /// Starts the service; `done` answers once (it may throw instead: the service is
    /// then unusable for this run).
    virtual void Initialize(Done done) = 0;
    /// Asks for one video; `done` answers once. The one loaded before is dropped.
    virtual void Load(Done done) = 0;
    /// A loaded video is ready to show.
    virtual bool IsReady() const = 0;
    /// Shows the loaded video; its reports go to `handlers`.
    virtual void Show(Handlers handlers) = 0;
};
