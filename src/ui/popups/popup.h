#pragma once
// POPUP: the base of every modal dialog. A popup is the root of a loaded popup tree with
// its own canvas (for its sort order) and two children: child 0 the full-screen black
// background (an image with an event trigger), child 1 the content box (with a canvas
// group), whose child 0 is the close button (another child where a popup says so).
//
// Opening fades the background in to 95 % and the box in while it grows from half size
// with an overshoot; closing runs the reverse. Every animation runs on real time, so a
// popup opened while the battle is paused plays normally. The popup opened last is drawn
// above the others. While any popup is open the main screen does not scroll.
//
// States: closed -> opening (0.5 s) -> open -> closing (0.6 s) -> closed. Only "closed to
// opening" and "open to closing" are started from outside; any other request is dropped.
//
// A concrete popup derives from POPUP, keeps a static `ins` set in its creation step
// (before calling POPUP::Awake), offers a static Show(bool isShow, ...) and fills its
// content in CallBackWhenShow. Closing with side effects (un-pausing the game, ...) goes
// into BackAction; BtBack, which the background and the close button call, runs it only
// while the popup is fully open, so a tap during the opening cannot run the side effects
// while the close itself is dropped.

#include <vector>

#include "engine/game_object.h"

namespace engine {
class Button;
class Canvas;
class CanvasGroup;
class Image;
}  // namespace engine

class POPUP : public engine::Component {
public:
    static constexpr float _bgrBlackAlpha = 0.95f;  ///< final opacity of the background
    static constexpr float kOpenFadeSeconds = 0.5f;
    static constexpr float kOpenGrowSeconds = 0.3f;
    static constexpr float kCloseShrinkSeconds = 0.3f;
    static constexpr float kCloseFadeSeconds = 0.6f;
    static constexpr float kClosedScale = 0.5f;  ///< the box's scale while hidden

    /// The parts of a popup tree, found by child order; Find throws scene::SceneFileError
    /// naming the file and the element that is missing.
    struct Parts {
        engine::Canvas* canvas = nullptr;
        engine::Image* imgBgrBlack = nullptr;
        engine::GameObject* box = nullptr;
        engine::CanvasGroup* boxGroup = nullptr;
        engine::Button* btClosed = nullptr;
        /// `closeChild`: which child of the box is the close button (child 0 unless the
        /// popup's layout says otherwise).
        static Parts Find(engine::GameObject& root, int closeChild = 0);
    };

    /// True from the start of an opening until the end of the closing animation.
    bool act() const { return act_; }
    /// Open and at rest: the opening animation has finished and no closing has begun.
    bool IsFullyOpen() const { return _isOpen && _isClosed && !_lock; }
    bool isOpen() const { return _isOpen; }
    /// The popup's canvas (its sort order is set at every opening).
    engine::Canvas& canvas() const { return *_canvas; }

    /// The back action of the background and the close button: runs BackAction while the
    /// popup is fully open, and nothing otherwise.
    void BtBack();
    /// Closes the popup from outside, without its back action: at once when it is open,
    /// as soon as its opening has finished when it is opening, not at all when it is
    /// closed or already closing.
    void Hide();

    /// Popups from the start of their opening to the end of their closing, lowest first.
    static const std::vector<POPUP*>& OpenPopups();
    static void ResetStatics();

    /// The creation step: finds the parts, wires the background and the close button to
    /// BtBack and hides the popup. Subclasses set their `ins` and then call it.
    void Awake() override;
    void OnDestroy() override;

protected:
    /// Fills the content, before anything shows.
    virtual void CallBackWhenShow() {}
    /// Runs when the closing animation has finished.
    virtual void CallBackWhenHiden() {}
    /// The child of the box that holds the close button (a popup whose layout puts it
    /// elsewhere declares a static constexpr kCloseButtonChild and returns it here).
    virtual int CloseButtonChild() const { return 0; }
    /// What backing out of the popup does; BtBack calls it only while the popup is fully
    /// open. The base closes the popup and plays the button sound.
    virtual void BackAction();

    /// Opens or closes with the animations (requests in the wrong state are dropped).
    void SetShow(bool isShow);
    /// Shows or hides the background and the box at once, the box transparent and at
    /// half size; the box takes the pointer only when shown.
    void SetOnOff(bool isShow);

    engine::Image* _imgBgrBlack = nullptr;  ///< child 0
    engine::GameObject* _box = nullptr;     ///< child 1
    engine::Button* _btClosed = nullptr;    ///< the box's child 0
    bool _lock = false;      ///< an animation runs; requests are dropped
    bool _isClosed = false;  ///< the opening has finished, so the popup may close
    bool _isOpen = false;    ///< opening or open
    bool _hideWhenOpen = false;  ///< Hide was asked during the opening

private:
    void TakeSortOrder();
    void Opened();
    void Closed();
    void LeaveStack();

    bool act_ = false;
    engine::Canvas* _canvas = nullptr;
    engine::CanvasGroup* _boxGroup = nullptr;
};

/// Checks the tree of a popup (throws scene::SceneFileError naming the file and the
/// element when a part is missing) and attaches the popup T to it; T's creation step runs
/// at once. A popup with parts of its own checks them in a static FindOwnParts(root).
template <class T>
T& AttachPopup(engine::GameObject& root) {
    if constexpr (requires { T::kCloseButtonChild; }) POPUP::Parts::Find(root, T::kCloseButtonChild);
    else POPUP::Parts::Find(root);
    if constexpr (requires { T::FindOwnParts(root); }) T::FindOwnParts(root);
    return *root.AddComponent<T>();
}
