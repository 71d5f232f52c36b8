// The interface toolkit: pointer routing by the draw-order rule, buttons, event
// triggers, the joystick, layout groups and scroll views.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/graphic.h"
#include "engine/ui/joystick.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "support/engine/test_world.h"

using engine::Button;
using engine::Canvas;
using engine::CanvasGroup;
using engine::EventTrigger;
using engine::EventTriggerType;
using engine::GameObject;
using engine::Image;
using engine::Input;
using engine::RectTransform;
using engine::Vec2;
using testing_support::TestWorld;

namespace {

// Fixture for pointer tests. Its helpers inject a pointer state and then run one frame, so a
// press, a move and a release arrive in separate frames. Injecting two states without a frame
// between them is a different test.
class UiTest : public TestWorld {
protected:
    void SetUp() override {
        // The base class prepares the world first; the event system is installed on top of it.
        // Tests that call ResetAll halfway install it again for the same reason.
        TestWorld::SetUp();
        Canvas::SetScreenSize({1080, 1920});  // canvas units are screen pixels
        engine::EventSystem::Install();
    }

    static GameObject* MakeCanvas(const std::string& name, int order, GameObject* parent = nullptr) {
        // With a parent the canvas is nested in the tree but still gets a sorting order of its
        // own.
        GameObject* o = GameObject::Create(name, parent);
        o->AddComponent<Canvas>()->sortingOrder = order;
        return o;
    }
    /// An element whose lower-left corner is at (x, y) of its parent, with an image.
    static GameObject* Element(GameObject* parent, const std::string& name, engine::Rect r, bool image = true) {
        GameObject* o = GameObject::Create(name, parent);
        auto* rt = o->AddComponent<RectTransform>();
        // With both anchors and the pivot in the lower-left corner, anchoredPosition is that
        // corner and sizeDelta the full size. Changing the pivot later, as the scaling test does,
        // also changes what anchoredPosition means.
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->pivot = {0, 0};
        rt->anchoredPosition = {r.x, r.y};
        rt->sizeDelta = {r.w, r.h};
        if (image) o->AddComponent<Image>();
        return o;
    }
    /// A button that appends its name to `clicks` when clicked.
    Button* MakeButton(GameObject* parent, const std::string& name, engine::Rect r) {
        Button* b = Element(parent, name, r)->AddComponent<Button>();
        // The name is captured by copy because the parameter is a reference that may not outlive
        // this call, while the click comes later. The fixture is captured by pointer, so clicks
        // must outlive the button.
        b->onClick.Add([this, name] { clicks.push_back(name); });
        return b;
    }
    static void Down(Vec2 p, int id = 0) {
        Input::InjectPointer(id, p, true);
        Frames(1);
    }
    static void Up(Vec2 p, int id = 0) {
        Input::InjectPointer(id, p, false);
        Frames(1);
    }
    static void Tap(Vec2 p) {
        Down(p);
        Up(p);
    }
    /// Drags pointer 0 from `a` to `b` in `steps` frames and lets go.
    static void Drag(Vec2 a, Vec2 b, int steps = 5) {
        // The press takes a frame, then each step covers an equal share: from y = 300 to 100 in 5
        // steps is 40 a frame. The last step already stands on b, so the release adds no movement.
        // Fewer steps over the same way make a faster drag, which matters for inertia.
        Down(a);
        for (int i = 1; i <= steps; ++i) {
            Input::InjectPointer(0, a + (b - a) * (static_cast<float>(i) / steps), true);
            Frames(1);
        }
        Up(b);
    }

    // Names in the order of the clicks. Nothing here empties it, so loops over several cases clear
    // it themselves.
    std::vector<std::string> clicks;
};

}  // namespace

// ---- routing ------------------------------------------------------------------------------

TEST_F(UiTest, PointerReachesOnlyTheTopmostElement) {
    // The higher canvas is created first: the sorting order decides, not creation.
    GameObject* over = MakeCanvas("over", 10);
    GameObject* main = MakeCanvas("main", 0);
    MakeButton(main, "a", {0, 0, 400, 400});
    MakeButton(main, "b", {200, 200, 400, 400});  // later sibling, drawn over a
    MakeButton(over, "c", {500, 500, 200, 200});
    // A child canvas would normally be drawn after its parent's elements; the order of -5 has to
    // outweigh that.
    GameObject* under = MakeCanvas("nested-under", -5, main);  // below its parent's elements
    MakeButton(under, "d", {100, 100, 100, 100});
    MakeButton(under, "d2", {520, 520, 100, 100});
    GameObject* above = MakeCanvas("nested-above", 20, main);  // above everything
    MakeButton(above, "e", {0, 0, 100, 100});

    struct Case {
        Vec2 point;
        const char* expected;  ///< nullptr: nothing clicks
    };
    // Overlaps decide these cases. (50, 50) lies in a and e, and e's canvas has order 20. (150,
    // 150) lies in a and d, and d is on the canvas of order -5. (300, 300) lies in a and b, where
    // the later sibling wins. (550, 550) lies in b, c and d2, and c wins with order 10. Nothing
    // covers (1000, 1000).
    const Case cases[] = {
        {{50, 50}, "e"}, {{150, 150}, "a"}, {{300, 300}, "b"}, {{550, 550}, "c"}, {{1000, 1000}, nullptr},
    };
    for (const Case& c : cases) {
        clicks.clear();
        Tap(c.point);
        // Comparing the whole list, not just searching it, also proves that no element underneath
        // clicked along.
        if (c.expected) EXPECT_EQ(clicks, std::vector<std::string>{c.expected}) << c.point.x << "," << c.point.y;
        else EXPECT_TRUE(clicks.empty()) << c.point.x << "," << c.point.y;
    }
}

