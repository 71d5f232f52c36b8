#pragma once
// A value bar such as the health bar over every character. A loss shows at once in the
// value part while a lighter trailing part drains after it at one full bar per second
// of game time; a gain shows at once in both.
//
// Layout the bar expects: child 0 holds the two parts, child 0 of it the trailing part
// and child 1 the value part, each with a RectTransform anchored on its left edge.
// Showing and hiding switch child 0, so the bar's own object keeps running the trail.

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/routine.h"

namespace engine {
class Animator;
class RectTransform;
}  // namespace engine

class BarValueCtr : public engine::Behaviour {
public:
    engine::GameObject* _box = nullptr;              ///< the bar's own object
    engine::Animator* _anim = nullptr;               ///< optional: "idle" plays on a change
    engine::RectTransform* _recValueWhite = nullptr; ///< the trailing part
    engine::RectTransform* _recValue = nullptr;      ///< the value part
    float _valueTemp = 0.0f;   ///< the value, 0..1
    float _valueTemp1 = 0.0f;  ///< the trailing value, 0..1
    engine::Vec2 _sz{};        ///< size last given to the value part
    engine::Vec2 _sz1{};       ///< size last given to the trailing part
    engine::RoutineHandle _cor;
    engine::NextFrame _time;   ///< the trail advances once per frame

    /// Finds the two parts and hides the bar.
    void Awake() override;
    /// Being disabled with its object hides the bar like SetShow(false).
    void OnDisable() override;

    /// Shows a new value (negative counts as 0); `isRunAnim` plays the bar's "idle".
    void SetValue(float vl, bool isRunAnim);
    /// Shows or hides the bar; hiding also empties both values and stops the trail.
    void SetShow(bool isShow);
    bool isShow() const { return _isShow; }
    /// Draws both parts, draining the trail by the frame's game time.
    void SetUi();

private:
    engine::Routine TrailRoutine();
    void StopTrail();
    bool _isShow = false;
};
