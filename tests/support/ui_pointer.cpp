/*
 * Finds the point where an element is drawn and injects pointer 0 there, stepping a frame after
 * each change so that a press and its release are seen one after the other.
 */
#include "support/ui_pointer.h"

#include <gtest/gtest.h>

#include "engine/frame_loop.h"
#include "engine/input/input.h"
#include "engine/ui/ui_tree.h"

namespace testing_support {
namespace {
void OneFrame() { engine::FrameLoop::Step(engine::FrameLoop::kFrameSeconds, true); }
}  // namespace

engine::Vec2 CentreOf(engine::GameObject& element) {
    auto node = engine::UiTree::NodeOf(element);
    if (!node) {
        // A non-fatal failure: the test is marked failed but goes on with the origin.
        ADD_FAILURE() << element.name() << " is not drawn";
        return {};
    }
    const engine::Rect r = node->DrawnBounds();
    return {r.x + r.w / 2, r.y + r.h / 2};
}

void PointerDownAt(engine::Vec2 p) {
    engine::Input::InjectPointer(0, p, true);
    OneFrame();
}

void PointerUpAt(engine::Vec2 p) {
    engine::Input::InjectPointer(0, p, false);
    OneFrame();
}

void TapAt(engine::Vec2 p) {
    PointerDownAt(p);
    PointerUpAt(p);
}

void Tap(engine::GameObject& element) { TapAt(CentreOf(element)); }

}  // namespace testing_support
