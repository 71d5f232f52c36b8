#include "scene/floating_numbers_scene.h"

#include <vector>

#include "engine/game_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/animator.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "ui/feedback/fx_text_ctr.h"
#include "ui/feedback/ob_fx_text_ctr.h"
#include "ui/feedback/text_fx.h"

namespace scene {
namespace {

// A number's canvas is 4 x 1.2 world units; its text lays out in 100 canvas units per
// world unit, so a font size of 40 is 0.4 world units tall.
constexpr engine::Vec2 kWorldSize{4.0f, 1.2f};
constexpr float kUnitsPerWorld = 100.0f;

// The TextFX number's own animation: it pops in, rises and fades out, then hides.
constexpr float kPopFrom = 0.6f;
constexpr float kPopSeconds = 0.2f;
constexpr float kRise = 0.8f;  ///< world units
constexpr float kRiseSeconds = 0.9f;
constexpr float kFadeSeconds = 0.3f;

/// A world-space canvas drawn over the interface with one text as child 0; inactive.
engine::GameObject* NumberCanvas(const char* name, engine::GameObject* parent) {
    auto* box = engine::GameObject::Create(name, parent);
    box->SetActive(false);
    auto* canvas = box->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::CanvasRenderMode::WorldSpace;
    canvas->overInterface = true;
    canvas->referenceResolution = kWorldSize;
    box->AddComponent<engine::RectTransform>()->sizeDelta = kWorldSize;

    auto* label = engine::GameObject::Create("Text", box);
    auto* rt = label->AddComponent<engine::RectTransform>();
    rt->sizeDelta = kWorldSize * kUnitsPerWorld;
    label->transform().SetLocalScale({1.0f / kUnitsPerWorld, 1.0f / kUnitsPerWorld, 1.0f});
    auto* text = label->AddComponent<engine::Text>();
    text->bold = true;
    text->alignment = engine::TextAlign::MiddleCenter;
    text->raycastTarget = false;
    return box;
}

engine::GameObject* TextFxNumber(engine::GameObject* parent) {
    auto* box = NumberCanvas("TextFxNumber", parent);
    auto* anim = box->AddComponent<engine::Animator>();
    anim->AddTrigger("show", [](engine::GameObject& o) {
        engine::Transform& t = o.transform();
        auto* text = o.GetChild(0)->GetComponent<engine::Text>();
        text->color.a = 1.0f;  // a number shown again comes back opaque
        t.SetLocalScale({kPopFrom, kPopFrom, 1.0f});
        const engine::Vec3 at = t.position();
        std::vector<engine::Tween> clip;
        clip.push_back(engine::Tween::Scale(t, 1.0f, kPopSeconds).SetEase(engine::Ease::OutBack));
        clip.push_back(engine::Tween::Fade(*text, 0.0f, kFadeSeconds).SetDelay(kRiseSeconds - kFadeSeconds));
        engine::GameObject* self = &o;
        clip.push_back(engine::Tween::Move(t, at + engine::Vec3{0, kRise, 0}, kRiseSeconds)
                           .SetEase(engine::Ease::OutQuad)
                           .OnComplete([self] { self->SetActive(false); }));
        return clip;
    });
    anim->SetEntry("show");
    return box;
}

engine::GameObject* FxTextNumber(engine::GameObject* parent) {
    auto* box = NumberCanvas("FxTextNumber", parent);
    box->AddComponent<ObFxTextCtr>();
    return box;
}

}  // namespace

FloatingNumbers BuildFloatingNumbers() {
    FloatingNumbers out;
    out.textFx = engine::GameObject::Create("TextFX")->AddComponent<TextFX>();
    out.textFx->_template = TextFxNumber;
    out.fxText = engine::GameObject::Create("FxTextCtr")->AddComponent<FxTextCtr>();
    out.fxText->_template = FxTextNumber;
    return out;
}

}  // namespace scene
