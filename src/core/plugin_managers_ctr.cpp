/*
 * Carries a rewarded-video request from its checks to the payout, and turns play time, stages and
 * watched videos into analytics events. A request that passes the checks sets isPlayVideo and runs
 * ShowAfterWait, whose handlers lead either to RewardRoutine or straight to OnAdClosed, which
 * frees the panel, the sound and the owners. Provider reports are matched to their request by
 * _videoSerial. Install has to come before ConnectHooks, which reads the provider's name, and
 * events are dropped until CheckLoadAnalytics has succeeded.
 */
#include "core/plugin_managers_ctr.h"

#include <algorithm>
#include <cstdio>

#include "core/analytics_ctr.h"
#include "core/app_review_ctr.h"
#include "core/gdpr_ctr.h"
#include "core/l_ctr.h"
#include "data/data_hooks.h"
#include "core/core_hooks.h"
#include "core/m_ctr.h"
#include "engine/device/network.h"
#include "engine/log.h"

namespace {

std::unique_ptr<RewardedVideo>& InstalledVideo() {
    static std::unique_ptr<RewardedVideo> video;
    return video;
}

void ShowNoVideoNotice(bool isShowWarning) {
    if (isShowWarning && CoreHooks::showQuickNotice) CoreHooks::showQuickNotice(PluginManagersCtr::kNoVideoNotice);
}

void SetMute(bool mute) {
    if (CoreHooks::setAudioMute) CoreHooks::setAudioMute(mute);
}

// The unit is part of the key because 30 occurs twice among the marks: {30, false} gives "30s" and
// {30, true} gives "30m".
std::string MarkKey(const PluginManagersCtr::PlayMark& m) {
    return std::to_string(m.value) + (m.minutes ? "m" : "s");
}

// Fills the first "{0}" only, and returns a format without one unchanged: "PlayTime_{0}m" with "5"
// gives "PlayTime_5m".
std::string WithNumber(const char* format, const std::string& number) {
    std::string out(format);
    const size_t at = out.find("{0}");
    if (at != std::string::npos) out.replace(at, 3, number);
    return out;
}

}  // namespace

// A provider installed earlier is destroyed here. The AdService is put in place even for a null
// video, so the screens' requests still arrive here and get an answer.
void PluginManagersCtr::Install(std::unique_ptr<RewardedVideo> video) {
    InstalledVideo() = std::move(video);
    AdService::Install(std::make_unique<PluginAdService>());
}

RewardedVideo* PluginManagersCtr::Video() { return InstalledVideo().get(); }

// The provider's name is read once, here, so a provider installed later would not change the name
// the loading screen has.
void PluginManagersCtr::ConnectHooks() {
    CoreHooks::trackPlayTime = [] { SetTrackingPlayTime(); };
    DataHooks::sendAnalyticsEvent = [](const std::string& name) { SetTracking(name); };
    DataHooks::stagePassedFirstTime = [](int stage) { AppReviewCtr::OnStagePassed(stage); };
    LCtr::SetCheck(0, CheckLoadAnalytics);
    LCtr::SetCheck(1, CheckLoadAd);
    LCtr::analyticsPluginName = "analytics";
    LCtr::adsPluginName = Video() ? Video()->Name() : "advertising";
    LCtr::onConsentStart = [] { GdprCtr::SetUnlock(); };
}

void PluginManagersCtr::Awake() { ins_ = this; }

void PluginManagersCtr::Update() {
    GdprCtr::Poll();
    AnalyticsCtr::Pump();
}

void PluginManagersCtr::OnDestroy() {
    // Only the registered instance clears the pointer, so destroying another one leaves the
    // current host in place.
    if (ins_ == this) ins_ = nullptr;
}

// Relies on Awake having run by the time AddComponent returns, because the next line already reads
// ins_.
engine::GameObject* PluginManagersCtr::Host() {
    if (!ins_) engine::GameObject::Create("PluginManagers")->AddComponent<PluginManagersCtr>();
    return &ins_->gameObject();
}

// ---- start-up ----

bool PluginManagersCtr::CheckLoadAd() {
    if (_oneLoadAd) {
        // Cleared before the work starts, so the repeated calls of the loading screen only poll
        // _isLoadAdDone.
        _oneLoadAd = false;
        // The leaving-the-app handler no longer forgets an earned reward while a video is
        // on screen: the reward belongs to the video that earned it (a phone may report
        // the pause before the video's "earned").
        CoreHooks::isPlayVideo = [] { return isPlayVideo; };
        CoreHooks::clearVideoReward = [] {
            if (!isPlayVideo) checkVideo = false;
        };
        RewardedVideo* video = Video();
        // Having no provider counts as done, so loading goes on; _isLoadAd stays false, which
        // later makes requests end in a refusal.
        if (!video) {
            engine::Log().info("advertising: no rewarded-video service this run");
            _isLoadAdDone = true;
            return true;
        }
        // The answer may come during this call or in a later frame, since the return below reads
        // the flag afresh. Failure and exception also set _isLoadAdDone, otherwise loading would
        // wait for good.
        try {
            video->Initialize([](bool ok, const std::string& error) {
                if (ok) {
                    // Must be set before the request below, which returns at once while the
                    // service is not marked usable.
                    _isLoadAd = true;
                    RequestRewardedAd();
                } else {
                    engine::Log().warn("advertising: the {} did not start: {}", Video()->Name(), error);
                }
                _isLoadAdDone = true;
            });
        } catch (const std::exception& e) {
            engine::Log().warn("advertising: the {} did not start: {}", video->Name(), e.what());
            _isLoadAd = false;
            _isLoadAdDone = true;
        }
    }
    return _isLoadAdDone;
}

