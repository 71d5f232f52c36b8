#pragma once
// BoxTutorialsNew: the four guides of a new player (tutorials.json). The first battle is
// guided by pointing hands (TutActInGamePlay): at the joystick, at the first spawn point,
// at the skill button when the knight first strikes, at the rally button two seconds
// into the next wave. The three home guides (TutActInPopup) dim the screen, frame one
// control, point a hand at it and wait until the player presses exactly that control:
// the knight tab and the knight's attack upgrade, the army tab and the swordsman's
// attack upgrade, the store tab and the free gems. Each guide's flag is saved with the
// player data, so a guide left half done starts again from its first step.
//
// The overlay lets the pointer through only over the framed control: four dark strips
// cover the screen around it.

#include <array>
#include <optional>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/routine.h"

#include "engine/ui/event_trigger.h"

namespace engine {
class Button;
class RectTransform;
}  // namespace engine

class BoxTutorialsNew : public engine::Behaviour {
public:
    /// Where a guide's control is found: the first active object named `name` under
    /// `scope` (a path from the interface's root). The control may appear late (a page
    /// built after the guide began): the guide waits for it.
    struct TargetPath {
        const char* scope;
        const char* name;
    };

    class TutActInPopup {
    public:
        static constexpr int kTargets = 8;
        /// The controls of the acts, in the order the acts use them.
        static const std::array<TargetPath, kTargets> kTargetPaths;
        static constexpr float kWaitBeforeStep = 0.3f;       ///< real seconds before a frame shows
        static constexpr float kWaitBeforeFreeGems = 0.7f;   ///< the store page opens first

        engine::GameObject* _boxAction = nullptr;  ///< the overlay, up while an act waits for a press
        engine::GameObject* _bgr = nullptr;        ///< the overlay's dark strips (restarted at each show)
        engine::RectTransform* _obPosHightLight = nullptr;  ///< the highlight frame
        engine::GameObject* _obHand = nullptr;     ///< the pointing hand
        std::array<engine::RectTransform*, 4> _blockers{};  ///< strips below, above, left, right of the frame
        /// The acts' controls, resolved when their step comes: a control that reacts on
        /// pointer-down (an event trigger, such as a press-and-hold upgrade) sits in
        /// `_btType1`, a button that reacts on click in `_btType2`.
        std::array<engine::EventTrigger*, kTargets> _btType1{};
        std::array<engine::Button*, kTargets> _btType2{};
        bool _checkClick = false;  ///< the framed control has been pressed
        /// The pointer-down entry added to a `_btType1` control; built by Ini.
        std::shared_ptr<engine::EventTrigger::Entry> _entryTemp;
        int _idTut = -1;           ///< act read when an act starts
        engine::RoutineHandle _cr;  ///< the act started last

        /// Takes the overlay's parts (throws scene::SceneFileError).
        void Attach(engine::GameObject& root);
        void Ini();
        /// Starts act `idTut` (0 the recruit steps of the first battle, 1 knight, 2 army,
        /// 3 store). A request while another act waits for its press is dropped: the
        /// requests at the end of that act ask again.
        void SetStartTut(int idTut);
        /// Shows the overlay with its frame of `hightLightsize` around the control (`btn`
        /// or `btn2`) and the hand at it, mirrored by `handDirect`; a press on the control
        /// completes the step.
        void ShowHightLightPos(engine::EventTrigger* btn, engine::Button* btn2, engine::Vec2 hightLightsize,
                               engine::Vec2 handDirect);
        void ShowBoxAct(bool isShow);
        /// Drops the listener of the current step, so a control counts once.
        void AllBtnRemoveListener();
        /// Hides the overlay, drops the listener and asks for the next guide.
        void EndDelayCallAct();
        /// Keeps the frame, the strips and the hand on the framed control (it may move
        /// while a page slides in); once per frame.
        void FollowTarget();
        bool IsRunning() const { return engine::IsRunning(_cr); }

    private:
        engine::Routine WaitCallAct();
        /// Waits (real time) until the control of `index` is on screen, then frames it
        /// and waits for its press.
        engine::Routine HighlightAndWait(int index, engine::Vec2 size, engine::Vec2 hand);
        /// The control of `index` when it is on screen, else null.
        engine::GameObject* ResolveTarget(int index);

        engine::ObjectRef<engine::GameObject> _current;  ///< the framed control
        engine::ObjectRef<engine::EventTrigger> _currentTrigger;
        engine::ObjectRef<engine::Button> _currentButton;
        uint64_t _listener = 0;
        engine::Vec2 _size{};
        engine::Vec2 _handDirect{1, 1};
    };

    class TutActInGamePlay {
    public:
        static constexpr int kHands = 4;
        std::array<engine::GameObject*, kHands> _obHandAct{};  ///< the in-game hands
        std::vector<int> _idChecks;  ///< hand acts already requested in this guided battle
        int _idSave = -1;            ///< the hand act waiting for its delay
        engine::RoutineHandle _crDelay;

        void Attach(engine::GameObject& root);
        /// At the start of the game: the first hand when the first battle is guided.
        void Ini();
        /// Hand act `id` (0 start, 1 joystick pressed, 2 first spawn point pressed, 3 the
        /// knight's first hit, 4 the skill used, 5 a new wave, 6 the rally pressed). With
        /// a positive `delay` the act waits that many seconds of game time first; -1
        /// marks the delayed call itself.
        void ShowHandAct(int id, float delay);
        /// Every battle that starts while the first battle is still to be guided starts
        /// the guide again from its first hand.
        void OnBattleStart();
        /// Keeps each shown hand over its control; once per frame.
        void FollowTargets();

    private:
        engine::Routine WaitDelay(float seconds);
        /// The end test: both pauses were met, so the guided battle is over.
        void CheckEnd();
        static void LockJoystick(bool isLock);
        engine::GameObject* HandTarget(int hand) const;
    };

    /// Developer aid (the program's --skip-tutorials): the scene gets no guides.
    static inline bool skipTutorials = false;

    static BoxTutorialsNew* ins() { return ins_; }
    static TutActInPopup& _TutActInPopup() { return ins_->_tutActInPopup; }
    static TutActInGamePlay& _TutActInGamePlay() { return ins_->_tutActInGamePlay; }

    /// Both parts at the start of the game (after the tutorial data's Ini).
    static void Ini();

    /// The interface's root (where the guides look their controls up) and the
    /// tutorial tree; takes the parts (throws scene::SceneFileError) and registers the
    /// slots that the data and the battle call.
    void Attach(engine::GameObject& uiRoot, engine::GameObject& tutorialRoot);
    void LateUpdate() override;
    void OnDestroy() override;

    engine::GameObject* uiRoot() const { return _uiRoot; }

    static void ResetStatics();

private:
    static inline BoxTutorialsNew* ins_ = nullptr;
    engine::GameObject* _uiRoot = nullptr;
    engine::GameObject* _canvasRoot = nullptr;
    TutActInPopup _tutActInPopup;
    TutActInGamePlay _tutActInGamePlay;
};

namespace tutorials {
/// The first active object named `name` in the subtree of `root` (depth first, child
/// order), or null.
engine::GameObject* FindActiveDeep(engine::GameObject& root, const std::string& name);
/// Where `target` is seen, in units of the canvas `canvasRoot` sits in: an interface
/// element by its rectangle's centre, a world object through the camera.
std::optional<engine::Vec2> ScreenPlace(engine::GameObject& canvasRoot, engine::GameObject& target);
}  // namespace tutorials
