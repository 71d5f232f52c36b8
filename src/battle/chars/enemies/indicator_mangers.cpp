// The off-screen indicator: a red badge held at the edge of the battle camera's view,
// its pointer turned towards the enemy it stands for.

#include <algorithm>
#include <cmath>

#include "battle/chars/enemies_ctr.h"
#include "battle/main_games_ctr.h"
#include "battle/pools/pool_managers_ctr.h"
#include "engine/camera/camera.h"
#include "engine/render/painter.h"
#include "engine/render/sprite_renderer.h"

namespace {

constexpr float kViewEdge = 0.05f;   ///< the badge keeps this share of the view from its edges
constexpr int kIconOrder = 1500;     ///< over the characters and their effects
constexpr float kBadgeRadius = 0.2f;

/// The badge: a red disc with a white rim and an upright "!", and a pointer along +x
/// that the icon's rotation turns towards the enemy.
void PaintIcon(engine::Painter& p, const engine::FigureRenderer& fig) {
    const engine::Color red = engine::Color::FromRgb8(214, 48, 40);
    const engine::Color white = engine::Color::FromRgb8(250, 244, 236);
    const engine::Vec2 rim[3] = {{kBadgeRadius + 0.2f, 0.0f}, {kBadgeRadius - 0.02f, 0.16f}, {kBadgeRadius - 0.02f, -0.16f}};
    const engine::Vec2 tip[3] = {{kBadgeRadius + 0.13f, 0.0f}, {kBadgeRadius - 0.04f, 0.11f}, {kBadgeRadius - 0.04f, -0.11f}};
    p.FillPolygon(rim, white);
    p.FillCircle({0.0f, 0.0f}, kBadgeRadius + 0.035f, white);
    p.FillPolygon(tip, red);
    p.FillCircle({0.0f, 0.0f}, kBadgeRadius, red);
    p.Save();
    p.Rotate(-fig.transform().rotation());  // the mark stays upright whichever way the pointer turns
    p.FillRoundedRect({-0.03f, -0.02f, 0.06f, 0.15f}, 0.03f, white);
    p.FillCircle({0.0f, -0.09f}, 0.033f, white);
    p.Restore();
}

/// The icon's picture; the pool's icon object comes bare and gets it on first use.
engine::FigureRenderer* IconFigure(engine::GameObject* icon) {
    auto* fig = icon->GetComponent<engine::FigureRenderer>();
    if (!fig) {
        fig = icon->AddComponent<engine::FigureRenderer>();
        fig->draw = &PaintIcon;
        fig->sortingOrder = kIconOrder;
    }
    return fig;
}

}  // namespace

using IndicatorMangers = EnemiesCtr::IndicatorMangers;

void IndicatorMangers::SetLoad() {
    _icon = PoolManagersCtr::CallObj(PoolType::Common, PoolObjName::C_IconEnemy, _ins->transform().position().xy());
    if (_icon) IconFigure(_icon);
    SetShow(false);
}

void IndicatorMangers::SetShow(bool isShow) {
    // Hidden, not deactivated: an inactive icon would go back to its pool while the
    // enemy still holds it.
    if (!_icon) return;
    if (!_icon->activeSelf()) {  // taken back by the pool (end of battle): no longer ours
        _icon = nullptr;
        return;
    }
    IconFigure(_icon)->enabled = isShow;
}

bool IndicatorMangers::IsShown() const {
    if (!_icon || !_icon->activeSelf()) return false;
    auto* fig = _icon->GetComponent<engine::FigureRenderer>();
    return fig && fig->enabled;
}

void IndicatorMangers::RunCheckShow() {
    engine::Camera* cm = MainGamesCtr::_Cm();
    if (!cm || !_icon) return;
    const engine::Vec3 at = _ins->transform().position();
    _viewportPos = cm->WorldToViewportPoint(at);
    const bool outside = _viewportPos.x <= 0.0f || _viewportPos.x >= 1.0f || _viewportPos.y <= 0.0f ||
                         _viewportPos.y >= 1.0f;
    if (!outside) {
        SetShow(false);
        return;
    }
    _screenPos = {std::clamp(_viewportPos.x, kViewEdge, 1.0f - kViewEdge),
                  std::clamp(_viewportPos.y, kViewEdge, 1.0f - kViewEdge), 0.0f};
    const engine::Vec3 world = cm->ViewportToWorldPoint(_screenPos);
    _screenPoint = {world.x, world.y, _icon->transform().position().z};
    _icon->transform().SetPosition(_screenPoint);
    const float angle = std::atan2(at.y - _screenPoint.y, at.x - _screenPoint.x) * 180.0f / 3.14159265f;
    _icon->transform().SetRotation(angle);
    SetShow(true);
}
