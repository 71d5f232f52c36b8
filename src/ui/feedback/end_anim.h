#pragma once
// endAnim: what an animation of the scene calls at its end to hide its own object (the
// animation events "EndAnim" and "SetDisabled"). Exten: the parking of such an object.

#include <string>

#include "engine/game_object.h"
#include "engine/ui/animator.h"

class endAnim : public engine::Component, public engine::AnimationEventReceiver {
public:
    /// Parks and hides the object (Exten::SetHidenText).
    void EndAnim();
    /// Hides the object where it stands.
    void SetDisabled();

    bool OnAnimationEvent(const std::string& event) override;
};

class Exten {
public:
    /// Where a hidden object is parked, away from everything on screen.
    static constexpr engine::Vec3 kParking{1000.0f, 1000.0f, 0.0f};
    /// Moves `obj` to the parking place and deactivates it.
    static void SetHidenText(engine::GameObject& obj);
};
