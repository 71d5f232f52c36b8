#pragma once
// PluginManagersCtr: the rewarded videos and the game's analytics events.
//
// Three screens pay a reward for a watched video (reward types of AdService: 0 the
// end-of-battle notice, 1 the rewards popup's doubling, 2 the free gems). A request goes
// through the checks of IsLoadAdVideo, puts up the processing panel (the game pauses),
// mutes the audio and shows the video; the reward is paid one second of real time after
// a video that earned it closed. A player who owns the no-advertisement pack gets the
// reward after that second with no video at all.
//
// Every request ends with the owners' AdHandle(false) (through AdService::ReportClosed),
// whether it paid, closed early, found no video or was refused, so no button stays
// locked. A refusal is reported on the next frame: the screen that asked locks its button
// right after asking, and the report must come after that.
//
// Analytics: the play-time marks (once per run each), the stages passed and the video
// counts are written by AnalyticsCtr (analytics_ctr.h), which keeps them on the device
// and sends them to the backend once the player has consented.
//
// All state is static; the one scene object hosts the waits on real time.

#include <memory>
#include <string>
#include <vector>

#include "core/ad_service.h"
#include "core/rewarded_video.h"
#include "engine/game_object.h"
#include "engine/routine.h"

class PluginManagersCtr : public engine::Behaviour {
public:
    static constexpr float kRewardWaitSeconds = 1.0f;  ///< _timeLoadAd: before a reward is paid
    static constexpr float kShowWaitSeconds = 0.2f;    ///< _timeLoadAd2: before a video shows
    static constexpr int kNoVideoNotice = 5;           ///< quick notice "no video right now"

    static constexpr const char* _strTrackTimePlaySeconds = "PlayTime_{0}s";
    static constexpr const char* _strTrackTimePlayMinutes = "PlayTime_{0}m";
    static constexpr const char* _strTrackWatchVideo = "WatchVideo_{0}";
    static constexpr const char* _strTrackPassStage = "PassStage_{0}";

    static PluginManagersCtr* ins() { return ins_; }

    // ---- static state ----
    static inline bool checkVideo = false;   ///< the video on screen earned its reward
    static inline bool isPlayVideo = false;  ///< a rewarded video is on screen
    static inline int TypeVideo = 0;         ///< the reward the current request pays
    static inline bool _isLoadAdDone = false, _oneLoadAd = true;
    static inline bool _isLoadAd = false;    ///< the advertising service is usable
    static inline bool _isLoadAnalyticsDone = false, _oneLoadAnalytics = true;
    static inline bool _isLoadAnalytics = false;  ///< analytics is usable
    static inline std::vector<std::string> _saveCheck;  ///< play-time marks sent this run ("30s", "1m")
    static inline int _videoCount = 0;       ///< rewarded videos completed this run

    /// The video provider for this run (null: none, advertising stays unusable) and the
    /// AdService that routes the screens' requests here.
    static void Install(std::unique_ptr<RewardedVideo> video);
    static RewardedVideo* Video();

    /// Connects the game clock's play-time call, the stage events of the player data, the
    /// review prompt and the consent step of loading.
    static void ConnectHooks();

    // ---- loading steps: the first call starts the work, every call answers "done" ----
    static bool CheckLoadAd();
    static bool CheckLoadAnalytics();

    // ---- rewarded videos ----
    /// Whether a rewarded video can be offered now (the pack owner: always, with or
    /// without a working service); `isShowWarning` shows notice 5 when none can.
    static bool IsLoadAdVideo(bool isShowWarning);
    /// Asks for a video that pays reward `n`; the result comes through AdService.
    static void ShowRewardBasedVideo(int n, bool isShowWarning);
    /// Drops the loaded video and asks for a new one.
    static void RequestRewardedAd();

    // ---- analytics ----
    /// The play-time marks that are due and not sent yet this run (every second).
    static void SetTrackingPlayTime();
    /// "PassStage_{stage}".
    static void SetTrackingPassStage(int stage);
    /// Sends event `str` when analytics is usable.
    static void SetTracking(const std::string& str);
    /// One more completed video; the 5th to the 12th send "WatchVideo_05" ... "WatchVideo_12".
    static void SetVideoCount();

    /// The marks in order: seconds first, then minutes.
    struct PlayMark {
        int value;
        bool minutes;
    };
    static const std::vector<PlayMark>& PlayMarks();

    /// The scene object that hosts the waits and sends the analytics (made when needed).
    static engine::GameObject* Host();

    void Awake() override;
    /// Opens the consent dialog that waits and sends the analytics batch that is due.
    void Update() override;
    void OnDestroy() override;
    static void ResetStatics();

private:
    static engine::Routine RewardRoutine();
    static engine::Routine ShowAfterWait(int serial);
    /// OnAdClosed: the panel down, the audio back, every owner unlocked.
    static void OnAdClosed();
    /// A request that shows nothing: the owners unlock on the next frame.
    static void RefuseRequest(const char* why);

    static inline PluginManagersCtr* ins_ = nullptr;
    static inline int _videoSerial = 0;  ///< the video shown last; its reports only count for it
};

/// Routes AdService's calls (the screens') to PluginManagersCtr.
class PluginAdService final : public AdService {
public:
    bool OffersVideos() const override { return PluginManagersCtr::_isLoadAd; }
    bool IsLoadAdVideo(bool isShowWarning) override { return PluginManagersCtr::IsLoadAdVideo(isShowWarning); }
    void ShowRewardBasedVideo(int typeVideo, bool isShowWarning) override {
        PluginManagersCtr::ShowRewardBasedVideo(typeVideo, isShowWarning);
    }
};
