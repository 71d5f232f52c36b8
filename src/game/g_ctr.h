#pragma once
// GCtr: the general game controller. This file starts with its numeric formulas, the
// one home of stat growth per level, upgrade costs, enemy scaling, damage after
// defence, slows, attack cooldown and attack-animation speed, and two-decimal rounding.

#include <functional>
#include <map>
#include <string>

#include "data/game_enums.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "game/general_sources.h"

namespace engine {
class Button;
class CanvasGroup;
}  // namespace engine

class GCtr : public engine::Behaviour {
public:
    // ---- formulas (all single precision; R1 and R0 are roundTo with 1 and 0 places) ----

    /// R1(xValue ^ L x baseValue), L the enemies' level of the current stage and wave.
    static float FormulaCalculate_EnemiesIndex(float baseValue, float xValue);
    /// R1(yValue ^ level + (level x xValue + baseValue)): hero stats.
    static float FormulaCalculate1(float baseValue, float xValue, float yValue, int level);
    /// R1(level x xValue + baseValue): army stats and hero stats read linearly.
    static float FormulaCalculate2(float baseValue, float xValue, int level);
    /// Damage the hero takes from `dmg` through its defence `def`: never less than 30 %
    /// of the hit, 65 % at a defence of 500.
    static float FormulaCalculate3(float dmg, float def);
    /// R0(yValue ^ level + (level x xValue + baseValue)): gold cost of the next upgrade.
    static float FormulaCalculate4(float baseValue, float xValue, float yValue, int level);
    /// max(baseValue - (atkSpeed - 1) x value, value2): attack cooldown.
    static float FormulaCalculate5(float baseValue, float value, float atkSpeed, float value2);
    /// max((atkSpeed - 1) x value + baseValue, value2): attack-animation speed.
    static float FormulaCalculate6(float baseValue, float value, float atkSpeed, float value2);
    /// `valueBase` slowed by `valueSlow`: above 1 a percentage, else a fraction; at least 0.01.
    static float GetSlow(float valueBase, float valueSlow);
    /// `vl` times the scaled duration of the current frame.
    static float GetValueWithdeltaTime(const float& vl);
    /// Two decimals in single precision, ties to even.
    static float GetRound(float value);

    // ---- the controller ----------------------------------------------------------
    // One scene object of the game scene. It starts the game once loading is done,
    // opens pages, lays the main screen out for the screen's shape, holds the shared
    // string tables and general resources, and sends currency fly-outs to the top bar.

    static GCtr* ins() { return ins_; }

    /// Set in the scene: starting the game resets all data instead.
    bool _isReset = false;
    /// Developer aid: each click gives the hero in use 60 experience points. Shown only
    /// when `showTestButton` is on (the program's --dev-tools).
    engine::Button* _btnTestNoti = nullptr;
    static inline bool showTestButton = false;
    /// Developer aid (the program's --auto-recruit): in every battle the game starts the
    /// battle coins buy the army by themselves in the stage's usual order, so a battle
    /// plays to its end without taps.
    static inline bool autoRecruit = false;
    static constexpr float kTestButtonExp = 60.0f;
    GENERAL_SOURCES _generalSources;
    /// The instance's resources (a default set while no instance exists, so bars and
    /// units also work in a scene without the controller).
    static GENERAL_SOURCES& generalSources();

    /// Scene tags, format strings, interface and skeleton animation names. Each key maps
    /// to the identical string; code fetches the literal through its table.
    static const std::map<std::string, std::string> strTag;
    static const std::map<std::string, std::string> strCommons;
    static const std::map<std::string, std::string> strNameAnims;
    static const std::map<std::string, std::string> strNameSpines;

    void Awake() override;
    /// Shows the test button only with the developer setting and binds it.
    void Start() override;
    void OnDestroy() override;
    /// Prepares the resources and registers the data's calls that the controller serves.
    void Initialize();

    /// Run once by the loading pipeline when all data is loaded.
    static void StartGame();