TEST_F(UiTest, FullScreenBackgroundBlocksWhatLiesUnderIt) {
    GameObject* main = MakeCanvas("main", 0);
    MakeButton(main, "under", {100, 100, 300, 300});
    GameObject* popup = MakeCanvas("popup", 5110);
    GameObject* bg = Element(popup, "bg", {0, 0, 1080, 1920});
    bg->GetComponent<Image>()->color = engine::Color::Clear();  // invisible still blocks
    int backs = 0;
    bg->AddComponent<EventTrigger>()->AddEntry(EventTriggerType::PointerDown, [&] { ++backs; });

    // The point lies inside both the background and the button below it. The press must reach the
    // trigger on bg and stop there.
    Tap({200, 200});
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(backs, 1);
    // Asked after the tap has ended, so the answer still has to hold for the released pointer. The
    // fully transparent background counts as interface.
    EXPECT_TRUE(engine::EventSystem::IsPointerOverUi(0));

    // An inactive canvas must stop blocking at once: the same tap now reaches the button, and
    // backs stays at 1.
    popup->SetActive(false);
    Tap({200, 200});
    EXPECT_EQ(clicks, std::vector<std::string>{"under"});
    EXPECT_EQ(backs, 1);
}

TEST_F(UiTest, CanvasGroupDecidesWhetherItsSubtreeTakesOrPassesThePointer) {
    struct Case {
        bool interactable, blocks;
        std::vector<std::string> expected;
    };
    // Blocking decides first. Without it the pointer passes through to the lower button even when
    // the group is interactable, as the last row shows. With it, interactable settles whether the
    // inner button reacts or the tap is lost.
    const Case cases[] = {
        {true, true, {"inside"}},
        {false, true, {}},  // drawn over the lower button, so it swallows the tap
        {false, false, {"below"}},
        {true, false, {"below"}},
    };
    for (const Case& c : cases) {
        // Without the reset the canvases of earlier cases would remain and take taps. The click
        // list belongs to the fixture, not to the world, so it is emptied separately.
        testing_support::ResetAll();
        engine::EventSystem::Install();
        clicks.clear();
        GameObject* low = MakeCanvas("low", 0);
        MakeButton(low, "below", {0, 0, 500, 500});
        GameObject* high = MakeCanvas("high", 1);
        GameObject* box = Element(high, "box", {0, 0, 500, 500}, false);
        auto* group = box->AddComponent<CanvasGroup>();
        group->interactable = c.interactable;
        group->blocksRaycasts = c.blocks;
        GameObject* row = Element(box, "row", {0, 0, 500, 500}, false);  // the group reaches grandchildren
        Button* inside = MakeButton(row, "inside", {0, 0, 500, 500});
        int downs = 0;
        // The trigger sits on the same object as the button and must obey the group as well: in
        // the blocking but not interactable case it gets no press either.
        inside->gameObject().AddComponent<EventTrigger>()->AddEntry(EventTriggerType::PointerDown, [&] { ++downs; });
        Tap({250, 250});
        EXPECT_EQ(clicks, c.expected) << c.interactable << c.blocks;
        EXPECT_EQ(downs, c.expected == std::vector<std::string>{"inside"} ? 1 : 0);
    }
}

TEST_F(UiTest, RectMaskClipsHitsOfItsSubtree) {
    GameObject* canvas = MakeCanvas("main", 0);
    GameObject* view = Element(canvas, "view", {0, 0, 400, 400});
    // The view's own image is taken out of hit testing, so the mask alone can explain a missed
    // tap.
    view->GetComponent<Image>()->raycastTarget = false;
    view->AddComponent<engine::RectMask>();
    MakeButton(view, "row", {0, 300, 400, 300});  // half of it sticks out above the view
    // The row covers y 300 to 600 and the view ends at 400. A tap at 350 hits the visible half;
    // one at 500 is inside the row but clipped, so one click is expected in all.
    Tap({100, 350});
    Tap({100, 500});
    EXPECT_EQ(clicks, std::vector<std::string>{"row"});
}

TEST_F(UiTest, ScaledElementsAreHitWhereTheyAreDrawn) {
    GameObject* canvas = MakeCanvas("main", 0);
    Button* b = MakeButton(canvas, "b", {100, 100, 200, 200});
    // Moving the pivot to the middle makes the button shrink around (200, 200). With the corner
    // pivot it would cover 100 to 200, and the tap at (120, 120) would hit.
    b->gameObject().GetComponent<RectTransform>()->pivot = {0.5f, 0.5f};
    b->gameObject().GetComponent<RectTransform>()->anchoredPosition = {200, 200};  // centre of the rectangle
    b->transform().SetLocalScale({0.5f, 0.5f, 1});                    // drawn 150..250
    // This point is within the unscaled rectangle of 100 to 300 but outside the drawn one, so a
    // hit test that ignores the scale clicks here.
    Tap({120, 120});
    EXPECT_TRUE(clicks.empty());
    Tap({240, 240});
    EXPECT_EQ(clicks, std::vector<std::string>{"b"});
}

