/*
 * Holds small components that set how scene objects look: draw order from height, a random idle, a
 * flat spin, a sprite picked by name, and hiding. They share no state and each works on its own
 * object or the image it was given. Most of the work happens in Start or OnEnable; Rotate alone
 * also runs every frame.
 */
#include "ui/battle/scenery.h"

#include <cmath>
#include <string>

#include "engine/random.h"
#include "engine/render/sprite_registry.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time.h"
#include "engine/ui/animator.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/g_ctr.h"

// ---- depth -----------------------------------------------------------------------

int SetOrderDecosCtr::OrderFor(float worldY) {
    // A lower object gets a higher order: y = -1.5 gives 650, y = 2 gives 300.
    const float order = kOrderBase - kOrderPerUnit * worldY;
    // In the default rounding mode a tie goes to the even number: y = 4.875 gives 12.5, which
    // becomes 12.
    return static_cast<int>(std::nearbyint(order));
}

// The order is computed once, so an object that moves later keeps the order of its starting
// height.
void SetOrderDecosCtr::Start() {
    const int order = OrderFor(transform().position().y);
    if (_isSpriteRenderer) {
        if (auto* r = gameObject().GetComponent<engine::WorldDrawable>()) r->sortingOrder = order;
    } else if (auto* c = gameObject().GetComponent<engine::Canvas>()) {
        c->sortingOrder = order;
    }
}

// ---- trees -----------------------------------------------------------------------

void decoTreeSetRandomAnimCtr::OnEnable() {
    if (!_anim) _anim = gameObject().GetComponent<engine::Animator>();
    if (!_anim) return;
    const int pick = engine::DefaultRandom().Range(0, kIdleCount);
    _anim->SetTrigger(GCtr::strNameAnims.at("idle") + std::to_string(pick));
}

// ---- spinning --------------------------------------------------------------------

void Rotate::Start() {
    angle.z = transform().localRotation();
    // Update scales from this stored size; scaling from the current one would compound the cosine
    // every frame and lose the width at the first zero.
    baseScale_ = transform().localScale();
}

void Rotate::Update() {
    angle.y += kDegreesPerSecond * engine::Time::deltaTime();
    // Keeps the angle within one turn, so single precision does not degrade over a long run.
    angle.y = std::fmod(angle.y, 360.0f);
    // The flat view shows a turn about the vertical axis as the width swinging through
    // zero (the back side mirrored), a tilt about the horizontal axis as the height.
    const float sx = std::cos(angle.y * engine::kDegToRad);
    // angle.x is never advanced here; a tilt of 60 degrees halves the height.
    const float sy = std::cos(angle.x * engine::kDegToRad);
    transform().SetLocalScale({baseScale_.x * sx, baseScale_.y * sy, baseScale_.z});
    transform().SetLocalRotation(angle.z);
}

// ---- image names -----------------------------------------------------------------

void sprAtlatCtr::Start() {
    if (!spr) spr = gameObject().GetComponent<engine::Image>();
    SetSpr(spr_name);
}

void sprAtlatCtr::SetSpr(std::string name) {
    if (!spr) return;
    // With autoSetName on, the object's own name replaces the argument, so a caller's name counts
    // only when it is off.
    if (autoSetName) name = spr->gameObject().name();
    spr_name = name;
    spr->sprite = spr_name;
    if (!setNtSize) return;
    auto* rect = spr->gameObject().GetComponent<engine::RectTransform>();
    // A sprite with no known size leaves the rectangle as it was.
    if (auto native = engine::SpriteRegistry::NativeSize(spr_name); native && rect) rect->sizeDelta = *native;
}

// ---- animation end ---------------------------------------------------------------

void FunctionAnimationCtr::SetHiden() { gameObject().SetActive(false); }
