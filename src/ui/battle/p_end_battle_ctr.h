#pragma once
// PEndBattleCtr: the end-of-battle screen (popup_end_battle.json). It shows the gold and
// gems collected in the battle and a reward roll: an arrow swings over a bar of four
// zones that multiply the gold by 1, 1.2, 1.5 and 2.5. The claim button stops it and pays
// the collected gold times the zone under the arrow; the home button pays the collected
// gold as it is. When advertisements are shown to the player and the arrow stops on the
// 2.5 zone, the notice (PEndBattleNoticeAd) offers the 2.5 times for a rewarded video.
// Every way out pays with a fly-out to the top bar and goes home. Victory and defeat
// differ only in the title.
//
// The screen never strands the player on the battlefield: backing out (the background,
// the close button) does what the home button does, and claim and home are taken only
// once the screen is fully open, and only once. The zone paid is the one the arrow shows
// where it comes to rest.

#include <array>

#include "engine/math.h"
#include "engine/routine.h"
#include "ui/popups/popup.h"

namespace engine {
class EventTrigger;
class RectTransform;
class Text;
}  // namespace engine

class PEndBattleCtr : public POPUP {
public:
    // The roll, in the arrow's local x (the bar's centre is 0).
    static constexpr float kArrowEnd = 360.0f;     ///< the point the arrow heads for at each side
    static constexpr float kArrowTurn = 330.0f;    ///< it turns this close to a side
    static constexpr float kArrowRestX = -230.0f;  ///< where it rests when there is nothing to roll for
    static constexpr float kSpeedAfterTurn = 1.0f;
    static constexpr float kSpeedStep = 0.1f;      ///< added each frame while the speed is at most kSpeedTop
    static constexpr float kSpeedTop = 7.0f;
    /// The upper edge of zones 0, 1 and 2 (zone 3 lies above the last).
    static constexpr std::array<float, 3> kZoneTops{-119.0f, 58.0f, 199.0f};
    static constexpr std::array<float, 4> _bonusX{1.0f, 1.2f, 1.5f, 2.5f};
    static constexpr int kTopZone = 3;
    static constexpr float kClaimDelay = 0.5f;  ///< seconds from the claim to the payment
    static constexpr const char* kDelayCall = "DelayCall";

    static PEndBattleCtr* ins() { return ins_; }

    engine::Text* _txTitle = nullptr;
    engine::Text* _txGem = nullptr;
    engine::Text* _txGold = nullptr;
    engine::Text* _txGoldClaim = nullptr;  ///< the gold the claim would pay
    engine::EventTrigger* _btClaim = nullptr;  ///< the claim button; acts on pointer-down
    engine::Button* _btHome = nullptr;
    engine::RectTransform* _arrow = nullptr;   ///< the roll's arrow, placed from the bar's centre
    engine::GameObject* _iconAd = nullptr;     ///< the video mark on the claim button

    static inline bool _oneLoad = true;       ///< the arrow's height is still to be recorded
    static inline bool _isLockClick = false;  ///< a claim or home press was taken
    static inline engine::RoutineHandle _cro; ///< the running roll
    static inline bool _isLeft = false;       ///< the arrow heads left
    static inline engine::Vec2 _posArrow{};   ///< x: where the arrow heads; y: its height
    static inline float _speed = 0.0f;        ///< the arrow's approach rate; kept from battle to battle
    static inline int _nPick = 0;             ///< the zone under the arrow, 0 to 3
    static inline int _goldInGame = 0;        ///< gold collected in the battle
    static inline int _gold = 0;              ///< gold the claim pays
    static inline bool _isVictory = false;

    /// Stores the outcome and opens or closes the screen (a log line when it is not in
    /// the scene).
    static void Show(bool isShow, bool isVictory);
    /// Pays (with the zone's multiplier; the 2.5 zone without a video only to a player
    /// who sees no advertisements) and goes home.
    static void SetClaim(bool isWatchAd);
    /// Rewarded advertisements: this screen asks for none (its notice does).
    static void AdHandle(bool check) { (void)check; }

    /// The zone of an arrow at local x.
    static int ZoneOf(float x);
    /// The collected gold times the multiplier of `zone`, cut to a whole number.
    static int GoldForZone(int goldInGame, int zone);

    /// A claim pressed and not yet paid is paid now (the game is quitting or leaving the
    /// foreground).
    static void SettleClaim();

    /// The claim (pointer-down) and home buttons.
    void BtClaim();
    void BtHome();

    static void FindOwnParts(engine::GameObject& root);
    void Awake() override;
    void OnDestroy() override;
    static void ResetStatics();

protected:
    void CallBackWhenShow() override { SetUi(); }
    /// Backing out pays the collected gold and goes home, like the home button.
    void BackAction() override { BtHome(); }

private:
    static void SetUi();
    /// 1 starts the roll, 0 rests the arrow (no gold), 2 is one roll step; every call
    /// with gold then moves the arrow one frame's way.
    static void SetMoveArrow(int stt);
    static void SetGoldBonus();
    static void SetSTopRoll();
    static engine::Routine RunRoll();
    /// Half a second after the claim: the notice for a video, or the payment; then closes.
    void FinishClaim();
    /// Stops the roll and closes the screen with the button sound.
    void Close();
    /// Closes every other popup still up (the recruit popup, the settings).
    void CloseOtherPopups();

    engine::Color _victoryTitleColor = engine::Color::White();  ///< the title's colour in the scene

    static inline PEndBattleCtr* ins_ = nullptr;
};

/// Attaches PEndBattleCtr to a loaded popup_end_battle.json tree (throws
/// scene::SceneFileError naming the file and the element when a part is missing).
PEndBattleCtr& AttachPEndBattle(engine::GameObject& root);