TEST_F(UiTest, PointerIsMappedFromScreenPixelsToCanvasUnits) {
    Canvas::SetScreenSize({540, 960});  // half the reference: one pixel is two canvas units
    GameObject* canvas = MakeCanvas("main", 0);
    MakeButton(canvas, "b", {200, 200, 100, 100});
    // Pixel 120 is canvas unit 240, inside the button's 200 to 300. Pixel 240 becomes 480 and
    // misses, though it would hit if pixels were taken for units.
    Tap({120, 120});
    EXPECT_EQ(clicks, std::vector<std::string>{"b"});
    Tap({240, 240});
    EXPECT_EQ(clicks.size(), 1u);
}

// ---- buttons ------------------------------------------------------------------------------

TEST_F(UiTest, ButtonClicksOnlyOnDownAndUpOverIt) {
    struct Case {
        const char* name;
        Vec2 down, up;
        bool interactable;
        bool clicks;
    };
    // The first two points lie in the middle region of one button each; the third is over no
    // element.
    const Vec2 on{150, 150}, other{650, 150}, off{1000, 1000};
    const Case cases[] = {
        {"down and up on it", on, on, true, true},
        {"released elsewhere", on, off, true, false},
        {"released on another button", on, other, true, false},
        {"pressed elsewhere, released on it", off, on, true, false},
        {"pressed on another button, released on it", other, on, true, false},
        {"not interactable", on, on, false, false},
    };
    for (const Case& c : cases) {
        testing_support::ResetAll();
        engine::EventSystem::Install();
        clicks.clear();
        GameObject* canvas = MakeCanvas("main", 0);
        MakeButton(canvas, "it", {100, 100, 300, 300})->interactable = c.interactable;
        MakeButton(canvas, "other", {600, 100, 300, 300});
        Down(c.down);
        // The finger moves to the release point while still down and gets a frame there, so the
        // release happens where the pointer already is, as with a real slide.
        Input::InjectPointer(0, c.up, true);
        Frames(1);
        Up(c.up);
        // Only the button under test is looked up, since the rows do not say what the other one
        // should do.
        bool clicked = std::find(clicks.begin(), clicks.end(), "it") != clicks.end();
        EXPECT_EQ(clicked, c.clicks) << c.name;
    }
}

TEST_F(UiTest, ButtonIsTintedWhilePressedAndOverIt) {
    GameObject* canvas = MakeCanvas("main", 0);
    Button* b = MakeButton(canvas, "b", {100, 100, 300, 300});
    auto* image = b->gameObject().GetComponent<Image>();
    image->color = engine::Color{1, 0, 0, 1};
    Down({150, 150});
    EXPECT_EQ(image->tint, b->pressedColor);
    // The pointer stays down, so the press still belongs to the button; just the tint follows
    // whether the pointer is over it. That is why sliding back and releasing still clicks.
    Input::InjectPointer(0, {900, 900}, true);  // slides off
    Frames(1);
    EXPECT_EQ(image->tint, b->normalColor);
    Input::InjectPointer(0, {200, 200}, true);  // and back on: still the same press
    Frames(1);
    EXPECT_EQ(image->tint, b->pressedColor);
    Up({200, 200});
    EXPECT_EQ(clicks, std::vector<std::string>{"b"});
    EXPECT_EQ(image->tint, b->normalColor);
    // The button writes its state to tint and leaves color alone, so a red image is still red
    // after a press, a slide and a release.
    EXPECT_EQ(image->color, (engine::Color{1, 0, 0, 1})) << "the game's colour is kept";
    b->interactable = false;
    // The flag is a plain field, so the new tint is checked after a frame has let the button
    // notice it.
    Frames(1);
    EXPECT_EQ(image->tint, b->disabledColor);
}

TEST_F(UiTest, ButtonSwitchedOffDuringThePressDoesNotClick) {
    GameObject* canvas = MakeCanvas("main", 0);
    Button* b = MakeButton(canvas, "b", {100, 100, 300, 300});
    Down({150, 150});
    // Press and release both land on the button, which is active at both moments. The frame spent
    // inactive has to cancel the press, or the release would click.
    b->gameObject().SetActive(false);
    Frames(1);
    b->gameObject().SetActive(true);
    Up({150, 150});
    EXPECT_TRUE(clicks.empty());
}

namespace {

/// Switches its button on at the press and off at the release, as a press-and-hold
/// control does so that the button's own click never fires.
struct HoldLike : engine::Component, engine::IPointerDownHandler, engine::IPointerUpHandler {
    // Must be set before the first press, because both handlers use it without a check.
    Button* button = nullptr;
    void OnPointerDown(engine::PointerEventData&) override { button->interactable = true; }
    void OnPointerUp(engine::PointerEventData&) override { button->interactable = false; }
};

}  // namespace