bool PluginManagersCtr::CheckLoadAnalytics() {
    if (_oneLoadAnalytics) {
        _oneLoadAnalytics = false;
        // Creates the scene object now, because its Update is what pumps the analytics and polls
        // the consent dialog.
        Host();
        std::string why;
        if (AnalyticsCtr::Start(why)) {
            // Set before the login event, which SetTracking would otherwise drop.
            _isLoadAnalytics = true;
            // The service's standard first event of a run.
            SetTracking(AnalyticsCtr::kLoginEvent);
        } else {
            engine::Log().error("analytics: unusable this run (dependency status: {})", why);
        }
        _isLoadAnalyticsDone = true;
    }
    return _isLoadAnalyticsDone;
}

// ---- rewarded videos ----

void PluginManagersCtr::RequestRewardedAd() {
    RewardedVideo* video = Video();
    if (!video || !_isLoadAd) return;
    // The result is only logged: whether a video can be shown is asked of IsReady, and a failed
    // load is followed by another when a video ends or IsLoadAdVideo finds none ready.
    video->Load([](bool ok, const std::string& error) {
        if (!ok) engine::Log().warn("Rewarded ad failed to load an ad with error : {}", error);
    });
}

bool PluginManagersCtr::IsLoadAdVideo(bool isShowWarning) {
    // The pack owner is paid without a video, so a service that failed to start does not
    // stand in his way.
    if (!MCtr::CheckAvailableAd()) return true;
    if (!_isLoadAd || !Video()) return false;
    // The network is checked before the video, so even a loaded video is not offered offline.
    // Online with nothing ready, a load starts for the next attempt while this one answers false.
    if (engine::Network::IsReachable()) {
        if (Video()->IsReady()) return true;
        ShowNoVideoNotice(isShowWarning);
        RequestRewardedAd();
        return false;
    }
    ShowNoVideoNotice(isShowWarning);
    return false;
}

void PluginManagersCtr::ShowRewardBasedVideo(int n, bool isShowWarning) {
    if (MCtr::timeDelay > 0) {
        RefuseRequest("the game is still coming back to the foreground");
        return;
    }
    if (isPlayVideo || MCtr::_isRunAd) {
        // The request under way answers every owner when it ends; an answer now would
        // unlock buttons while its reward is still coming.
        engine::Log().info("rewarded video: request not shown (a video is already under way)");
        return;
    }
    // Stored only after the busy check, so a second request cannot change the reward of the one
    // under way.
    TypeVideo = n;
    if (!MCtr::CheckAvailableAd()) {
        MCtr::ShowProcessedPanel(true);
        engine::StartRoutine(Host(), RewardRoutine());
        return;
    }
    if (!_isLoadAd || !Video()) {
        RefuseRequest("the advertising service is not usable");
        return;
    }
    if (!IsLoadAdVideo(isShowWarning)) {
        RefuseRequest("no video is ready");
        return;
    }
    // Set before the short wait, so a second tap during it is turned away. Clearing checkVideo
    // keeps an earlier video's reward from being paid for this one.
    isPlayVideo = true;
    checkVideo = false;
    MCtr::ShowProcessedPanel(true);
    SetMute(true);
    engine::StartRoutine(Host(), ShowAfterWait(++_videoSerial));
}

// Readiness is checked again because it may have changed during the wait. A video lost by then
// still ends through OnAdClosed, since the panel is already up and the sound muted.
engine::Routine PluginManagersCtr::ShowAfterWait(int serial) {
    co_await engine::WaitForSecondsRealtime{kShowWaitSeconds};
    RewardedVideo* video = Video();
    if (!video || !video->IsReady()) {
        OnAdClosed();
        co_return;
    }
    RewardedVideo::Handlers h;
    // Only notes the reward; the payout waits for the close report.
    h.onEarned = [serial] {
        if (serial == _videoSerial) checkVideo = true;
    };
    h.onClosed = [serial] {
        // Drops reports of an earlier video and those that come after the request ended: a late
        // close of video 3 must not end video 4.
        if (serial != _videoSerial || !isPlayVideo) return;
        // On the reward path isPlayVideo stays true until RewardRoutine calls OnAdClosed, so no
        // new request can replace TypeVideo before it is paid.
        if (checkVideo) engine::StartRoutine(Host(), RewardRoutine());
        else OnAdClosed();
        RequestRewardedAd();
    };
    h.onFailedToShow = [serial](const std::string& error) {
        if (serial != _videoSerial || !isPlayVideo) return;
        OnAdClosed();
        RequestRewardedAd();
        engine::Log().warn("Rewarded ad failed to open full screen content with error : {}", error);
    };
    video->Show(std::move(h));
}

