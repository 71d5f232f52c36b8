#pragma once
// The characters' procedural figures: every army unit type, every enemy type and boss,
// and the four heroes, each a paint function posed by its skeleton's body clip (idle,
// walk, move, attack, attack2, skill, cazy) and time, with a white flash while the
// "hit" overlay plays. Figures are drawn facing +x with their feet at the origin; the
// skeleton object's scale mirrors them.

#include <functional>
#include <string>

#include "data/game_enums.h"

#include "engine/math.h"

namespace engine {
class FigureRenderer;
class Painter;
}  // namespace engine

namespace scene {

using FigurePaint = std::function<void(engine::Painter&, const engine::FigureRenderer&)>;

/// The clip-table kind of a figure ("swordman", "e_wolf", "boss2", "mira", ...).
std::string AnimKindOf(ArmyType type);
std::string AnimKindOf(EnemiesType type);
std::string HeroAnimKind(int heroIndex);

/// The paint function of each kind; it reads the skeleton on the renderer's object.
FigurePaint ArmyFigure(ArmyType type);
FigurePaint EnemyFigure(EnemiesType type);
FigurePaint HeroFigure(int heroIndex);

/// An army unit standing, fitted into `r` of an interface sprite (the recruit popup's
/// portraits).
void PaintArmyPortrait(ArmyType type, engine::Painter& p, engine::Rect r);

/// Effects drawn around a character: the green healing glow and the circling stars of
/// a stun (both animated by game time).
FigurePaint HealFx();
FigurePaint StunFx(float headHeight);

/// The height of a kind's head above its feet (world units), for bars and effects.
float FigureHeight(ArmyType type);
float FigureHeight(EnemiesType type);
float HeroFigureHeight(int heroIndex);

}  // namespace scene