TEST_F(UiTest, ReleaseReachesEveryHandlerBeforeTheClick) {
    GameObject* canvas = MakeCanvas("main", 0);
    Button* b = MakeButton(canvas, "b", {100, 100, 300, 300});
    // The button starts switched off, so the press has to reach the other handler on the object
    // regardless. That handler switches it on, and the release handler switches it off again. If
    // the click were decided before the release handlers ran, it would find the button on and
    // fire.
    b->interactable = false;
    b->gameObject().AddComponent<HoldLike>()->button = b;
    Down({150, 150});
    EXPECT_TRUE(b->interactable);
    Up({150, 150});
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(b->interactable);
}

TEST_F(UiTest, TwoFingersPressTwoButtonsAtOnce) {
    GameObject* canvas = MakeCanvas("main", 0);
    MakeButton(canvas, "left", {0, 0, 300, 300});
    MakeButton(canvas, "right", {600, 0, 300, 300});
    Down({100, 100}, 0);
    // The second finger comes down while the first is still held, so each pointer id needs its own
    // pressed button. Finger 1 lifts first, which puts right before left in the list.
    Down({700, 100}, 1);
    Up({700, 100}, 1);
    Up({100, 100}, 0);
    EXPECT_EQ(clicks, (std::vector<std::string>{"right", "left"}));
}

// ---- event triggers -------------------------------------------------------------------------

TEST_F(UiTest, EventTriggerEntriesCanBeAddedRemovedAndClearedEvenWhileRunning) {
    GameObject* canvas = MakeCanvas("main", 0);
    auto* trigger = Element(canvas, "t", {0, 0, 200, 200})->AddComponent<EventTrigger>();
    std::vector<std::string> log;
    // Made without a trigger and added below, so that the first entry can name it for removal.
    auto second = EventTrigger::MakeEntry(EventTriggerType::PointerDown, [&] { log.push_back("second"); });
    // The first entry takes itself and the second away, as a tutorial step does.
    std::shared_ptr<EventTrigger::Entry> first;
    // The lambda captures first by reference: it is still empty here and gets its value when
    // AddEntry returns, before any tap. That outer pointer also keeps the entry alive while its
    // own callback removes it.
    first = trigger->AddEntry(EventTriggerType::PointerDown, [&] {
        log.push_back("first");
        trigger->RemoveEntry(first);
        trigger->RemoveEntry(second);
    });
    trigger->AddEntry(second);
    trigger->AddEntry(EventTriggerType::PointerUp, [&] { log.push_back("up"); });
    Tap({50, 50});
    // The second entry is gone before its turn in the same press, so it must be skipped even
    // though the pass over the entries had already begun. The release still finds its entry.
    EXPECT_EQ(log, (std::vector<std::string>{"first", "up"}));
    EXPECT_EQ(trigger->triggers.size(), 1u);
    EXPECT_FALSE(trigger->RemoveEntry(second));

    trigger->ClearEntries();
    log.clear();
    Tap({50, 50});
    EXPECT_TRUE(log.empty());
}

// ---- joystick -------------------------------------------------------------------------------

namespace {

struct JoystickRig {
    engine::Joystick* stick;
    RectTransform* base;
    RectTransform* handle;
};

}  // namespace

class JoystickTest : public UiTest {
protected:
    /// A 600 x 600 touch area at the lower left with a 200-wide base at its middle.
    JoystickRig MakeJoystick(engine::JoystickMode mode = engine::JoystickMode::Fixed) {
        GameObject* canvas = MakeCanvas("hud", 0);
        GameObject* area = Element(canvas, "joystick", {0, 0, 600, 600});
        GameObject* base = Element(area, "base", {200, 200, 200, 200});
        // The handle hangs from the base with default anchors, so an anchoredPosition of zero is
        // the centre of the base and reads as the offset from rest.
        GameObject* handle = GameObject::Create("handle", base);
        auto* hrt = handle->AddComponent<RectTransform>();
        hrt->sizeDelta = {80, 80};
        // The handle is drawn over the base and would otherwise be what the pointer hits.
        handle->AddComponent<Image>()->raycastTarget = false;
        auto* stick = area->AddComponent<engine::Joystick>();
        stick->base = base->GetComponent<RectTransform>();
        stick->handle = hrt;
        stick->mode = mode;
        Frames(1);
        return {stick, stick->base, hrt};
    }
};

