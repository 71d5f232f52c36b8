#include "engine/ui/event_system.h"

#include <algorithm>
#include <map>

#include "engine/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_tree.h"
#include "engine/world.h"

namespace engine {

namespace {

/// One pointer's gesture in progress.
struct Gesture {
    PointerEventData data;
    ObjectRef<> press;
    ObjectRef<> drag;
    std::vector<ObjectRef<>> hovered;  ///< the element under the pointer and its parents
};

bool routingInstalled = false;
std::map<int, Gesture> gestures;

/// Calls `fn` on every live handler of type H on `target` itself.
template <class H, class F>
bool Execute(GameObject* target, F&& fn) {
    if (!target || target->destroyed()) return false;
    std::vector<Component*> components;
    for (const auto& c : target->components()) components.push_back(c.get());
    bool handled = false;
    for (Component* c : components) {
        auto* h = dynamic_cast<H*>(c);
        if (!h || !c->isActiveAndEnabled()) continue;
        fn(*h);
        handled = true;
    }
    return handled;
}

/// The object itself or its nearest parent with a live handler of type H.
template <class H>
GameObject* HandlerOf(GameObject* o) {
    for (; o; o = o->parent()) {
        if (o->destroyed() || !o->activeInHierarchy()) return nullptr;
        for (const auto& c : o->components())
            if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) return o;
    }
    return nullptr;
}

/// Sends to the handler found from `o` upwards; returns the object that took it.
template <class H, class F>
GameObject* ExecuteHierarchy(GameObject* o, F&& fn) {
    GameObject* target = HandlerOf<H>(o);
    if (target) Execute<H>(target, fn);
    return target;
}

bool Contains(const std::vector<ObjectRef<>>& list, GameObject* o) {
    return std::any_of(list.begin(), list.end(), [o](const ObjectRef<>& r) { return r.raw() == o; });
}

/// Updates the enter/exit state of a gesture for the element now under it.
void UpdateHover(Gesture& g, GameObject* under) {
    std::vector<ObjectRef<>> chain;
    for (GameObject* o = under; o; o = o->parent()) chain.emplace_back(o);
    std::vector<ObjectRef<>> old = std::move(g.hovered);
    g.hovered = chain;
    for (const ObjectRef<>& r : old) {
        GameObject* o = r.get();
        if (o && !Contains(chain, o))
            Execute<IPointerExitHandler>(o, [&](IPointerExitHandler& h) { h.OnPointerExit(g.data); });
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        GameObject* o = it->get();
        if (o && !Contains(old, o))
            Execute<IPointerEnterHandler>(o, [&](IPointerEnterHandler& h) { h.OnPointerEnter(g.data); });
    }
}

/// The element that may receive events at a point: the hit, unless it lies under a
/// non-interactable group (then it only blocks).
GameObject* TargetAt(Vec2 screen) {
    std::optional<UiRaycastHit> hit = EventSystem::Raycast(screen);
    return hit && hit->interactable ? hit->object : nullptr;
}

void Press(Gesture& g, const Pointer& p) {
    g.data = PointerEventData{};
    g.data.pointerId = p.id;
    g.data.position = p.pressPosition;
    g.data.pressPosition = p.pressPosition;
    g.data.eligibleForClick = true;
    GameObject* under = TargetAt(p.pressPosition);
    g.data.pointerEnter = under;
    UpdateHover(g, under);

    GameObject* pressed = ExecuteHierarchy<IPointerDownHandler>(
        under, [&](IPointerDownHandler& h) { h.OnPointerDown(g.data); });
    // Something that only clicks still takes the press.
    if (!pressed) pressed = HandlerOf<IPointerClickHandler>(under);
    g.press = pressed;
    g.data.pointerPress = pressed;

    GameObject* drag = HandlerOf<IDragHandler>(under);
    g.drag = drag;
    g.data.pointerDrag = drag;
    if (drag)
        Execute<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(g.data); });
}

