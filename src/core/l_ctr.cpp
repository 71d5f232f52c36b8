/*
 * Runs the loading screen as a sequence of steps, moved on by BoxLoadCtr::Update through
 * RunLoading. Each step first shows its text, then has its check called on later updates until it
 * reports done. After the last step the percentage counts up to 100, the loading box is hidden and
 * the consent and start hooks run. The checks and hooks are static, so other code can set them
 * without an LCtr.
 */
#include "core/l_ctr.h"

#include <fmt/format.h>

#include "engine/log.h"
#include "engine/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace {

/// The service behind each externally checked step, for the log line of a step whose
/// service this build does not have yet.
constexpr std::array<const char*, 9> kStepServices = {
    "analytics service",       "advertising service",        "settings file loader",
    "localization table",      "configuration file loader",  "player data file loader",
    "backend login",           "online configuration sync",  "online player data sync",
};

// The placeholder reports done on its first call, so a step without a service is logged and passed
// instead of stopping the loading.
LoadCheck NotInThisBuild(int step) {
    return [step] {
        engine::Log().info("loading step {}: the {} is not part of this build yet", step, kStepServices[step]);
        return true;
    };
}

}  // namespace

std::array<LoadCheck, 9>& LCtr::Checks() {
    // Filled on the first call, so SetCheck can be used before there is a loading screen.
    static std::array<LoadCheck, 9> checks = [] {
        std::array<LoadCheck, 9> c;
        for (int i = 0; i < 9; ++i) c[i] = NotInThisBuild(i);
        return c;
    }();
    return checks;
}

void LCtr::SetCheck(int step, LoadCheck check) {
    // Only steps 0 to 8 have an entry in the table; CallCheck handles 9 and 10 itself.
    if (step < 0 || step >= 9) {
        engine::Log().error("LCtr::SetCheck: step {} has no replaceable check", step);
        return;
    }
    // An empty function puts the placeholder back, so a step can be returned to its starting
    // state.
    Checks()[static_cast<size_t>(step)] = check ? std::move(check) : NotInThisBuild(step);
}

void LCtr::ResetStatics() {
    ins_ = nullptr;
    CM = 0.0f;
    for (int i = 0; i < 9; ++i) Checks()[i] = NotInThisBuild(i);
    analyticsPluginName = "analytics";
    adsPluginName = "advertising";
    playerIdSource = nullptr;
    onConsentStart = nullptr;
    onStartGame = nullptr;
    keepScreenOn = nullptr;
}

// The ratio is height over width, and a screen exactly at the limit counts as not tall and gets 1.
float LCtr::MatchFactorFor(float w, float h) { return (h / w > kTallScreenRatio) ? 0.0f : 1.0f; }

void LCtr::Awake() { ins_ = this; }

void LCtr::OnDestroy() {
    // Cleared only while it still points here, so destroying an old object does not drop a newer
    // one that has registered itself.
    if (ins_ == this) ins_ = nullptr;
}

void LCtr::Start() {
    ins_ = this;
    engine::Vec2 screen = engine::Canvas::screenSize();
    CM = MatchFactorFor(screen.x, screen.y);
    for (engine::Canvas* c : canvases)
        if (c) c->matchWidthOrHeight = CM;
    if (keepScreenOn) keepScreenOn(true);
    engine::Time::SetTargetFrameRate(60);
    // Touch input is always on for SDL; several fingers are reported as they come.

    _strContentLoading = {
        "loading plugin " + analyticsPluginName + "...",
        "loading plugin " + adsPluginName + "...",
        "Loading local setting...",
        "loading Localization...",
        "Loading local config...",
        "Loading local data...",
        "Login server...",
        "Loading online config...",
        "Loading online data...",
        "Check new update...",
        "Run game...",
    };
    if (_imgLoadValue)
        if (auto* rt = _imgLoadValue->GetComponent<engine::RectTransform>())
            rt->sizeDelta = {static_cast<float>(_process) / 100.0f * _W, _H};
    if (_txPercent) _txPercent->text = fmt::format("{}%", _process);
    if (_txVer) _txVer->text = std::string("Ver: ") + WAVEHOLD_VERSION;
    if (_reposter) _reposter->SetActive(false);
}