TEST_F(JoystickTest, DragSteersAndTheHandleIsClampedToTheBaseRadius) {
    // The base spans 200 to 400, so its centre is (300, 300) and its radius 100. Values below are
    // the finger's offset divided by 100: 3 units give 0.03 and 50 give 0.5.
    JoystickRig j = MakeJoystick();
    Down({300, 300});  // the centre
    EXPECT_EQ(j.stick->Value(), (Vec2{}));
    Input::InjectPointer(0, {303, 300}, true);  // below any drag threshold
    Frames(1);
    EXPECT_NEAR(j.stick->Horizontal(), 0.03f, 1e-4f);
    Input::InjectPointer(0, {350, 300}, true);
    Frames(1);
    EXPECT_NEAR(j.stick->Horizontal(), 0.5f, 1e-4f);
    EXPECT_NEAR(j.handle->anchoredPosition.x, 50.0f, 1e-3f);
    // 600 above the centre would be a value of 6; both value and handle are cut to the rim, at 1
    // and 100. The drag goes on outside the touch area because the press began inside it.
    Input::InjectPointer(0, {300, 900}, true);  // far beyond the rim, even outside the area
    Frames(1);
    EXPECT_NEAR(j.stick->Vertical(), 1.0f, 1e-5f);
    EXPECT_NEAR(j.stick->Horizontal(), 0.0f, 1e-5f);
    EXPECT_NEAR(j.handle->anchoredPosition.y, 100.0f, 1e-3f);
    Up({300, 900});
    EXPECT_EQ(j.stick->Value(), (Vec2{}));
    EXPECT_EQ(j.handle->anchoredPosition, (Vec2{}));
}

TEST_F(JoystickTest, FloatingBaseComesUnderTheFingerAndGoesBackAtRelease) {
    JoystickRig j = MakeJoystick(engine::JoystickMode::Floating);
    // Saved before the press, because the floating base moves and has to return to exactly this
    // spot.
    Vec2 rest = j.base->anchoredPosition;
    // The base centres itself under the finger, so the press alone gives no steering. Moving down
    // by 50 from there gives -50 / 100 = -0.5.
    Down({100, 500});
    EXPECT_EQ(j.stick->Value(), (Vec2{}));
    engine::Rect r = j.base->CanvasRect();
    EXPECT_FLOAT_EQ(r.x + r.w / 2, 100.0f);
    EXPECT_FLOAT_EQ(r.y + r.h / 2, 500.0f);
    Input::InjectPointer(0, {100, 450}, true);
    Frames(1);
    EXPECT_NEAR(j.stick->Vertical(), -0.5f, 1e-4f);
    Up({100, 450});
    EXPECT_EQ(j.base->anchoredPosition, rest);
}

TEST_F(JoystickTest, LockedJoystickRecentresAndIgnoresEverySource) {
    JoystickRig j = MakeJoystick();
    int presses = 0;
    j.stick->onPointerDown.Add([&] { ++presses; });
    Down({300, 300});
    Input::InjectPointer(0, {380, 300}, true);
    Input::InjectKey(SDL_SCANCODE_W, true);
    Frames(1);
    EXPECT_EQ(presses, 1);
    // An assertion that stops the test: if the stick were at rest already, the checks after the
    // lock would pass without proving anything.
    ASSERT_GT(j.stick->Value().Magnitude(), 0.5f);

    j.stick->SetLock(true);
    EXPECT_TRUE(j.stick->IsLocked());
    // The value is zero as soon as the lock is set; the handle is looked at after a frame has run.
    EXPECT_EQ(j.stick->Value(), (Vec2{}));
    Frames(1);
    EXPECT_EQ(j.handle->anchoredPosition, (Vec2{}));
    Input::InjectPointer(0, {300, 380}, true);
    Frames(1);
    EXPECT_EQ(j.stick->Value(), (Vec2{})) << "the old drag and the held key are ignored";
    // Lifting and pressing again tries a fresh press as well as the old drag. Presses stays at 1,
    // so the lock also silences the event.
    Up({300, 380});
    Down({350, 300});
    EXPECT_EQ(presses, 1) << "a locked joystick does not report presses";
    Up({350, 300});

    // The finger is up by now and W has been held since before the lock, so the key alone accounts
    // for the full 1 upwards.
    j.stick->SetLock(false);
    Frames(1);
    EXPECT_NEAR(j.stick->Vertical(), 1.0f, 1e-5f) << "the key still held steers again";
    Input::InjectKey(SDL_SCANCODE_W, false);
    Frames(1);
    EXPECT_EQ(j.stick->Value(), (Vec2{}));
}

TEST_F(JoystickTest, KeyboardSteersWithDiagonalsAsFastAsStraightLines) {
    JoystickRig j = MakeJoystick();
    // One over the square root of two. Two keys at right angles add up to (1, 1), which is longer
    // than 1 and is shortened to (d, d).
    const float d = 0.70710678f;
    struct Case {
        std::vector<SDL_Scancode> keys;
        Vec2 expected;
    };
    const Case cases[] = {
        {{SDL_SCANCODE_W}, {0, 1}},
        {{SDL_SCANCODE_LEFT}, {-1, 0}},
        {{SDL_SCANCODE_W, SDL_SCANCODE_D}, {d, d}},
        {{SDL_SCANCODE_DOWN, SDL_SCANCODE_A}, {-d, -d}},
        {{SDL_SCANCODE_UP, SDL_SCANCODE_D}, {d, d}},  // arrows and letters mix
        {{SDL_SCANCODE_A, SDL_SCANCODE_D}, {0, 0}},   // opposite keys cancel
        {{SDL_SCANCODE_A, SDL_SCANCODE_D, SDL_SCANCODE_S}, {0, -1}},
    };
    for (const Case& c : cases) {
        for (SDL_Scancode k : c.keys) Input::InjectKey(k, true);
        Frames(1);
        Vec2 v = j.stick->Value();
        EXPECT_NEAR(v.x, c.expected.x, 1e-5f) << c.keys.size();
        EXPECT_NEAR(v.y, c.expected.y, 1e-5f) << c.keys.size();
        // The keys are let go and a frame passes, so that no key carries over into the next case.
        for (SDL_Scancode k : c.keys) Input::InjectKey(k, false);
        Frames(1);
    }
}