// Pays first and unlocks the owners after, so the reward has been reported before a button can ask
// again. The video count leaves out the pack owner, who watched nothing.
engine::Routine PluginManagersCtr::RewardRoutine() {
    co_await engine::WaitForSecondsRealtime{kRewardWaitSeconds};
    checkVideo = false;
    AdService::ReportReward(TypeVideo);
    if (MCtr::CheckAvailableAd()) SetVideoCount();
    OnAdClosed();
}

// isPlayVideo drops before the owners are told, so this flag does not turn away a request made in
// response to the report.
void PluginManagersCtr::OnAdClosed() {
    isPlayVideo = false;
    MCtr::ShowProcessedPanel(false);
    // The pack owner's request never muted the sound, so it is left alone here.
    if (MCtr::CheckAvailableAd()) SetMute(false);
    AdService::ReportClosed();
}

// Used only before a request has raised the panel or muted the sound, so there is nothing to undo
// but the owners' locks.
void PluginManagersCtr::RefuseRequest(const char* why) {
    engine::Log().info("rewarded video: request not shown ({})", why);
    engine::Invoke(Host(), "AdRefused", 0.0f, [] { AdService::ReportClosed(); }, true);
}

// ---- analytics ----

const std::vector<PluginManagersCtr::PlayMark>& PluginManagersCtr::PlayMarks() {
    static const std::vector<PlayMark> marks = {{30, false}, {45, false}, {1, true},  {2, true},  {3, true},
                                                {4, true},   {5, true},   {10, true}, {15, true}, {20, true},
                                                {25, true},  {30, true},  {60, true}, {90, true}};
    return marks;
}

// Goes through the whole list each time, so marks passed since the last call are sent together.
void PluginManagersCtr::SetTrackingPlayTime() {
    const game_ticks::TimeSpan run = MCtr::GetGameRuntime();
    const int64_t seconds = run.count() / game_ticks::kPerSecond;
    for (const PlayMark& m : PlayMarks()) {
        const std::string key = MarkKey(m);
        if (std::find(_saveCheck.begin(), _saveCheck.end(), key) != _saveCheck.end()) continue;
        // Whole minutes, rounded down: at 119 seconds this is 1, so the 1 minute mark is due and
        // the 2 minute mark waits until 120.
        const int64_t reached = m.minutes ? seconds / 60 : seconds;
        if (reached < m.value) continue;
        SetTracking(WithNumber(m.minutes ? _strTrackTimePlayMinutes : _strTrackTimePlaySeconds, std::to_string(m.value)));
        _saveCheck.push_back(key);
    }
}

void PluginManagersCtr::SetTrackingPassStage(int stage) {
    SetTracking(WithNumber(_strTrackPassStage, std::to_string(stage)));
}

void PluginManagersCtr::SetTracking(const std::string& str) {
    if (!_isLoadAnalytics) return;
    AnalyticsCtr::Track(str);
}

// Counts first and then compares, so the fifth video sends "WatchVideo_05". Counts below 5 or
// above 12 send nothing.
void PluginManagersCtr::SetVideoCount() {
    ++_videoCount;
    if (_videoCount >= 5 && _videoCount <= 9) {
        // Room enough because this branch only sees 5 to 9, which print as two digits and the
        // terminator.
        char two[4];
        std::snprintf(two, sizeof two, "%02d", _videoCount);
        SetTracking(WithNumber(_strTrackWatchVideo, two));
    } else if (_videoCount >= 10 && _videoCount <= 12) {
        SetTracking(WithNumber(_strTrackWatchVideo, std::to_string(_videoCount)));
    }
}

// Forgets the scene object without destroying it, so the next Host call makes a new one. The
// connected hooks and the installed AdService stay as they are.
void PluginManagersCtr::ResetStatics() {
    ins_ = nullptr;
    InstalledVideo().reset();
    checkVideo = false;
    isPlayVideo = false;
    TypeVideo = 0;
    _isLoadAdDone = false;
    _oneLoadAd = true;
    _isLoadAd = false;
    _isLoadAnalyticsDone = false;
    _oneLoadAnalytics = true;
    _isLoadAnalytics = false;
    _saveCheck.clear();
    _videoCount = 0;
    _videoSerial = 0;
}
