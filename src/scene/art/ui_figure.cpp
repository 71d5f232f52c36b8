#include "scene/art/ui_figure.h"

#include <algorithm>

#include "engine/animation/skeleton_animation.h"
#include "engine/game_object.h"
#include "engine/render/painter.h"
#include "engine/render/sprite_registry.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/graphic.h"

namespace scene {
namespace {

constexpr float kFeet = 0.08f;        ///< the feet stand this fraction of the height above the bottom
constexpr float kHeadroom = 0.72f;    ///< of the element's height, feet to head (weapons reach above)
constexpr float kFigureWidth = 1.0f;  ///< world units the widest figures (the siege engines) span
constexpr float kWidthUse = 0.9f;     ///< of the element's width

/// Drops the sprite's link to the figure when the element goes, so nothing can paint
/// through a figure that no longer exists.
class UiFigureSprite : public engine::Component {
public:
    std::string sprite;
    void OnDestroy() override { engine::SpriteRegistry::Register(sprite, [](engine::Painter&, engine::Rect, engine::Color) {}); }
};

}  // namespace

void AddUiFigure(engine::GameObject& element, FigurePaint paint, const std::string& kind, float height) {
    auto* skeleton = element.AddComponent<engine::SkeletonAnimation>(kind);
    skeleton->state().SetAnimation(engine::AnimationState::kBodyTrack, "idle", true);
    // The figure is painted by the element's image, not by the world pass.
    auto* figure = element.AddComponent<engine::FigureRenderer>();
    figure->draw = std::move(paint);
    figure->enabled = false;

    auto* image = element.GetComponent<engine::Image>();
    if (!image) image = element.AddComponent<engine::Image>();
    image->raycastTarget = false;
    auto* link = element.AddComponent<UiFigureSprite>();
    link->sprite = "figure/" + std::to_string(element.GetInstanceID());
    image->sprite = link->sprite;
    const float h = std::max(height, 0.1f);
    engine::SpriteRegistry::Register(link->sprite, [figure, h](engine::Painter& p, engine::Rect r, engine::Color tint) {
        const float scale = std::min(r.h * kHeadroom / h, r.w * kWidthUse / kFigureWidth);
        p.Save();
        p.MultiplyTint(tint);
        p.Translate({r.x + r.w * 0.5f, r.y + r.h * kFeet});
        p.Scale(scale);
        figure->draw(p, *figure);
        p.Restore();
    }, engine::SpriteArt::Live);  // the figure plays its animation
}

void AddArmyPortrait(engine::GameObject& element, ArmyType type) {
    AddUiFigure(element, ArmyFigure(type), AnimKindOf(type), FigureHeight(type));
}

void AddHeroPortrait(engine::GameObject& element, int heroIndex) {
    AddUiFigure(element, HeroFigure(heroIndex), HeroAnimKind(heroIndex), HeroFigureHeight(heroIndex));
}

}  // namespace scene
