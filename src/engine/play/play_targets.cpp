/*
 * Lists what a play script can aim at and answers questions about that list. Collect gathers
 * elements from the given sources and from the screen-space canvases, Find picks one by name or
 * shown text, AnythingAt tests a point, and DumpJson writes the list out. Element rectangles are
 * in screen pixels with y up, while scripts and the dump use the reference screen with y down, so
 * the conversion functions stand between them. List order carries meaning: Find searches from the
 * back, where the canvases drawn last are.
 */
#include "engine/play/play_targets.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/game_object.h"
#include "engine/play/play_script.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text_case.h"
#include "engine/ui/ui_tree.h"

namespace engine {
namespace {

// Looks only at the object's own Text, not at its children, so a button whose label is a child
// object has an empty text here and the label is an element of its own.
std::string ShownText(const GameObject& o) {
    const auto* t = o.GetComponent<Text>();
    if (!t || !t->isActiveAndEnabled()) return {};
    std::string s = t->text;
    if (t->upperCase)
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

/// The object a press on `o` goes to: itself or its nearest parent with a live pointer
/// handler, as the event system passes events up.
GameObject* PressHandlerOf(GameObject* o) {
    // A disabled handler is passed over and the climb goes on, so a parent may still take the
    // press.
    for (; o; o = o->parent()) {
        for (const auto& c : o->components()) {
            if (!c->isActiveAndEnabled()) continue;
            if (dynamic_cast<IPointerDownHandler*>(c.get()) || dynamic_cast<IPointerClickHandler*>(c.get())) return o;
        }
    }
    return nullptr;
}

// A label inside a button counts as interactable because the button above it takes the press. If
// that button is switched off the label is not; a handler without a Button needs no further check.
bool Interactable(const UiNode& n) {
    if (!n.interactable || !n.blocksRaycasts) return false;
    GameObject* handler = PressHandlerOf(n.object);
    if (!handler) return false;
    const auto* button = handler->GetComponent<Button>();
    return !button || button->interactable;
}

// Widened to double before rounding, so the JSON shows 12.35 and not the longer digits of the
// nearest float.
double Round2(float v) { return std::nearbyint(static_cast<double>(v) * 100.0) / 100.0; }

}  // namespace

std::string PlayTargets::PathOf(const GameObject& o) {
    std::string path = o.name();
    for (const GameObject* p = o.parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
    // Labels in every language: "Zurück" matches the capitals "ZURÜCK" shown on a button.
    return a == b || FoldCase(a) == FoldCase(b);
}

// Each axis is scaled on its own and y is flipped. On a 540 x 960 screen the point 540 480 becomes
// 270 and (1920 - 480) * 960 / 1920 = 720.
Vec2 PlayTargets::ReferenceToScreen(Vec2 r) {
    Vec2 screen = Canvas::screenSize();
    return {r.x * screen.x / kPlayScreen.x, (kPlayScreen.y - r.y) * screen.y / kPlayScreen.y};
}

Vec2 PlayTargets::ScreenToReference(Vec2 s) {
    Vec2 screen = Canvas::screenSize();
    // Without a screen size the divisions below would be by zero; the origin is returned instead.
    if (screen.x <= 0 || screen.y <= 0) return {};
    return {s.x * kPlayScreen.x / screen.x, kPlayScreen.y - s.y * kPlayScreen.y / screen.y};
}

// The flip swaps top and bottom, so the new corner comes from the upper edge, s.y + s.h. On a 1080
// x 1920 screen {100, 200, 300, 50} becomes {100, 1670, 300, 50}.
Rect PlayTargets::ScreenRectToReference(Rect s) {
    Vec2 topLeft = ScreenToReference({s.x, s.y + s.h});
    Vec2 bottomRight = ScreenToReference({s.x + s.w, s.y});
    return {topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
}

std::vector<PlayElement> PlayTargets::Collect(const std::vector<PlayElementSource>& sources) {
    std::vector<PlayElement> out;
    for (const PlayElementSource& source : sources)
        if (source) source(out);
    // Has to run before the canvases are added, as it marks everything in the list so far;
    // AnythingAt and DumpJson rely on the flag.
    for (PlayElement& e : out) e.world = true;
    for (Canvas* canvas : UiTree::CanvasesInDrawOrder(CanvasRenderMode::ScreenSpace)) {
        const Canvas* root = UiTree::RootCanvas(canvas->gameObject());
        // A nested canvas is scaled by its root canvas, which brings the drawn bounds to screen
        // pixels.
        const float scale = root ? root->ScaleFor(Canvas::screenSize()) : 1.0f;
        UiTree::Walk(*canvas, [&](const UiNode& n) {
            Rect r = n.DrawnBounds();
            PlayElement e;
            e.object = n.object;
            e.path = PathOf(*n.object);
            e.name = n.object->name();
            e.text = ShownText(*n.object);
            e.screenRect = {r.x * scale, r.y * scale, r.w * scale, r.h * scale};
            e.interactable = Interactable(n);
            e.sortingOrder = n.canvas->sortingOrder;
            out.push_back(std::move(e));
            return true;
        });
    }
    return out;
}

// An interactable match beats one that lies above it: with a button "Play" under a plain label
// "Play", the button is returned. Only when no match is interactable does the topmost one count.
std::optional<PlayElement> PlayTargets::Find(const std::vector<PlayElement>& elements, const std::string& query) {
    const PlayElement* topmost = nullptr;
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        if (!EqualsIgnoringCase(it->name, query) && !EqualsIgnoringCase(it->text, query)) continue;
        if (it->interactable) return *it;
        if (!topmost) topmost = &*it;
    }
    if (topmost) return *topmost;
    return std::nullopt;
}

bool PlayTargets::AnythingAt(const std::vector<PlayElement>& elements, Vec2 screen) {
    // Takes screen pixels, not reference units. For interface elements the raycast alone decides;
    // rectangles are tested just for world elements.
    if (EventSystem::Raycast(screen)) return true;
    return std::any_of(elements.begin(), elements.end(),
                       [&](const PlayElement& e) { return e.world && e.screenRect.Contains(screen); });
}

std::string PlayTargets::DumpJson(const std::vector<PlayElement>& elements) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const PlayElement& e : elements) {
        Rect r = ScreenRectToReference(e.screenRect);
        nlohmann::ordered_json j;
        j["path"] = e.path;
        j["name"] = e.name;
        j["text"] = e.text;
        j["rect"] = {{"x", Round2(r.x)}, {"y", Round2(r.y)}, {"w", Round2(r.w)}, {"h", Round2(r.h)}};
        j["interactable"] = e.interactable;
        j["sortingOrder"] = e.sortingOrder;
        if (e.world) j["world"] = true;
        list.push_back(std::move(j));
    }
    // The replace handler writes a substitute character for invalid UTF-8 in a name or text, where
    // the default would throw and lose the whole dump.
    return list.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

}  // namespace engine