TEST_F(JoystickTest, StrongestSourceWinsAndResetDropsTheDrag) {
    JoystickRig j = MakeJoystick();
    Input::InjectGamepadAdded(1);
    // The gamepad pushes left at full strength and the finger right by 30 / 100 = 0.3. The
    // stronger input is taken as it is: adding the two would give -0.7.
    Input::InjectGamepadAxis(1, SDL_CONTROLLER_AXIS_LEFTX, -1.0f);
    Down({300, 300});
    Input::InjectPointer(0, {330, 300}, true);  // a small push right
    Frames(1);
    EXPECT_NEAR(j.stick->Horizontal(), -1.0f, 1e-5f) << "the stick pushed all the way wins";
    // Once the gamepad rests, the drag that was held all along takes over without a new press.
    Input::InjectGamepadAxis(1, SDL_CONTROLLER_AXIS_LEFTX, 0.0f);
    Frames(1);
    EXPECT_NEAR(j.stick->Horizontal(), 0.3f, 1e-4f);

    j.stick->ResetToRest();
    EXPECT_EQ(j.stick->Value(), (Vec2{}));
    // The finger is still down and moves to an offset of 90. A drag that survived the reset would
    // show 0.9.
    Input::InjectPointer(0, {390, 300}, true);
    Frames(1);
    EXPECT_EQ(j.stick->Value(), (Vec2{})) << "the finger must press again after a reset";
    Up({390, 300});
}

// ---- layouts --------------------------------------------------------------------------------

namespace {

/// Lower-left corner and size of an element in canvas units.
engine::Rect Place(GameObject* o) { return o->GetComponent<RectTransform>()->CanvasRect(); }

}  // namespace

TEST_F(UiTest, VerticalLayoutStacksActiveChildrenFromTheTopWithPaddingAndSpacing) {
    GameObject* canvas = MakeCanvas("main", 0);
    GameObject* list = Element(canvas, "list", {0, 0, 500, 1000}, false);
    auto* group = list->AddComponent<engine::VerticalLayoutGroup>();
    // In the order left, right, top, bottom, as the expected places bear out. That takes 30 from
    // the width and 70 from the height.
    group->padding = {10, 20, 30, 40};
    group->spacing = 5;
    group->childControlWidth = false;
    group->childControlHeight = false;
    GameObject* a = Element(list, "a", {0, 0, 100, 100});
    GameObject* hidden = Element(list, "hidden", {0, 0, 100, 100});
    // An inactive child must take neither a row nor spacing; otherwise b would sit 105 lower.
    hidden->SetActive(false);
    GameObject* b = Element(list, "b", {0, 0, 200, 50});

    // The expected places count y from the bottom. UpperLeft: a is at 1000 - 30 - 100 = 870 and b
    // at 870 - 5 - 50 = 815. MiddleCenter: the rows need 155 of 930, leaving 387.5 above them, so
    // a is at 970 - 387.5 - 100 = 482.5; its x is 10 + (470 - 100) / 2 = 195. LowerRight: b rests
    // on the bottom padding at 40 and a at 40 + 50 + 5 = 95.
    struct Case {
        engine::ChildAlignment alignment;
        engine::Rect a, b;
    };
    // Rows take 100 + 5 + 50; the room inside the padding is 470 x 930.
    const Case cases[] = {
        {engine::ChildAlignment::UpperLeft, {10, 870, 100, 100}, {10, 815, 200, 50}},
        {engine::ChildAlignment::MiddleCenter, {195, 482.5f, 100, 100}, {145, 427.5f, 200, 50}},
        {engine::ChildAlignment::LowerRight, {380, 95, 100, 100}, {280, 40, 200, 50}},
    };
    for (const Case& c : cases) {
        // The alignment changes on a group already laid out, so the next frame has to move the
        // children again.
        group->childAlignment = c.alignment;
        Frames(1);
        EXPECT_EQ(Place(a), c.a) << static_cast<int>(c.alignment);
        EXPECT_EQ(Place(b), c.b) << static_cast<int>(c.alignment);
    }
}