// Adds one percent for each call, whatever time has passed. A step outside the text list still
// moves the bar but leaves the last description standing.
void LCtr::ShowProgress(int step) {
    ++_process;
    if (_imgLoadValue)
        if (auto* rt = _imgLoadValue->GetComponent<engine::RectTransform>())
            rt->sizeDelta = {static_cast<float>(_process) / 100.0f * _W, _H};
    if (_txPercent) _txPercent->text = fmt::format("{}%", _process);
    bool described = step >= 0 && step < static_cast<int>(_strContentLoading.size());
    if (described && _txDes) _txDes->text = _strContentLoading[static_cast<size_t>(step)];
    engine::Log().info("loading {}%{}{}", _process, described ? " " : "",
                       described ? _strContentLoading[static_cast<size_t>(step)] : "");
}

// Lets maxTime calls pass and returns true on the one after: with 10 and a count of 0, ten calls
// return false and the eleventh true. The count then goes back to 0, which the next step that
// waits this way relies on.
bool LCtr::FaceProcess(int maxTime) {
    if (_n >= maxTime) {
        _n = 0;
        return true;
    }
    ++_n;
    return false;
}

bool LCtr::CallCheck(int step) {
    switch (step) {
        case 9: return FaceProcess(10);
        case 10:
            // Jumps to 98 so that the closing phase is short: the next two calls of ShowProgress
            // give 99 and 100, and loading ends at 100.
            _process = 98;
            return FaceProcess(2);
        default: {
            // The check is called on every update until it returns true, so it must start its work
            // once and afterwards only report, as the DTCtr::CheckLoad functions are described to
            // do.
            LoadCheck& check = Checks()[static_cast<size_t>(step)];
            return check ? check() : true;
        }
    }
}

void LCtr::RunLoading() {
    if (_ProcessCheck >= 0 && _ProcessCheck < kStepCount) {
        // Showing the text and running the check fall in separate calls, so the description is set
        // before a check that may take long begins.
        if (_oneLoad) {
            ShowProgress(_ProcessCheck);
            _oneLoad = false;
        } else if (CallCheck(_ProcessCheck)) {
            _oneLoad = true;
            ++_ProcessCheck;
        }
    } else if (_ProcessCheck == kStepCount) {
        ShowProgress(kStepCount);
        if (_process >= 100) {
            // Set before the hooks run, so that a later RunLoading does not finish the loading a
            // second time.
            _ProcessCheck = kFinished;
            DataLoadedSuccessfully();
        }
    }
}

void LCtr::DataLoadedSuccessfully() {
    engine::Log().info("loading finished on frame {}", engine::Time::frameCount());
    if (_box) _box->SetActive(false);
    // Consent comes before the start of the game. GdprCtr::SetUnlock settles whether analytics may
    // be sent, and a dialog it needs waits until the game is running.
    if (onConsentStart) onConsentStart();
    else engine::Log().info("loading finish: GdprCtr.SetUnlock (consent) is not part of this build yet");
    if (onStartGame) onStartGame();
    else engine::Log().info("loading finish: GCtr.StartGame (game controller) is not part of this build yet");
}

// Does nothing without a loading screen or its text field. Without an id source the line reads
// "ID: " with nothing after it.
void LCtr::SetTxPlayerId() {
    if (!ins_ || !ins_->_txId) return;
    std::string id = playerIdSource ? playerIdSource() : std::string();
    ins_->_txId->text = fmt::format("ID: {}", id);
    ins_->_txId->gameObject().SetActive(true);
}

void BoxLoadCtr::Update() {
    if (LCtr* l = LCtr::ins()) l->RunLoading();
}
