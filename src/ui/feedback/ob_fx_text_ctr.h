#pragma once
// One FxTextCtr number: placed near its point with a jitter, it scales in from three
// times its size onto the point with an overshoot, waits a moment, then shrinks to
// nothing, fades and flies off, and deactivates itself. It runs on game time, so it
// stands still while the game is paused.

#include "data/game_enums.h"
#include "engine/game_object.h"
#include "engine/math.h"

namespace engine {
class Canvas;
class Text;
}  // namespace engine

enum class FxTextType;

class ObFxTextCtr : public engine::Behaviour {
public:
    static constexpr int kOrderFromChar = 4000;
    static constexpr int kOrderFromPopup = 5500;

    engine::Transform* _box = nullptr;   ///< its own transform
    engine::Canvas* _cv = nullptr;       ///< its own canvas
    engine::Text* _txContent = nullptr;  ///< the text of child 0
    engine::Vec3 _pos{};                 ///< where it appears (the point plus a jitter)
    engine::Vec3 _pos1{};                ///< where it lands (the point)
    engine::Vec3 _posMove{};             ///< where it flies off to

    /// Takes its parts.
    void Awake() override;

    /// Shows `vl` near the world point `pos` and starts the animation.
    void Show(double vl, engine::Vec2 pos, FxTextType textType, OrderLayerType orderType, int fontSize);

private:
    void SetAnimation();
};
