#include "scene/hud_scene.h"

#include <vector>

#include "engine/tween/tween.h"
#include "engine/ui/animator.h"
#include "engine/ui/joystick.h"
#include "engine/ui/rect_transform.h"
#include "game/g_ctr.h"
#include "scene/art/hud_art.h"
#include "scene/scene_file.h"

namespace scene {
namespace {

constexpr float kAmountPop = 1.25f;  ///< an amount that changed swells to this and settles
constexpr float kAmountPopSeconds = 0.3f;
constexpr float kNumberPop = 1.6f;  ///< each second of the countdown lands big
constexpr float kNumberPopSeconds = 0.35f;
constexpr float kJoystickDeadZone = 0.08f;  ///< a resting thumb does not walk the knight

/// The "show" animation: the text swells, then settles at its size with an overshoot.
void AddShowPop(engine::GameObject& text, float from, float seconds) {
    auto* anim = text.AddComponent<engine::Animator>();
    anim->AddTrigger(GCtr::strNameAnims.at("show"), [from, seconds](engine::GameObject& o) {
        o.transform().SetLocalScale({from, from, 1.0f});
        return std::vector<engine::Tween>{
            engine::Tween::Scale(o.transform(), engine::Vec3{1.0f, 1.0f, 1.0f}, seconds).SetEase(engine::Ease::OutBack)};
    });
}

}  // namespace

void DressHud(engine::GameObject& gameCanvas) {
    RegisterHudArt();
    engine::GameObject& top = Require(gameCanvas, "BoxTop/UiTop/Box");
    for (const char* box : {"ResourceBars/BoxCoin", "ResourceBars/BoxGold", "ResourceBars/BoxGem"})
        AddShowPop(RequireChild(Require(top, box), 1), kAmountPop, kAmountPopSeconds);
    AddShowPop(Require(top, "BoxStageBars/BoxCountdown/TxNumber"), kNumberPop, kNumberPopSeconds);

    engine::GameObject& area = Require(gameCanvas, "BoxBottom/UiBottom/Joystick");
    auto* stick = area.AddComponent<engine::Joystick>();
    stick->base = &RequireComponent<engine::RectTransform>(Require(area, "Base"), "rect transform");
    stick->handle = &RequireComponent<engine::RectTransform>(Require(area, "Base/Handle"), "rect transform");
    stick->mode = engine::JoystickMode::Floating;
    stick->deadZone = kJoystickDeadZone;
}

}  // namespace scene
