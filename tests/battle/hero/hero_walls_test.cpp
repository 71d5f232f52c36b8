// The knight keeps to the light field painted on every stage: his walls are the field
// the ground art paints, he cannot step off it onto the darker rim or behind the gates
// with any key, and he can still walk right up to its edges.

#include <algorithm>
#include <cmath>
#include <limits>

#include "battle/battle_fixture.h"
#include "engine/input/input.h"
#include "engine/physics/collider2d.h"
#include "engine/render/null_painter.h"
#include "engine/render/sprite_renderer.h"
#include "scene/art/stage_art.h"
#include "scene/stages/stage_layouts.h"

namespace battle_testing {
namespace {

using engine::Vec2;

/// Distance from `p` to the nearest edge of the closed outline `poly`.
float EdgeDistance(const std::vector<Vec2>& poly, Vec2 p) {
    float best = std::numeric_limits<float>::infinity();
    for (size_t i = 0; i < poly.size(); ++i) {
        const Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
        const Vec2 ab = b - a;
        const float t = std::clamp(((p - a).x * ab.x + (p - a).y * ab.y) / (ab.x * ab.x + ab.y * ab.y), 0.0f, 1.0f);
        const Vec2 d = p - (a + ab * t);
        best = std::min(best, std::sqrt(d.x * d.x + d.y * d.y));
    }
    return best;
}

class HeroWalls : public BattleWorld {};

TEST_F(HeroWalls, TheWallsAreTheFieldTheGroundPaints) {
    for (size_t i = 0; i < scene::StageLayouts().size(); ++i) {
        const scene::StageLayout& layout = scene::StageLayouts()[i];
        SCOPED_TRACE(layout.name);
        const StageManager& stage = *MainGamesCtr::MapManager()._stages[i];
        engine::GameObject* walls = stage._box->Find("Walls");
        ASSERT_NE(walls, nullptr);
        auto* edge = walls->GetComponent<engine::EdgeCollider2D>();
        ASSERT_NE(edge, nullptr);
        EXPECT_TRUE(edge->loop());
        EXPECT_EQ(edge->points(), layout.field);

        // The ground's light tone covers exactly the field's box: the field is what is painted.
        engine::NullPainter painter;
        painter.SetRecording(true);
        engine::FigureRenderer figure;
        scene::GroundArt(layout)(painter, figure);
        float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
        for (Vec2 v : layout.field) {
            left = std::min(left, v.x), right = std::max(right, v.x);
            bottom = std::min(bottom, v.y), top = std::max(top, v.y);
        }
        bool painted = false;
        for (const auto& e : painter.entries()) {
            if (e.color.r != layout.groundLight.r || e.color.g != layout.groundLight.g || e.color.b != layout.groundLight.b)
                continue;
            painted = std::abs(e.bounds.x - left) < 1e-3f && std::abs(e.bounds.w - (right - left)) < 1e-3f &&
                      std::abs(e.bounds.h - (top - bottom)) < 1e-3f;
            if (painted) break;
        }
        EXPECT_TRUE(painted) << "the light field is painted over the field's outline";
        // Nobody is meant behind the gates: the field ends at their feet.
        for (Vec2 door : layout.doors) EXPECT_LE(door.y, top + 1e-4f);
        EXPECT_NEAR(top, scene::BackLine(layout), 1e-4f);
        EXPECT_TRUE(scene::PointInPolygon(layout.field, layout.heroPoint));
    }
}

TEST_F(HeroWalls, NoKeyTakesTheKnightOffTheFieldOnAnyStage) {
    using engine::Input;
    const std::vector<std::vector<SDL_Scancode>> pushes = {
        {SDL_SCANCODE_W}, {SDL_SCANCODE_S}, {SDL_SCANCODE_A}, {SDL_SCANCODE_D},
        {SDL_SCANCODE_W, SDL_SCANCODE_A}, {SDL_SCANCODE_W, SDL_SCANCODE_D},
        {SDL_SCANCODE_S, SDL_SCANCODE_A}, {SDL_SCANCODE_S, SDL_SCANCODE_D}};
    const float body = PlayerCtr::ins()->gameObject().GetComponent<engine::CircleCollider2D>()->radius();
    for (int s = 0; s < static_cast<int>(scene::StageLayouts().size()); ++s) {
        const scene::StageLayout& layout = scene::StageLayouts()[static_cast<size_t>(s)];
        SCOPED_TRACE(layout.name);
        SetWaves({{{"Swordman", 1}}}, s);
        Play(s);
        engine::StopRoutine(MainGamesCtr::MapManager()._croCountdown);
        Stage().StopSpawning();
        BattleHooks::readJoystick = nullptr;  // the keys steer
        PlayerCtr* hero = PlayerCtr::ins();
        for (size_t k = 0; k < pushes.size(); ++k) {
            SCOPED_TRACE(k);
            hero->transform().SetPosition(Stage().GetPosHero());
            Frames(1);
            for (SDL_Scancode key : pushes[k]) Input::InjectKey(key, true);
            float closest = std::numeric_limits<float>::infinity();
            bool off = false;
            for (int f = 0; f < 6 * 60; ++f) {  // six seconds against the wall
                Frames(1);
                const Vec2 at = hero->transform().position().xy();
                const bool inside = scene::PointInPolygon(layout.field, at);
                const float edge = EdgeDistance(layout.field, at);
                if (!inside || edge < body - 0.02f) off = true;
                float wall = edge;  // the field's edge, or an obstacle in the way
                for (const auto& hole : layout.obstacles) wall = std::min(wall, EdgeDistance(hole, at));
                closest = std::min(closest, wall);
            }
            for (SDL_Scancode key : pushes[k]) Input::InjectKey(key, false);
            Frames(2);
            EXPECT_FALSE(off) << "the body left the field, at " << hero->transform().position().x << ", "
                              << hero->transform().position().y;
            EXPECT_LT(closest, body + 0.05f) << "he walks up to a wall: the field's edge, or an obstacle on the way";
        }
    }
}

}  // namespace
}  // namespace battle_testing
