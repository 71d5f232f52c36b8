/*
 * Runs the common life of a popup: opening and closing animations, input, stacking order and the
 * scroll lock. SetShow starts an animation and its last callback, Opened or Closed, settles the
 * state; _lock is true in between and turns further requests away. Back presses go through BtBack
 * to the overridable BackAction, while code that must not lose a close request calls Hide. Popups
 * that are up share one stack, which TakeSortOrder and LeaveStack keep in drawing order.
 */
#include "ui/popups/popup.h"

#include <algorithm>
#include <string>

#include "core/m_ctr.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/graphic.h"
#include "util/f_script.h"
#include "scene/scene_file.h"
#include "ui/battle/audio_ctr.h"
#include "ui/feedback/screen_scroll_ctr.h"

namespace {

/// Popups from the start of their opening to the end of their closing, in the order of
/// their sort orders (the one drawn on top last).
std::vector<POPUP*>& Stack() {
    static std::vector<POPUP*> stack;
    return stack;
}

}  // namespace

POPUP::Parts POPUP::Parts::Find(engine::GameObject& root, int closeChild) {
    Parts p;
    p.canvas = &scene::RequireComponent<engine::Canvas>(root, "canvas of its own (for the popup's sort order)");
    engine::GameObject& bgr = scene::RequireChild(root, 0);
    p.imgBgrBlack = &scene::RequireComponent<engine::Image>(bgr, "image (the popup's black background, child 0)");
    // Not kept in Parts, but Awake uses this component without a null test, so it must be proven
    // here.
    scene::RequireComponent<engine::EventTrigger>(bgr, "event trigger (touching the background backs out)");
    p.box = &scene::RequireChild(root, 1);
    p.boxGroup = &scene::RequireComponent<engine::CanvasGroup>(*p.box, "canvas group (the popup's box, child 1)");
    const std::string what = "button (the popup's close button, child " + std::to_string(closeChild) + " of the box)";
    p.btClosed = &scene::RequireComponent<engine::Button>(scene::RequireChild(*p.box, closeChild), what.c_str());
    return p;
}

const std::vector<POPUP*>& POPUP::OpenPopups() { return Stack(); }

// Only forgets the pointers; the stack does not own the popups.
void POPUP::ResetStatics() { Stack().clear(); }

void POPUP::Awake() {
    const Parts p = Parts::Find(gameObject(), CloseButtonChild());
    _canvas = p.canvas;
    _imgBgrBlack = p.imgBgrBlack;
    _box = p.box;
    _boxGroup = p.boxGroup;
    _btClosed = p.btClosed;
    _imgBgrBlack->gameObject().GetComponent<engine::EventTrigger>()->AddEntry(
        FScript::AddEvent([this] { BtBack(); }, engine::EventTriggerType::PointerDown));
    _btClosed->onClick.Add([this] { BtBack(); });
    // Starts hidden and without input, whatever state the scene file left the box in.
    SetOnOff(false);
}

// Derived popups call this last, after giving up their own hooks.
void POPUP::OnDestroy() {
    // Its animations die with its objects. A popup that goes away half-way gives its place and its scroll lock back.
    if (act_) {
        LeaveStack();
        ScreenScrollCtr::SetLockScroll(false);
        act_ = false;
    }
}

void POPUP::BtBack() {
    if (!IsFullyOpen()) return;
    BackAction();
}

// Covers each stage. A closed popup ignores it, one still opening remembers it for Opened, one
// standing open closes now, and one already closing is turned away by _lock in SetShow.
void POPUP::Hide() {
    if (!_isOpen) return;
    if (!_isClosed) {
        _hideWhenOpen = true;
        return;
    }
    SetShow(false);
}

void POPUP::BackAction() {
    SetShow(false);
    AudioCtr::PlaySoundButton(SOUND_BUTTON_TYPE::Normal);
}

void POPUP::SetOnOff(bool isShow) {
    // Set for showing as well as hiding, so an opening always grows and fades in from the same
    // closed look.
    _boxGroup->alpha = 0.0f;
    _box->transform().SetLocalScale({kClosedScale, kClosedScale, kClosedScale});
    _imgBgrBlack->gameObject().SetActive(isShow);
    _box->SetActive(isShow);
    _boxGroup->interactable = isShow;
    _boxGroup->blocksRaycasts = isShow;
}