TEST_F(UiTest, HorizontalLayoutControlsChildSizesAndSharesTheRest) {
    GameObject* canvas = MakeCanvas("main", 0);
    GameObject* bar = Element(canvas, "bar", {0, 0, 1000, 200}, false);
    auto* group = bar->AddComponent<engine::HorizontalLayoutGroup>();
    group->padding = {0, 0, 10, 10};
    group->spacing = 100;
    group->childForceExpandHeight = true;
    GameObject* a = Element(bar, "a", {0, 0, 100, 50});
    GameObject* b = Element(bar, "b", {0, 0, 100, 50});
    b->AddComponent<engine::LayoutElement>()->flexibleSize = {1, -1};
    GameObject* skipped = Element(bar, "skipped", {0, 0, 100, 50});
    // An ignored child stays where it was put and takes no part in the sum: 1000 - 100 for a - one
    // spacing of 100 = 800 for b.
    skipped->AddComponent<engine::LayoutElement>()->ignoreLayout = true;
    Frames(1);
    // a keeps its preferred 100; b takes the 800 left after the spacing; both fill the height.
    EXPECT_EQ(Place(a), (engine::Rect{0, 10, 100, 180}));
    EXPECT_EQ(Place(b), (engine::Rect{200, 10, 800, 180}));
    EXPECT_EQ(Place(skipped), (engine::Rect{0, 0, 100, 50}));

    // Turning control off does not bring back the 100 that b was created with; the 800 set by the
    // last layout is now its own size.
    group->childControlWidth = false;
    group->childControlHeight = false;
    Frames(1);
    EXPECT_EQ(Place(b).w, 800.0f) << "without control a child keeps the size it has";
}

TEST_F(UiTest, ContentSizeFitterGrowsTheContentWithItsRows) {
    GameObject* canvas = MakeCanvas("main", 0);
    GameObject* content = Element(canvas, "content", {0, 0, 400, 10}, false);
    auto* group = content->AddComponent<engine::VerticalLayoutGroup>();
    group->padding = {0, 0, 10, 10};
    group->spacing = 20;
    auto* fitter = content->AddComponent<engine::ContentSizeFitter>();
    fitter->verticalFit = engine::FitMode::PreferredSize;
    for (int i = 0; i < 3; ++i) Element(content, "row", {0, 0, 400, 100});
    Frames(1);
    // Two paddings, three rows and two gaps make 360, although the content was created only 10
    // high.
    EXPECT_FLOAT_EQ(Place(content).h, 10 + 3 * 100 + 2 * 20 + 10);
    content->GetChild(1)->SetActive(false);
    // Rebuilds at once, with no frame in between. The hidden row takes one gap with it, which
    // leaves 240.
    engine::LayoutRebuilder::ForceRebuild(*content);
    EXPECT_FLOAT_EQ(Place(content).h, 10 + 2 * 100 + 20 + 10);
}

// ---- scroll views ---------------------------------------------------------------------------

class ScrollTest : public UiTest {
protected:
    /// A 400 x 400 viewport at (100, 100) over a column of ten 100-high rows.
    engine::ScrollRect* MakeList() {
        GameObject* canvas = MakeCanvas("main", 0);
        GameObject* view = Element(canvas, "view", {100, 100, 400, 400});
        view->AddComponent<engine::RectMask>();
        GameObject* content = GameObject::Create("content", view);
        auto* crt = content->AddComponent<RectTransform>();
        // Anchored along the top edge of the view, the content is as wide as the view when
        // sizeDelta.x is 0. The pivot at its top keeps that edge in place while the fitter makes
        // it grow downwards to 10 x 100 = 1000.
        crt->anchorMin = {0, 1};
        crt->anchorMax = {1, 1};
        crt->pivot = {0.5f, 1};
        crt->sizeDelta = {0, 0};
        content->AddComponent<engine::VerticalLayoutGroup>();
        content->AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::FitMode::PreferredSize;
        for (int i = 0; i < 10; ++i) MakeButton(content, "row" + std::to_string(i), {0, 0, 400, 100});
        auto* scroll = view->AddComponent<engine::ScrollRect>();
        scroll->content = crt;
        scroll->horizontal = false;
        // The rows are placed and the content gets its height in this frame; positions read
        // earlier would be those of an empty list.
        Frames(1);
        return scroll;
    }
    // In canvas units. It is 500 at the start, the top of the view, and grows as the list scrolls
    // on. The content is 600 taller than the view, so it can reach 1100.
    static float ContentTop(engine::ScrollRect* s) {
        engine::Rect r = s->content->CanvasRect();
        return r.y + r.h;
    }
};

TEST_F(ScrollTest, ContentIsClampedToTheViewportAtBothEnds) {
    engine::ScrollRect* s = MakeList();
    // Without coasting the content stops where the finger lets go, which allows exact comparisons.
    s->inertia = false;
    EXPECT_FLOAT_EQ(s->verticalNormalizedPosition(), 1.0f) << "a list starts at its top";
    Drag({300, 300}, {300, 100});  // pulling down past the top
    EXPECT_FLOAT_EQ(ContentTop(s), 500.0f);
    // The normalised position is 1 at the top and 0 at the end. 300 of the 600 available leave it
    // at 0.5.
    Drag({300, 150}, {300, 450});  // up by 300
    EXPECT_FLOAT_EQ(ContentTop(s), 800.0f);
    EXPECT_NEAR(s->verticalNormalizedPosition(), 0.5f, 1e-5f);
    // 900 more is asked for while 300 remain, so the excess has to be cut off.
    for (int i = 0; i < 3; ++i) Drag({300, 150}, {300, 450});
    EXPECT_FLOAT_EQ(ContentTop(s), 1100.0f) << "the last row stops at the bottom of the view";
    EXPECT_FLOAT_EQ(s->verticalNormalizedPosition(), 0.0f);
}

