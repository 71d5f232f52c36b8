#pragma once
// The health bar over a character's head: a dark frame with a coloured fill that
// shrinks to the health left, and a pale trail that follows it down after a hit.

#include "engine/math.h"
#include "engine/render/sprite_renderer.h"

class CharHealthBar : public engine::WorldDrawable {
public:
    engine::Color fill = engine::Color::FromRgb8(92, 200, 84);  ///< allies green, enemies red
    engine::Vec2 size{0.56f, 0.07f};                             ///< world units

    /// The share of health shown, 0..1; `animate` lets the trail follow it down.
    void SetValue(float value, bool animate);
    float value() const { return value_; }
    /// What the trail shows now (catches up with the value after a hit).
    float trail() const { return trail_; }

    void Draw(engine::Painter& painter) override;

private:
    float value_ = 1.0f;
    float trail_ = 1.0f;
    double trailFrom_ = 0.0;  ///< game time the trail started to move
};