    // The parts of the interface above the controller that its start and the top bar's
    // settings button reach; each registers itself when its scene is built.
    /// The guides' start (BoxTutorialsNew::Ini).
    static inline std::function<void()> iniTutorials;
    /// Opens the settings popup (PSettingCtr::Show).
    static inline std::function<void()> showSetting;
    /// Erases all player data and quits (PSettingCtr::BtReset).
    static inline std::function<void()> resetData;
    /// Opens the store, army and knight pages whose conditions hold (or all, by force).
    static void CheckUnlockFunctions(bool forceUlock);

    /// Main-screen placement for one screen shape (LCtr::CM).
    struct LoadUiLayout {
        float topBarPosY;           ///< UI_TOP.SetPosY
        float armyTopHeight;
        float armyBottomHeight;
        float battleStagePosY;
        float knightTopHeight;
        float knightBottomHeight;
    };
    /// The layout for CM 0 (tall screens) or 1 (any other value).
    static LoadUiLayout LayoutFor(float cm);
    /// Puts the game canvas in world space, places the main-screen boxes by LCtr::CM and
    /// prepares the battle camera.
    static void SetLoadUi();
    /// The top bar's settings button: opens the settings while the game is active.
    static void BtShowSetting();
    /// Shows (alpha 1, interactable, blocks rays) or hides a canvas group.
    static void SetShowUi(engine::CanvasGroup& canvasGroup, bool isShow);

    /// How an amount is split into fly-out pieces: up to 20, each worth amount / pieces.
    struct FlyQuantity {
        int pieces = 0;
        float worth = 0.0f;
    };
    static constexpr long kMaxFlyPieces = 20;
    static FlyQuantity CalculateQuantity(long quantity);
    /// Currency fly-outs from the world point `pos` to `targetPos`; a quantity of 0 or
    /// less does nothing. Gold and gems play the reward sound when asked; coins never do.
    static void SetCreateCoinsOnScreen(int quantity, engine::Vec2 pos, engine::GameObject* targetPos,
                                       bool isRandomMoveFirst, OrderLayerType orderType);
    static void SetCreateGoldsOnScreen(bool isPlaySound, int quantity, engine::Vec2 pos,
                                       engine::GameObject* targetPos, bool isRandomMoveFirst, OrderLayerType orderType);
    static void SetCreateGemsOnScreen(bool isPlaySound, int quantity, engine::Vec2 pos,
                                      engine::GameObject* targetPos, bool isRandomMoveFirst, OrderLayerType orderType);
    // ---- the game's gains, flown to the top bar ----
    /// The top bar's counters the game's gains fly to (the top bar gives them when it
    /// starts); registers the battle's and the data's fly-out calls on them.
    static void SetFlyTargets(engine::GameObject* coin, engine::GameObject* gold, engine::GameObject* gem);
    /// The counter of a currency (null before the top bar gave it).
    static engine::GameObject* FlyTargetFor(ResourceOfGameType type);
    /// The one call for crediting a gain: `amount` of `type` flies from the world point
    /// `from` to its top-bar counter and is credited piece by piece as the pieces arrive.
    /// Without a counter, or where no piece can be had, the share is credited at once.
    static void FlyToBar(ResourceOfGameType type, int amount, engine::Vec2 from, bool isPlaySound,
                         OrderLayerType orderType = OrderLayerType::CreateFromPopup);
    /// The world point under the middle of the screen (where a gain with no place of its
    /// own sets out; a popup passes the point under its own box).
    static engine::Vec2 FlyOriginOfScreen();
    /// Every piece still in flight lands and credits its share now: before the player
    /// data is saved, and when the app is left or quits.
    static void LandFlyOuts();

    /// Where pieces fly to reach `target`: a counter of a screen-space interface has no
    /// place in the world, so it gets a world object kept under its centre (one per
    /// counter, made on first use); a world object is its own target. Null stays null.
    static engine::GameObject* FlyTargetOf(engine::GameObject* target);

    /// No instance and a fresh default resource set (for tests).
    static void ResetStatics();

private:
    static inline GCtr* ins_ = nullptr;
    struct FlyTarget {
        engine::GameObject* anchor = nullptr;
        int anchorId = 0;  ///< checked before `anchor` is used
    };
    /// The world targets of the interface counters, by the counter's instance id.
    static inline std::map<int, FlyTarget> flyTargets_;
    /// The top bar's counters: coins, gold, gems.
    static inline engine::ObjectRef<engine::GameObject> barCoin_, barGold_, barGem_;
};
