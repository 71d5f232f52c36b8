#pragma once
// World drawables: a named sprite on a scene object, and a procedural figure painted
// by a function (the game's characters, posed from their animation state). Both are
// drawn through the camera in order of their sorting order (the game uses
// 500 - 100 * y, so lower objects are drawn over higher ones).

#include <functional>
#include <string>

#include "engine/game_object.h"
#include "engine/math.h"

namespace engine {

class Painter;

/// Anything the world pass draws (while enabled and on an active object).
class WorldDrawable : public Component {
public:
    static constexpr ComponentRole kRole = ComponentRole::WorldDrawable;
    using RoleClass = WorldDrawable;
    WorldDrawable() { role_ = kRole; }
    int sortingOrder = 0;
    /// Drawn in the interface pass among the screen canvases, by `sortingOrder`, instead
    /// of under the whole interface (pieces that fly to a counter; see renderer.h).
    bool overInterface = false;
    bool enabled = true;
    bool enabledSelf() const override { return enabled; }
    /// Paints in world units; the painter's transform maps world units to the target.
    virtual void Draw(Painter& painter) = 0;
};

class SpriteRenderer : public WorldDrawable {
public:
    std::string sprite;           ///< sprite name (see SpriteRegistry); empty draws nothing
    Color color = Color::White();  ///< tint, multiplied
    Vec2 size{1.0f, 1.0f};        ///< world units, before the object's scale
    Vec2 pivot{0.5f, 0.5f};       ///< point of the sprite at the object's position
    bool flipX = false;
    bool flipY = false;

    void Draw(Painter& painter) override;
};

class FigureRenderer : public WorldDrawable {
public:
    /// Paints the figure in the object's local units (origin at the object's position).
    std::function<void(Painter&, const FigureRenderer&)> draw;
    Color color = Color::White();  ///< tint over the whole figure
    bool flipX = false;            ///< mirror the figure (facing left)

    void Draw(Painter& painter) override;
};

/// Applies a scene object's world position, rotation and scale to the painter.
void ApplyObjectTransform(Painter& painter, const Transform& transform);

}  // namespace engine