void Move(Gesture& g, const Pointer& p) {
    g.data.position = p.position;
    g.data.delta = p.delta;
    GameObject* under = TargetAt(p.position);
    g.data.pointerEnter = under;
    UpdateHover(g, under);

    GameObject* drag = g.drag.get();
    if (!drag) return;
    if (!g.data.dragging) {
        float moved = (p.position - g.data.pressPosition).Magnitude();
        bool beyond = !g.data.useDragThreshold ? moved > 0.0f : moved >= EventSystem::dragThreshold();
        if (!beyond) return;
        g.data.dragging = true;
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(g.data); });
        // A drag taken by someone else (the scroll view around a button) ends the press.
        GameObject* pressed = g.press.get();
        if (pressed && pressed != drag) {
            Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(g.data); });
            g.press.Reset();
            g.data.pointerPress = nullptr;
        }
        g.data.eligibleForClick = false;
        // The movement that started the drag counts as dragged.
        g.data.delta = p.position - g.data.pressPosition;
    }
    if (g.data.delta == Vec2{}) return;
    if ((drag = g.drag.get()))
        Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(g.data); });
}

void Release(Gesture& g, const Pointer& p) {
    g.data.position = p.position;
    g.data.delta = {};
    GameObject* under = TargetAt(p.position);
    g.data.pointerEnter = under;
    if (GameObject* pressed = g.press.get()) {
        Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(g.data); });
        // The press object may have been switched off by its own release.
        if (g.data.eligibleForClick && g.press.get() && HandlerOf<IPointerClickHandler>(under) == pressed)
            Execute<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(g.data); });
    }
    if (g.data.dragging) {
        if (GameObject* drag = g.drag.get())
            Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(g.data); });
    }
    g.data.dragging = false;
    UpdateHover(g, nullptr);
}

}  // namespace

void EventSystem::Install() {
    Input::Install();  // the pump must run first in the phase
    if (routingInstalled) return;
    routingInstalled = true;
    World::Get().AddSystem(FramePhase::Input, [] { Process(); });
    World::Get().AddResetHook([] { Reset(); });
}

void EventSystem::Reset() {
    gestures.clear();
    dragThreshold_ = kDefaultDragThreshold;
}

std::optional<UiRaycastHit> EventSystem::Raycast(Vec2 screen) {
    std::vector<Canvas*> canvases = UiTree::CanvasesInDrawOrder(CanvasRenderMode::ScreenSpace);
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas* canvas = *it;
        Vec2 point = UiTree::ScreenToCanvas(*canvas, screen);
        std::optional<UiRaycastHit> best;
        UiTree::Walk(*canvas, [&](const UiNode& n) {
            // Nothing below a group that lets rays through, or outside a clip, can be hit.
            if (!n.blocksRaycasts) return false;
            if (n.clipped && !n.clip.Contains(point)) return false;
            if (!n.rectTransform) return true;
            auto* g = n.object->GetComponent<Graphic>();
            if (g && g->raycastTarget && g->isActiveAndEnabled() && n.Contains(point))
                best = UiRaycastHit{n.object, n.canvas, n.interactable};  // later is on top
            return true;
        });
        if (best) return best;
    }
    return std::nullopt;
}

bool EventSystem::IsPointerOverUi(int pointerId) {
    const Pointer* p = Input::FindPointer(pointerId);
    Vec2 at = p ? p->position : Input::mousePosition();
    return Raycast(at).has_value();
}

void EventSystem::Process() {
    // Copy: handlers may open popups or switch objects, never the pointer list, but a
    // copy keeps that so.
    std::vector<Pointer> pointers = Input::pointers();
    for (const Pointer& p : pointers) {
        if (p.pressedThisFrame) {
            // A press of an id whose release this frame was already routed starts anew.
            Gesture& g = gestures[p.id];
            Press(g, p);
        }
        auto it = gestures.find(p.id);
        if (it == gestures.end()) continue;  // held since before the interface listened
        if (!p.pressedThisFrame && !p.releasedThisFrame) Move(it->second, p);
        else if (p.pressedThisFrame && !p.releasedThisFrame && p.delta != Vec2{}) Move(it->second, p);
        if (p.releasedThisFrame) {
            if (p.delta != Vec2{}) Move(it->second, p);
            Release(it->second, p);
            gestures.erase(p.id);
        }
    }
    // Gestures whose pointer vanished without a release (a reset of the input).
    std::erase_if(gestures, [](const auto& kv) { return Input::FindPointer(kv.first) == nullptr; });

    Vec2 wheel = Input::scrollDelta();
    if (wheel != Vec2{}) {
        PointerEventData e;
        e.pointerId = Input::kMouseId;
        e.position = Input::mousePosition();
        e.scrollDelta = wheel;
        GameObject* under = TargetAt(e.position);
        e.pointerEnter = under;
        ExecuteHierarchy<IScrollHandler>(under, [&](IScrollHandler& h) { h.OnScroll(e); });
    }
}

}  // namespace engine
