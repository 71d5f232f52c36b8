/*
 * Builds the pool manager and gives every pool kind a template, a function that makes one object
 * under a given home. BuildPoolManager goes through the kinds by number, picks a special template
 * for the fly-outs and bursts or a plain named object for the rest, and files each under the
 * family that FamilyOf names. The families are initialised only after all the lists are filled.
 */
#include "scene/pool_scene.h"

#include <algorithm>
#include <string>

#include "engine/game_object.h"
#include "engine/particles/particle_system.h"
#include "engine/render/painter.h"
#include "engine/render/sprite_registry.h"
#include "engine/render/sprite_renderer.h"
#include "scene/art/hud_art.h"
#include "ui/battle/de.h"
#include "ui/feedback/ob_flys_ctr.h"

namespace scene {
namespace {

constexpr float kFlyIconSize = 0.36f;  ///< world units

// Makes a template for a fly-out: a piece carrying the given component, with its picture on a
// child named "Icon".
template <class Piece>
PoolTemplate FlyPiece(const char* name, const char* icon) {
    // Only the pointers are captured, so both texts must outlive the template; string literals do.
    return [name, icon](engine::GameObject* home) {
        auto* piece = engine::GameObject::Create(name, home);
        auto* iconObject = engine::GameObject::Create("Icon", piece);
        auto* sprite = iconObject->AddComponent<engine::SpriteRenderer>();
        sprite->sprite = icon;
        sprite->size = {kFlyIconSize, kFlyIconSize};
        piece->AddComponent<Piece>();
        return piece;
    };
}

/// A short burst that ends itself (a unit's death puff, a rock's dust).
PoolTemplate Burst(const char* name, engine::Color colour, int count, float speed) {
    return [=](engine::GameObject* home) {
        auto* fx = engine::GameObject::Create(name, home);
        auto* ps = fx->AddComponent<engine::ParticleSystem>();
        ps->duration = 0.1f;
        ps->bursts = {{0.0f, count}};
        // Speeds spread from 40 percent of the given one up to all of it: 2.2 gives 0.88 to 2.2.
        ps->startSpeed = {speed * 0.4f, speed};
        ps->startLifetime = {0.35f, 0.6f};
        ps->startSize = {0.12f, 0.28f};
        ps->drag = 2.5f;
        ps->startColor = colour;
        // The end colour is the same colour at zero alpha, so particles fade out without changing
        // hue.
        ps->endColor = {colour.r, colour.g, colour.b, 0.0f};
        ps->sortingOrder = 1000;  // over the characters it bursts from
        fx->AddComponent<DE>();
        return fx;
    };
}

}  // namespace

// Relies on the order of the enum: common kinds first, then allies, then enemies. A new kind must
// stand inside its family's range, and a new last common or ally kind means changing the bound
// here.
PoolType FamilyOf(PoolObjName name) {
    const int v = static_cast<int>(name);
    if (v <= static_cast<int>(PoolObjName::C_IconEnemy)) return PoolType::Common;
    if (v <= static_cast<int>(PoolObjName::A_IllusionGareth)) return PoolType::Allies;
    return PoolType::Enemies;
}

PoolManagersCtr* BuildPoolManager(engine::GameObject* parent) {
    RegisterCurrencyIcons();  // the pieces wear the top bar's icons
    auto* object = engine::GameObject::Create("PoolManagers", parent);
    auto* manager = object->AddComponent<PoolManagersCtr>();
    for (int v = 0; v < kPoolObjNameCount; ++v) {
        const auto name = static_cast<PoolObjName>(v);
        PoolTemplate templ;
        switch (name) {
            case PoolObjName::C_ObFlyCoin: templ = FlyPiece<obFlyCoinCtr>("C_ObFlyCoin", "icon/coin"); break;
            case PoolObjName::C_ObFlyGold: templ = FlyPiece<obFlyGoldCtr>("C_ObFlyGold", "icon/gold"); break;
            case PoolObjName::C_ObFlyGem: templ = FlyPiece<obFlyGemCtr>("C_ObFlyGem", "icon/gem"); break;
            case PoolObjName::C_FxDie: templ = Burst("C_FxDie", engine::Color::FromRgb8(235, 235, 225), 18, 2.2f); break;
            case PoolObjName::C_FxRockCatapult:
                templ = Burst("C_FxRockCatapult", engine::Color::FromRgb8(170, 140, 100), 26, 3.0f);
                break;
            default:
                // The kind is captured by value, since the template is kept after this turn of the
                // loop has ended.
                templ = [name](engine::GameObject* home) {
                    return engine::GameObject::Create(std::string(ToString(name)), home);
                };
        }
        manager->Family(FamilyOf(name))->_poolLists.push_back({name, std::move(templ)});
    }
    manager->Family(PoolType::Common)->Ini();
    manager->Family(PoolType::Allies)->Ini();
    manager->Family(PoolType::Enemies)->Ini();
    return manager;
}

}  // namespace scene
