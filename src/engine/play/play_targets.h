#pragma once
// What a play script can aim at: the active elements of the screen-space interface,
// in the pointer's own order (canvases by sorting order, later children on top), and
// buttons that stand in the world (the program adds them through a source, as only
// it knows how they are tapped). The reference screen of a script is 1080 x 1920
// with its origin at the top-left corner and y down; the engine's screen is y up.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/math.h"

namespace engine {

class GameObject;

/// One thing on the screen a script can find.
struct PlayElement {
    GameObject* object = nullptr;
    std::string path;          ///< names from the root object down, "MainUi/UiGame/TabBar"
    std::string name;
    std::string text;          ///< the text it shows (empty when it shows none)
    Rect screenRect;           ///< screen pixels, lower-left origin, y up
    bool interactable = false; ///< a tap on it reaches a handler that acts
    int sortingOrder = 0;      ///< of the canvas that draws it
    bool world = false;        ///< a button standing in the world, under the interface
};

/// Adds the world's buttons, lowest first (they lie under every canvas).
using PlayElementSource = std::function<void(std::vector<PlayElement>& out)>;

class PlayTargets {
public:
    /// Every active element: the world's buttons first, then the interface in draw
    /// order, so that the topmost comes last.
    static std::vector<PlayElement> Collect(const std::vector<PlayElementSource>& sources = {});
    /// The element `query` names (its name or shown text, ignoring case): the topmost
    /// interactable one, else the topmost of all; nullopt when nothing matches.
    static std::optional<PlayElement> Find(const std::vector<PlayElement>& elements, const std::string& query);
    /// Whether something lies at a screen point: an element of the interface that
    /// catches the pointer there, or a world button.
    static bool AnythingAt(const std::vector<PlayElement>& elements, Vec2 screen);
    /// The elements as a JSON list (path, name, text, rect in the reference screen,
    /// interactable, sortingOrder; world buttons say so), topmost last.
    static std::string DumpJson(const std::vector<PlayElement>& elements);

    /// Names from the root object down to `object`, joined by "/" (as World::Find reads).
    static std::string PathOf(const GameObject& object);

    /// Reference screen (top-left origin, y down) to screen pixels (lower-left, y up),
    /// and back.
    static Vec2 ReferenceToScreen(Vec2 reference);
    static Vec2 ScreenToReference(Vec2 screen);
    /// A screen rectangle in reference units, top-left corner first.
    static Rect ScreenRectToReference(Rect screen);
};

/// Whether two texts are equal ignoring case (ASCII letters).
bool EqualsIgnoringCase(const std::string& a, const std::string& b);

}  // namespace engine
