/*
 * Builds projectile objects in code and hands the pool one factory for each kind. Make picks the
 * look and the controller, while Build creates the shared tree of root, picture and two trails.
 * That tree is a contract with the code that finds the picture and trails by child index, so the
 * order of creation matters. PlugProjectiles ties it together by registering the sprites, setting
 * the templates and installing the launch hook.
 */
#include "battle/projectiles/projectile_templates.h"

#include <string>

#include "battle/pools/pool_managers_ctr.h"
#include "battle/projectiles/arrow_ballista_ctr.h"
#include "battle/projectiles/arrow_chase_commons_ctr.h"
#include "battle/projectiles/orb_commons_ctr.h"
#include "battle/projectiles/projectile_art.h"
#include "battle/projectiles/projectile_launch.h"
#include "battle/projectiles/rock_catapult_ctr.h"
#include "engine/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "game/g_ctr.h"

namespace ProjectileTemplates {
namespace {

using engine::Color;

// Filled by position from the brace lists in Make, so reordering the fields means reordering those
// lists too.
struct Look {
    std::string sprite;
    engine::Vec2 size;      ///< world units
    float trailWidth;
    Color trailColour;
    float trailOffset;      ///< along the picture's +x (its tail), world units
};

engine::GameObject* Build(PoolObjName name, engine::GameObject* parent, const Look& look) {
    engine::GameObject* root = engine::GameObject::Create(std::string(ToString(name)), parent);
    engine::GameObject* icon = engine::GameObject::Create("icon", root);
    auto* sprite = icon->AddComponent<engine::SpriteRenderer>();
    sprite->sprite = look.sprite;
    sprite->size = look.size;
    sprite->sortingOrder = kFlightOrder;
    // Created in this order, the trails become children 0 and 1 of the picture, which are the
    // slots ProjectileTrail::Find reads.
    for (int i = 0; i < 2; ++i) {
        engine::GameObject* t = engine::GameObject::Create("trail" + std::to_string(i), icon);
        // The art points to -x, so a positive offset puts the streak behind it: 0.2 for an arrow
        // 0.56 long. Being a child of the picture, the trail keeps to the tail when the projectile
        // turns.
        t->transform().SetLocalPosition({look.trailOffset, 0.0f, 0.0f});
        auto* trail = t->AddComponent<engine::TrailRenderer>();
        trail->startWidth = look.trailWidth;
        trail->endWidth = 0.0f;
        trail->startColor = look.trailColour;
        // Same colour with zero alpha, so the streak fades out without changing its hue.
        trail->endColor = {look.trailColour.r, look.trailColour.g, look.trailColour.b, 0.0f};
        trail->minVertexDistance = 0.03f;
        trail->sortingOrder = kTrailOrder;
        // Both start switched off; the launch turns one of them on through
        // ProjectileTrail::Alternate.
        trail->enabled = false;
    }
    return root;
}

}  // namespace

engine::GameObject* Make(PoolObjName name, engine::GameObject* parent) {
    // Entry 0 of each sprite list is read, so the general resources must be filled before a
    // projectile is made.
    const GENERAL_SOURCES& art = GCtr::generalSources();
    engine::GameObject* root = nullptr;
    switch (name) {
        case PoolObjName::C_ArrowCommon:
            root = Build(name, parent, {art.sprArrow[0], {0.56f, 0.12f}, 0.05f, {1.0f, 1.0f, 0.95f, 0.7f}, 0.2f});
            // The controller is added after Build, once the children that its Awake looks up
            // exist; the other kinds keep the same order.
            root->AddComponent<Arrow_CommonsCtr>();
            break;
        case PoolObjName::C_ArrowChaseCommon:
            root = Build(name, parent, {art.sprArrow[0], {0.6f, 0.13f}, 0.07f, {1.0f, 0.92f, 0.55f, 0.85f}, 0.2f});
            root->AddComponent<Arrow_Chase_CommonsCtr>();
            break;
        case PoolObjName::C_ArrowBallista:
            root = Build(name, parent, {art.sprArrow2[0], {0.9f, 0.2f}, 0.09f, {0.9f, 0.9f, 0.88f, 0.6f}, 0.34f});
            root->AddComponent<Arrow_BallistaCtr>();
            break;
        case PoolObjName::C_RockCatapult:
            root = Build(name, parent, {ProjectileArt::kRock, {0.4f, 0.4f}, 0.16f, {0.62f, 0.52f, 0.4f, 0.55f}, 0.0f});
            root->AddComponent<Rock_CatapultCtr>();
            break;
        case PoolObjName::C_OrbCommon:
            root = Build(name, parent, {art.sprOrb[0], {0.36f, 0.36f}, 0.2f, {0.78f, 0.66f, 1.0f, 0.75f}, 0.0f});
            root->AddComponent<Orb_CommonsCtr>();
            break;
        // Nothing has been created at this point, so an unknown kind returns null and leaves no
        // stray object under the parent.
        default: break;
    }
    return root;
}

void PlugProjectiles(PoolManagersCtr& pools) {
    ProjectileArt::RegisterSprites();
    // The factory captures name by value because it can be called after this loop has ended; home
    // is the parent the new object is created under.
    for (PoolObjName name : {PoolObjName::C_ArrowCommon, PoolObjName::C_ArrowChaseCommon, PoolObjName::C_ArrowBallista,
                             PoolObjName::C_OrbCommon, PoolObjName::C_RockCatapult})
        pools._commons.SetTemplate(name, [name](engine::GameObject* home) { return Make(name, home); });
    ProjectileLaunch::Install();
}

}  // namespace ProjectileTemplates