TEST_F(ScrollTest, SidewaysListScrollsOnlySideways) {
    GameObject* canvas = MakeCanvas("main", 0);
    GameObject* view = Element(canvas, "view", {0, 0, 500, 300});
    GameObject* content = Element(view, "content", {0, 0, 1500, 300});
    auto* s = view->AddComponent<engine::ScrollRect>();
    s->content = content->GetComponent<RectTransform>();
    s->vertical = false;
    s->inertia = false;
    Frames(1);
    EXPECT_FLOAT_EQ(s->horizontalNormalizedPosition(), 0.0f);
    // The drag also goes up by 150, which must leave y at 0. The content can move 1500 - 500 =
    // 1000, so 300 to the left is 0.3; sideways, 0 is the left end.
    Drag({400, 100}, {100, 250});  // left and up
    engine::Rect r = s->content->CanvasRect();
    EXPECT_FLOAT_EQ(r.x, -300.0f);
    EXPECT_FLOAT_EQ(r.y, 0.0f);
    EXPECT_NEAR(s->horizontalNormalizedPosition(), 0.3f, 1e-5f);
    s->SetHorizontalNormalizedPosition(1.0f);
    EXPECT_FLOAT_EQ(s->content->CanvasRect().x, -1000.0f);
    // Four drags of 300 make 1200, more than the 1000 back to the left edge.
    Drag({100, 100}, {400, 100});
    Drag({100, 100}, {400, 100});
    Drag({100, 100}, {400, 100});
    Drag({100, 100}, {400, 100});
    EXPECT_FLOAT_EQ(s->content->CanvasRect().x, 0.0f) << "no gap opens at the left edge";
}

TEST_F(ScrollTest, NormalisedPositionCanBeSetAndIsClampedToTheRange) {
    engine::ScrollRect* s = MakeList();
    std::vector<float> changes;
    s->onValueChanged.Add([&](Vec2 p) { changes.push_back(p.y); });
    s->SetVerticalNormalizedPosition(0.25f);
    // 0.25 is three quarters of the way down from the top, so the content has risen by 450 to 950.
    EXPECT_NEAR(ContentTop(s), 500.0f + 600 * 0.75f, 1e-3f);
    s->SetVerticalNormalizedPosition(-3.0f);
    EXPECT_FLOAT_EQ(s->verticalNormalizedPosition(), 0.0f);
    s->SetVerticalNormalizedPosition(1.0f);
    EXPECT_FLOAT_EQ(ContentTop(s), 500.0f);
    // Stops the test before changes[0] could be read from an empty list. Each of the three calls
    // moves the list, including the one whose -3 is clamped to 0, so each reports once.
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_NEAR(changes[0], 0.25f, 1e-5f);
}

TEST_F(ScrollTest, DraggingTheListDoesNotClickTheRowItStartedOn) {
    engine::ScrollRect* s = MakeList();
    s->inertia = false;
    // The third row covers y 200 to 300 and travels up with the finger, so the release is again
    // over the row that was pressed. Press and release alone would make a click; the drag has to
    // cancel it.
    Drag({300, 250}, {300, 450});  // starts on the third row
    EXPECT_TRUE(clicks.empty());
    EXPECT_GT(ContentTop(s), 500.0f);
    Tap({300, 450});
    EXPECT_EQ(clicks.size(), 1u) << "a tap still clicks a row";
}

TEST_F(ScrollTest, InertiaCoastsAfterReleaseAndStopsAtTheEdge) {
    engine::ScrollRect* s = MakeList();
    // 50 units a frame for 4 frames. The content is then about 700 high at its top, which leaves
    // room to coast before the edge at 1100.
    Drag({300, 150}, {300, 350}, 4);  // a quick flick up
    float released = ContentTop(s);
    EXPECT_GT(s->velocity().y, 0.0f);
    Frames(10);
    EXPECT_GT(ContentTop(s), released) << "the list coasts on";
    // Long enough for the motion to end, either by slowing down or at the edge; the checks accept
    // both as long as the edge is not passed.
    Seconds(5);
    EXPECT_FLOAT_EQ(s->velocity().y, 0.0f);
    EXPECT_LE(ContentTop(s), 1100.0f);
}

TEST_F(ScrollTest, LockedListIgnoresDragsAndTheWheel) {
    engine::ScrollRect* s = MakeList();
    s->SetLock(true);
    Drag({300, 150}, {300, 450});
    // The wheel carries no position, so the mouse is first put over the list without a button
    // pressed.
    Input::InjectPointer(Input::kMouseId, {300, 300}, false);  // the mouse rests over the list
    Input::InjectScroll({0, -2});
    Frames(1);
    EXPECT_FLOAT_EQ(ContentTop(s), 500.0f);
    s->SetLock(false);
    // The same turn now moves the list by exactly its own amount. Had the turn made under the lock
    // been kept for later, the distance would be twice as large.
    Input::InjectScroll({0, -2});
    Frames(1);
    EXPECT_FLOAT_EQ(ContentTop(s), 500.0f + 2 * s->scrollSensitivity);
}