void POPUP::SetShow(bool isShow) {
    engine::GameObject& bgr = _imgBgrBlack->gameObject();
    if (isShow) {
        // A request to open is dropped while the popup is open or moving, so it takes one place in
        // the stack at a time.
        if (_lock || _isOpen) return;
        TakeSortOrder();
        SetOnOff(true);
        // The derived popup fills its box here, with the objects already active but before act_,
        // _lock and _isOpen are set.
        CallBackWhenShow();
        act_ = _lock = _isOpen = true;
        engine::Color c = _imgBgrBlack->color;
        c.a = 0.0f;
        _imgBgrBlack->color = c;
        // Removes tweens left on both objects, so an old one cannot pull against the new one or
        // fire its callback late.
        engine::Tween::Kill(_box);
        engine::Tween::Kill(&bgr);
        engine::Tween::Fade(*_boxGroup, 1.0f, kOpenFadeSeconds).SetRealtime();
        engine::Tween::Scale(_box->transform(), 1.0f, kOpenGrowSeconds).SetEase(engine::Ease::OutBack).SetRealtime();
        // The end of the background's fade, not of the box's growth, makes the popup fully open.
        // The tweens run in real time because a popup may pause the game as it opens, as the
        // settings do.
        engine::Tween::Fade(*_imgBgrBlack, _bgrBlackAlpha, kOpenFadeSeconds).SetRealtime().OnComplete([this] {
            Opened();
        });
        ScreenScrollCtr::SetLockScroll(true);
        return;
    }
    // Despite its name, _isClosed is true while the popup stands open: Opened sets it and Closed
    // clears it. A close asked for during an animation is therefore dropped here.
    if (_lock || !_isClosed) return;
    _lock = true;
    // Input stops at the first moment of closing, so a button cannot be pressed while the box
    // shrinks.
    _boxGroup->interactable = false;
    _boxGroup->blocksRaycasts = false;
    engine::Tween::Kill(_box);
    engine::Tween::Kill(&bgr);
    engine::Tween::Scale(_box->transform(), kClosedScale, kCloseShrinkSeconds).SetEase(engine::Ease::InBack).SetRealtime();
    engine::Tween::Fade(*_boxGroup, 0.0f, kCloseFadeSeconds).SetRealtime();
    engine::Tween::Fade(*_imgBgrBlack, 0.0f, kCloseFadeSeconds).SetRealtime().OnComplete([this] { Closed(); });
}

void POPUP::Opened() {
    _lock = false;
    _isClosed = true;
    // The flag is cleared before the close starts, so one Hide closes one opening only.
    if (_hideWhenOpen) {
        _hideWhenOpen = false;
        SetShow(false);
    }
}

void POPUP::Closed() {
    _canvas->sortingOrder = MCtr::kPopupOrderFirst;
    SetOnOff(false);
    _lock = _isClosed = _isOpen = false;
    // Runs after the popup is hidden but before act_ is cleared and its place in the stack is
    // given up.
    CallBackWhenHiden();
    act_ = false;
    LeaveStack();
    ScreenScrollCtr::SetLockScroll(false);
}

void POPUP::TakeSortOrder() {
    std::vector<POPUP*>& stack = Stack();
    int order = MCtr::GetPopupOrder();
    // With two popups up and the first order F, they become F and F+1 and the new one gets F+2.
    // The counter is set to that value too, so later orders continue from there; the cap keeps it
    // within the range.
    if (order == MCtr::kPopupOrderFirst && !stack.empty()) {
        // The orders went round while popups are still up: number those from the bottom
        // of the range again, in their stacking order, and put the new one above them.
        order = MCtr::kPopupOrderFirst;
        for (POPUP* p : stack) p->_canvas->sortingOrder = order++;
        order = std::min(order, MCtr::kPopupOrderLast);
        MCtr::_popupOrder = order;
    }
    _canvas->sortingOrder = order;
    stack.push_back(this);
}

// Removes the popup from wherever it stands, since one below the top may close first. The others
// keep their order, and a popup not in the stack changes nothing.
void POPUP::LeaveStack() {
    std::vector<POPUP*>& stack = Stack();
    stack.erase(std::remove(stack.begin(), stack.end(), this), stack.end());
}
