#pragma once
// The loading screen and the eleven loading steps run when the game starts.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/game_object.h"

namespace engine {
class Text;
class Canvas;
}  // namespace engine

/// One step's check: the first call starts the work, every call answers whether it is done.
using LoadCheck = std::function<bool()>;

class LCtr : public engine::Behaviour {
public:
    static constexpr int kStepCount = 11;
    static constexpr int kFinished = 100;
    static constexpr float _W = 932.65f;  ///< bar width at 100 %
    static constexpr float _H = 62.27f;   ///< bar height
    static constexpr const char* _str = "{0}%";
    /// h / w above this is a tall screen (single precision, compared strictly).
    static constexpr float kTallScreenRatio = 1.8777778f;

    static LCtr* ins() { return ins_; }
    /// Canvas match factor: 0 on tall screens (match width), 1 otherwise (match height).
    static inline float CM = 0.0f;

    // Scene links, set by the scene builder before Start.
    engine::GameObject* _reposter = nullptr;  ///< in-game log viewer
    engine::GameObject* _box = nullptr;       ///< the loading screen
    engine::GameObject* _imgLoadValue = nullptr;  ///< bar fill (has a RectTransform)
    engine::Text* _txDes = nullptr;
    engine::Text* _txPercent = nullptr;
    engine::Text* _txId = nullptr;
    engine::Text* _txVer = nullptr;
    std::vector<engine::Canvas*> canvases;  ///< canvases that take CM as their match factor

    int _process = 0;
    int _ProcessCheck = 0;
    bool _oneLoad = true;
    std::vector<std::string> _strContentLoading;
    int _n = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    /// One pipeline tick; BoxLoadCtr calls it once per frame.
    void RunLoading();
    /// Shows "ID: " and the player identifier of the settings.
    static void SetTxPlayerId();
    /// Frame counter of the waiting steps: true when `_n` reached maxTime, then restarts.
    bool FaceProcess(int maxTime);

    /// CM for a screen of w x h pixels.
    static float MatchFactorFor(float w, float h);

    // ---- wiring, done by the program before the scene starts ----
    /// Replaces the check of a step 0..8 (steps 9 and 10 are the loading screen's own waits).
    static void SetCheck(int step, LoadCheck check);
    /// Names shown by steps 0 and 1.
    static inline std::string analyticsPluginName = "analytics";
    static inline std::string adsPluginName = "advertising";
    /// The player identifier of the settings (empty until the settings know it).
    static inline std::function<std::string()> playerIdSource;
    /// Finishing calls: consent start-up, then the game's start.
    static inline std::function<void()> onConsentStart;
    static inline std::function<void()> onStartGame;
    /// Keeps the screen awake (device service).
    static inline std::function<void(bool)> keepScreenOn;
    /// Back to the state before any scene started (for tests).
    static void ResetStatics();

private:
    void ShowProgress(int step);
    bool CallCheck(int step);
    void DataLoadedSuccessfully();

    static inline LCtr* ins_ = nullptr;
    static std::array<LoadCheck, 9>& Checks();
};

/// Drives the loading pipeline: one RunLoading per frame.
class BoxLoadCtr : public engine::Behaviour {
public:
    void Update() override;
};
