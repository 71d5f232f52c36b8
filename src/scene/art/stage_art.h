#pragma once
// The stages' procedural art: the ground with its floor and obstacles, the scenery
// (trees, pines, rocks, banners, tents, crystals, torches ...), the enemy doors with
// their opening leaves, and the recruit spawn points with their enabled and locked
// looks.

#include "engine/math.h"
#include "engine/render/sprite_renderer.h"
#include "scene/art/char_art.h"
#include "scene/stages/stage_layouts.h"

namespace scene {

/// The whole ground of a stage (drawn first, below everything).
FigurePaint GroundArt(const StageLayout& stage);
/// One piece of scenery; its feet at the origin.
FigurePaint SceneryArt(SceneryKind kind, unsigned seed);
/// The same paintings drawn straight in painter units (the stage's map units).
void PaintGround(engine::Painter& p, const StageLayout& stage);
void PaintScenery(engine::Painter& p, SceneryKind kind, unsigned seed);
/// A closed or opening door at the origin (`open` 0 to 1).
void PaintDoor(engine::Painter& p, engine::Color stone, engine::Color wood, float open);
/// A picture of the stage for the battle page: the middle of its ground with its doors
/// and scenery, filling `r`.
void PaintStageThumbnail(engine::Painter& p, const StageLayout& stage, engine::Rect r);

/// A recruit spawn point: a rally flag on a disc, or the same greyed with a lock.
FigurePaint SpawnPointArt(int index, bool locked);

/// A door in a stone arch whose two leaves swing open as `open` goes from 0 to 1.
class DoorArt : public engine::WorldDrawable {
public:
    float open = 0.0f;
    engine::Color stone = engine::Color::FromRgb8(128, 124, 120);
    engine::Color wood = engine::Color::FromRgb8(112, 70, 40);
    void Draw(engine::Painter& painter) override;
};

}  // namespace scene
