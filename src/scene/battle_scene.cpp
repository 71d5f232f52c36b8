/*
 * Builds the battlefield from code and starts battles on it. BuildBattleScene sets up the pools,
 * camera, hero, controller and one inactive object tree per stage layout; the pools are given the
 * Make functions as templates for allies and enemies. StartBattle then makes sure stage tables are
 * loaded, chooses the stage or a trial profile, and hands over to MainGamesCtr. The scene must be
 * built before a battle is started, since the controller and its stages come from there.
 */
#include "scene/battle_scene.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <memory>
#include <string>

#include "battle/chars/allies/army_units.h"
#include "battle/chars/allies_ctr.h"
#include "battle/chars/enemies/enemy_types.h"
#include "battle/chars/player_ctr.h"
#include "battle/main_games_ctr.h"
#include "battle/pools/pool_managers_ctr.h"
#include "battle/projectiles/projectile_templates.h"
#include "battle/stage_profile.h"
#include "core/dt_ctr.h"
#include "data/config_json.h"
#include "data/game_configs.h"
#include "engine/app_folder.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/camera/camera.h"
#include "engine/log.h"
#include "engine/navigation/nav_agent.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/painter.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "engine/ui/animator.h"
#include "engine/ui/button.h"
#include "game/g_ctr.h"
#include "scene/art/char_art.h"
#include "scene/art/stage_art.h"
#include "scene/pool_scene.h"
#include "scene/stages/map_tap.h"
#include "scene/stages/stage_layouts.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "ui/battle/auto_recruit.h"
#include "ui/battle/bar_value_ctr.h"
#include "ui/battle/p_recruit_ctr.h"
#include "ui/battle/sf_reset.h"
#include "ui/battle/ui_ctr.h"
#include "ui/battle/vc_ctr.h"

namespace scene {
namespace {

constexpr int kGroundOrder = -30000;    // below every character and piece of scenery
constexpr float kCameraHalfHeight = 4.5f;  // world units from the view's centre to its top
constexpr float kDoorSeconds = 0.35f;    // the leaves swing open or shut in this time
constexpr float kDoorSpawnDrop = 0.35f;  // the spawn point stands just in front of the door
constexpr float kHeroBodyRadius = 0.22f;  // the hero's feet against the walls
constexpr float kBarWorldWidth = 0.56f;  // a health bar's size over a character's head
constexpr float kBarWorldHeight = 0.08f;

const std::string& Tag(const char* key) { return GCtr::strTag.at(key); }

engine::FigureRenderer* AddFigure(engine::GameObject* ob, FigurePaint paint, int order = 0) {
    auto* fig = ob->AddComponent<engine::FigureRenderer>();
    fig->draw = std::move(paint);
    fig->sortingOrder = order;
    return fig;
}

// A stretched part fills its parent. Otherwise the part has the bar's full size and is anchored
// and pivoted at its left edge, so a change of width moves the right end and leaves the left one
// in place.
engine::GameObject* BarPart(const char* name, engine::GameObject* parent, engine::Color colour, bool stretch) {
    engine::GameObject* o = engine::GameObject::Create(name, parent);
    auto* rt = o->AddComponent<engine::RectTransform>();
    if (stretch) {
        rt->Stretch();
    } else {
        rt->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
        rt->pivot = {0.0f, 0.5f};
        rt->sizeDelta = GCtr::generalSources().szBar;
    }
    auto* img = o->AddComponent<engine::Image>();
    img->sprite = "ui/rect";
    img->color = colour;
    img->raycastTarget = false;
    return o;
}

/// The health bar: a small world canvas over the head, the value bar's dark backing
/// with its light trailing part under the value part.
void MakeHealthBar(engine::GameObject* root, float height, engine::Color colour) {
    const engine::Vec2 full = GCtr::generalSources().szBar;
    engine::GameObject* bar = engine::GameObject::Create("bar", root);
    bar->transform().SetLocalPosition({0.0f, height, 0.0f});
    // The canvas is laid out in the units of `szBar` and scaled down to world size, so the bar
    // measures 0.56 by 0.08 whatever those units are. With a size of 140 by 20, both scales would
    // be 0.004. Neither side of `szBar` may be zero.
    bar->transform().SetLocalScale({kBarWorldWidth / full.x, kBarWorldHeight / full.y, 1.0f});
    auto* canvas = bar->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::CanvasRenderMode::WorldSpace;
    canvas->referenceResolution = full;
    bar->AddComponent<engine::RectTransform>()->sizeDelta = full;
    engine::GameObject* parts = BarPart("Parts", bar, engine::Color{0.08f, 0.07f, 0.08f, 0.9f}, true);
    // The trail is created before the value so that it lies underneath and shows where the value
    // part has shrunk.
    BarPart("Trail", parts, engine::Color::FromRgb8(255, 238, 205), false);
    BarPart("Value", parts, colour, false);
    bar->AddComponent<BarValueCtr>();
}

/// The children every character shares after its skeleton: the bar and the effects.
void AddBarAndEffects(engine::GameObject* root, float height, engine::Color barColour) {
    MakeHealthBar(root, height + 0.14f, barColour);
    engine::GameObject* fx = engine::GameObject::Create("fx", root);
    engine::GameObject* heal = engine::GameObject::Create("heal", fx);
    AddFigure(heal, HealFx());
    heal->SetActive(false);
    engine::GameObject* stun = engine::GameObject::Create("stun", fx);
    AddFigure(stun, StunFx(height));
    stun->SetActive(false);
}

// The skeleton and the figure share one object, so the paint function finds its pose on the object
// it is drawn for.
engine::GameObject* MakeSkeleton(engine::GameObject* parent, const std::string& kind, FigurePaint paint) {
    engine::GameObject* skg = engine::GameObject::Create("skg", parent);
    skg->AddComponent<engine::SkeletonAnimation>(kind);
    AddFigure(skg, std::move(paint));
    return skg;
}

/// Fighters keep about a body's width apart; bosses and machines take more room.
float AgentRadius(float figureHeight) { return figureHeight > 1.1f ? 0.32f : 0.2f; }

// Turns a unit type into its pool name by position: type 1 gives A_Swordsmam itself and type 3 the
// name two places later. Both enums must therefore list the units in the same order without gaps;
// a value inserted in one alone would hand out the wrong unit.
PoolObjName AllyPoolName(ArmyType type) {
    return static_cast<PoolObjName>(static_cast<int>(PoolObjName::A_Swordsmam) + static_cast<int>(type) - 1);
}

// Works like AllyPoolName, counted from E_Swordman, and needs the same matching order of the two
// enums.
PoolObjName EnemyPoolName(EnemiesType type) {
    return static_cast<PoolObjName>(static_cast<int>(PoolObjName::E_Swordman) + static_cast<int>(type) - 1);
}

// Gives each pool a function that makes one character under the parent it is passed. The loops run
// from 1 to the last type named in their conditions, so a type added after IllusionGareth or Boss5
// gets no template until the bound is moved. `type` is captured by value because it ends with its
// loop pass.
void PlugTemplates(PoolManagersCtr& pools) {
    for (int t = 1; t <= static_cast<int>(ArmyType::IllusionGareth); ++t) {
        const auto type = static_cast<ArmyType>(t);
        pools._allies.SetTemplate(AllyPoolName(type), [type](engine::GameObject* home) { return MakeAlly(type, home); });
    }
    for (int t = 1; t <= static_cast<int>(EnemiesType::Boss5); ++t) {
        const auto type = static_cast<EnemiesType>(t);
        pools._enemys.SetTemplate(EnemyPoolName(type), [type](engine::GameObject* home) { return MakeEnemy(type, home); });
    }
}

// A door is an object with the painted leaves, a sign above and a spawn point in front as
// children, driven by two animator triggers. `index` counts from 0 and the name from 1, so index 0
// is "Door1".
engine::GameObject* MakeDoor(engine::GameObject* parent, int index, engine::Vec2 at, const StageLayout& layout) {
    engine::GameObject* door = engine::GameObject::Create("Door" + std::to_string(index + 1), parent);
    door->transform().SetPosition({at, 0.0f});
    engine::GameObject* art = engine::GameObject::Create("art", door);
    auto* leaves = art->AddComponent<DoorArt>();
    // The stone leans 30 percent toward the stage's edge colour, so doors match the ground they
    // stand on.
    leaves->stone = engine::Color::Lerp(engine::Color::FromRgb8(128, 124, 120), layout.edge, 0.3f);
    engine::GameObject* sign = engine::GameObject::Create("sign", door);
    sign->transform().SetLocalPosition({0.0f, 1.32f, 0.0f});
    AddFigure(sign, [](engine::Painter& p, const engine::FigureRenderer&) {
        // The skull looks the same on every door, so one cache key serves them all. A drawing that
        // differed by door would need a key for each.
        constexpr uint64_t kSkullSign = 0x5c011ULL;
        p.DrawCached(kSkullSign, {-0.16f, -0.16f, 0.32f, 0.32f}, [](engine::Painter& q) {
            q.FillCircle({0.0f, 0.0f}, 0.13f, engine::Color::FromRgb8(236, 228, 206));
            q.FillCircle({-0.045f, 0.01f}, 0.03f, engine::Color::FromRgb8(40, 30, 30));
            q.FillCircle({0.045f, 0.01f}, 0.03f, engine::Color::FromRgb8(40, 30, 30));
            q.FillRect({-0.06f, -0.1f, 0.12f, 0.04f}, engine::Color::FromRgb8(236, 228, 206));
        }, engine::PictureKeep::AtOnce);
    });
    engine::GameObject* spawn = engine::GameObject::Create("spawn", door);
    spawn->transform().SetLocalPosition({0.0f, -kDoorSpawnDrop, 0.0f});

    auto* anim = door->AddComponent<engine::Animator>();
    // Makes the function behind a trigger. The starting value is read from the leaves when the
    // inner function runs, not when the door is built, so a door told to shut while half open at
    // 0.5 swings from 0.5 to 0 rather than jumping to fully open first.
    auto swing = [leaves](float to) {
        return [leaves, to](engine::GameObject& self) {
            return std::vector<engine::Tween>{
                engine::Tween::Float(&self, leaves->open, to, kDoorSeconds, [leaves](float v) { leaves->open = v; })};
        };
    };
    // "show" opens the leaves and "idle" shuts them.
    anim->AddTrigger("show", swing(1.0f));
    anim->AddTrigger("idle", swing(0.0f));
    return door;
}

// Builds a point with two faces, "enabled" and "locked", and leaves the enabled one active. The
// "spawn" child hangs under the enabled face, so it is inactive along with it. The button and the
// tap component sit on the parent and are not affected by switching faces.
engine::GameObject* MakeSpawnPoint(engine::GameObject* parent, int index, engine::Vec2 at) {
    engine::GameObject* box = engine::GameObject::Create("PosSpawnAllies" + std::to_string(index + 1), parent);
    box->transform().SetPosition({at, 0.0f});
    box->AddComponent<engine::Button>();
    box->AddComponent<MapTap>();
    // The order is taken from half a unit further up the field than the point really is.
    const int order = CharCtr::OrderLayerOf(at.y + 0.5f);  // behind the recruits who stand on it
    engine::GameObject* on = engine::GameObject::Create("enabled", box);
    AddFigure(on, SpawnPointArt(index, false), order);
    engine::GameObject::Create("spawn", on);
    engine::GameObject* locked = engine::GameObject::Create("locked", box);
    AddFigure(locked, SpawnPointArt(index, true), order);
    locked->SetActive(false);
    return box;
}

}  // namespace

// Assembles one ally for the pool: root, navigation, collider, skeleton, bar and effects. The
// controller goes on last, when the children it works with are already in place.
engine::GameObject* MakeAlly(ArmyType type, engine::GameObject* parent) {
    engine::GameObject* root = engine::GameObject::Create(std::string("A_") + AnimKindOf(type), parent);
    root->SetTag(Tag("Allies"));
    // The same radius serves navigation and area hits. A figure 1.2 high gets 0.32, while one of
    // exactly 1.1 still gets 0.2.
    root->AddComponent<engine::NavAgent>()->SetRadius(AgentRadius(FigureHeight(type)));
    root->AddComponent<engine::CircleCollider2D>(AgentRadius(FigureHeight(type)), true);  // found by area hits
    MakeSkeleton(root, AnimKindOf(type), ArmyFigure(type));
    AddBarAndEffects(root, FigureHeight(type), engine::Color::FromRgb8(92, 200, 84));
    ArmyUnits::AddController(*root, type);
    return root;
}

// Follows the same steps as MakeAlly, with the enemy tag, figures, bar colour and controller. A
// child that both sides need belongs in the shared helpers, so that the two trees stay alike.
engine::GameObject* MakeEnemy(EnemiesType type, engine::GameObject* parent) {
    engine::GameObject* root = engine::GameObject::Create(std::string("E_") + AnimKindOf(type), parent);
    root->SetTag(Tag("Enemie"));
    root->AddComponent<engine::NavAgent>()->SetRadius(AgentRadius(FigureHeight(type)));
    root->AddComponent<engine::CircleCollider2D>(AgentRadius(FigureHeight(type)), true);  // found by area hits
    MakeSkeleton(root, AnimKindOf(type), EnemyFigure(type));
    AddBarAndEffects(root, FigureHeight(type), engine::Color::FromRgb8(224, 64, 56));
    AddEnemiesCtr(root, type);  // the kind of the type
    return root;
}

// One hero object carries the skeletons of all four heroes, each named after its animation kind
// and inactive until one is chosen. Unlike the other characters the hero has no navigation agent:
// a rigid body and a collider move it against the walls.
engine::GameObject* MakeHero(engine::GameObject* parent) {
    engine::GameObject* root = engine::GameObject::Create("Hero", parent);
    root->SetTag(Tag("Player"));
    engine::GameObject* heroes = engine::GameObject::Create("heroes", root);
    for (int i = 0; i < 4; ++i) {
        engine::GameObject* skg = MakeSkeleton(heroes, HeroAnimKind(i), HeroFigure(i));
        skg->SetName(HeroAnimKind(i));
        skg->SetActive(false);
    }
    // The bar and the stun effect are placed once, by the first hero's height, and shared by the
    // other three.
    AddBarAndEffects(root, HeroFigureHeight(0), engine::Color::FromRgb8(250, 210, 70));
    root->AddComponent<engine::Rigidbody2D>();
    root->AddComponent<engine::CircleCollider2D>(kHeroBodyRadius);  // stopped by the stage's walls
    root->AddComponent<PlayerCtr>();
    return root;
}

// Turns a layout into scene objects and returns a StageManager pointing at them; the objects
// themselves belong to the scene tree under `parent`. The stage is handed back inactive, so
// several can lie in the same place.
std::unique_ptr<StageManager> BuildStage(const StageLayout& layout, int index, engine::GameObject* parent) {
    auto stage = std::make_unique<StageManager>();
    engine::GameObject* box = engine::GameObject::Create("Stage" + std::to_string(index + 1), parent);
    stage->_box = box;
    AddFigure(engine::GameObject::Create("ground", box), GroundArt(layout), kGroundOrder);
    engine::GameObject* scenery = engine::GameObject::Create("scenery", box);
    // Each prop gets its own seed, counted up from a hundred times the stage index: stage index 2
    // uses 200, 201 and so on. The scenery so looks the same at each build, and stages share no
    // seeds while they have at most 100 props. Inserting a prop shifts the seeds of those after
    // it.
    unsigned seed = static_cast<unsigned>(index) * 100U;
    for (const SceneryItem& item : layout.scenery) {
        engine::GameObject* ob = engine::GameObject::Create("prop", scenery);
        ob->transform().SetPosition({item.pos, 0.0f});
        ob->transform().SetLocalScale({item.scale, item.scale, 1.0f});
        // Sorted by the prop's own y with the function the characters use, so that figures can
        // pass in front of and behind it.
        AddFigure(ob, SceneryArt(item.kind, seed++), CharCtr::OrderLayerOf(item.pos.y));
    }
    stage->_posHero = engine::GameObject::Create("PosHero", box);
    stage->_posHero->transform().SetPosition({layout.heroPoint, 0.0f});
    stage->_maxCamera = layout.cameraBounds;
    engine::GameObject* allies = engine::GameObject::Create("PosSpawnAllies", box);
    // The count is fixed, so a layout must supply at least three ally points. Doors, below, may be
    // any number.
    for (int i = 0; i < 3; ++i) {
        PosSpawnAlliesManager point;
        point._box = MakeSpawnPoint(allies, i, layout.allySpawns[i]);
        stage->_posSpawnAllies.push_back(point);
    }
    engine::GameObject* doors = engine::GameObject::Create("PosSpawnEnemies", box);
    for (size_t i = 0; i < layout.doors.size(); ++i) {
        PosSpawnEnemiesManager door;
        door._box = MakeDoor(doors, static_cast<int>(i), layout.doors[i], layout);
        stage->_posSpawnEnemies.push_back(door);
    }
    // The hero's body keeps to the painted field and out of the obstacles.
    engine::GameObject* walls = engine::GameObject::Create("Walls", box);
    // The field's outline is an edge, which leaves its inside free to walk in, while obstacles are
    // solid polygons.
    walls->AddComponent<engine::EdgeCollider2D>(layout.field, true);
    for (const auto& hole : layout.obstacles) walls->AddComponent<engine::PolygonCollider2D>(hole);
    engine::GameObject* surface = engine::GameObject::Create("Surface", box);
    stage->_surface = surface->AddComponent<sfReset>();
    // The navigation surface gets the same obstacles as the wall colliders, so the agents and the
    // hero are kept out of the same places. An obstacle must reach both.
    stage->_surface->floor = layout.floor;
    stage->_surface->holes = layout.obstacles;
    box->SetActive(false);
    return stage;
}

// Pools and camera are taken over if they already exist and made otherwise. The hero, the map and
// the controller are made anew on each call. Nothing fights yet: the hero and the stages are left
// inactive.
BattleScene BuildBattleScene(engine::GameObject* parent) {
    BattleScene scene;
    engine::GameObject* root = engine::GameObject::Create("Battle", parent);

    scene.pools = PoolManagersCtr::ins();
    if (!scene.pools) scene.pools = BuildPoolManager(root);
    // Templates are plugged in even when the pools already existed.
    PlugTemplates(*scene.pools);
    ProjectileTemplates::PlugProjectiles(*scene.pools);
    ArmyUnits::InstallIllusionHooks();

    if (!vcCtr::ins()) {
        engine::GameObject* cam = engine::GameObject::Create("BattleCamera", root);
        cam->SetTag("MainCamera");
        auto* camera = cam->AddComponent<engine::Camera>();
        camera->orthographicSize = kCameraHalfHeight;
        cam->AddComponent<vcCtr>();
        scene.camera = cam;
    } else {
        scene.camera = &vcCtr::ins()->gameObject();
    }

    engine::GameObject* map = engine::GameObject::Create("Map", root);
    scene.hero = MakeHero(root)->GetComponent<PlayerCtr>();
    scene.hero->gameObject().SetActive(false);

    engine::GameObject* ctrOb = engine::GameObject::Create("MainGamesCtr", root);
    // The controller must exist before the loop below, which files the stages in its map manager.
    scene.controller = ctrOb->AddComponent<MainGamesCtr>();
    if (scene.camera) scene.controller->_cm = scene.camera->GetComponent<engine::Camera>();
    const auto& layouts = StageLayouts();
    // Stages are added in the order of the layouts, so a stage's place in `_stages` equals its
    // layout index.
    for (size_t i = 0; i < layouts.size(); ++i)
        scene.controller->_mapManager->_stages.push_back(BuildStage(layouts[i], static_cast<int>(i), map));
    return scene;
}

// Stops at the first refusal: if 5 are asked for and the third is refused, 2 have been recruited.
// The caller is not told how many.
void RecruitUnits(ArmyType type, int count) {
    for (int i = 0; i < count; ++i)
        if (!PRecruitCtr::SetSpawnAllies(type)) return;
}

// Loads the default configuration when no stages are present, and does nothing when there are
// some. A failure is logged and not thrown, so the game goes on without waves.
void EnsureStageTables() {
    const auto& bp = DTCtr::GC.BattlePage;
    if (bp && bp->StageManager && !bp->StageManager->TotalStage.empty()) return;
    const auto file = engine::AppFolder::AssetsDir() / "config" / "GameConfigs.json";
    std::ifstream in(file);
    if (!in) {
        engine::Log().error("no configuration with stages, and {} cannot be read; the waves stay empty", file.string());
        return;
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
        // If parsing throws, the assignment does not happen and the previous configuration stays.
        DTCtr::GC = datajson::ParseGameConfigs(text.str());
    } catch (const std::exception& e) {
        engine::Log().error("the default configuration {} cannot be used: {}", file.string(), e.what());
        return;
    }
    // These calls run after the new configuration is in place, first the roots, then the player's
    // data, then the map manager, so that none is set up from the old tables.
    DTCtr::BindRoots();
    DTCtr::GD.Ini();
    MainGamesCtr::MapManager().Ini();
    engine::Log().info("battle: playing on the default configuration {}", file.string());
}

namespace {

/// With --auto-recruit the coins buy the army by themselves, in the order a player of
/// the stage would buy (types not unlocked are passed over); otherwise the player
/// recruits through the spawn points.
void BuyArmyByItself(const std::vector<ArmyType>& order) {
    // Does nothing unless the option is set and a controller exists to carry the component.
    if (!GCtr::autoRecruit || !MainGamesCtr::ins()) return;
    engine::GameObject& host = MainGamesCtr::ins()->gameObject();
    // The component is reused from one battle to the next, so a second start changes the order and
    // does not add a second buyer.
    auto* recruit = host.GetComponent<AutoRecruit>();
    if (!recruit) recruit = host.AddComponent<AutoRecruit>();
    recruit->SetOrder(order);
}

}  // namespace

// Returns true once the battle is running. A stage out of range is refused before any player data
// is touched, although the tables may have been loaded by then.
bool StartBattle(const BattleStart& start) {
    EnsureStageTables();
    const int stageCount = static_cast<int>(StageLayouts().size());
    if (start.stage < 1 || start.stage > stageCount) {
        engine::Log().error("a battle wants a stage from 1 to {}, not {}", stageCount, start.stage);
        return false;
    }
    // The stage's typical profile supplies a trial's defaults, and its recruit order is used for
    // both kinds of battle.
    const StageProfile usual = StageProfiles::Typical(start.stage);
    if (start.trial) {
        StageProfile profile = usual;
        // A negative level means "not given" and keeps the typical one, while 0 counts as a real
        // choice. With hero level 5 and army level -1, only the hero's is replaced.
        if (start.heroLevel >= 0) profile.heroLevel = start.heroLevel;
        if (start.armyLevel >= 0) profile.armyLevel = start.armyLevel;
        DTCtr::_isHoldSaveData = true;  // before the profile replaces the player's own in memory
        StageProfiles::Apply(profile);
        engine::Log().info("trial battle on stage {} ({}): hero level {}, army level {}, the saved game is left alone",
                           start.stage, StageLayouts()[static_cast<size_t>(start.stage - 1)].name, profile.heroLevel,
                           profile.armyLevel);
    } else {
        // Stages are numbered from 1 in the request and from 0 in the saved data, so stage 3 is
        // stored as 2.
        DTCtr::GD.BattlePage.Stages.StageCurrent = start.stage - 1;
    }
    // A guided first battle that was lost stays guided: the guide starts again with it.
    MainGamesCtr::PlayBattle();
    // The flag is how the start is judged, and nothing after this line runs if the battle did not
    // begin.
    if (!MainGamesCtr::_battleIsPlay) return false;
    vcCtr::Ini();
    BuyArmyByItself(usual.recruit);
    return true;
}

// Needs a battle already started, and returns untouched otherwise. It ends the guided state, shows
// the parts of the interface held back for the first game, sets the first wave going and turns on
// automatic buying if asked for.
void FirstBattleWithoutTutorial() {
    if (!MainGamesCtr::_battleIsPlay) return;
    // Without guides the player counts as one who has been through them all, so the
    // store's free gems ask for a video as they do after its guide.
    auto& guides = DTCtr::GD.Tutorial.ActFirstGame;
    // False marks a guide as done, so this one line clears all four.
    guides.TutFirstGame = guides.TutUpgradeKnight = guides.TutArmyUnlock = guides.TutStoreUnlock = false;
    UiCtr::SetShowFirstGameParts(true);
    MainGamesCtr::MapManager().SetStartWave();
    // StageCurrent counts from 0 and Typical from 1, hence the added one.
    BuyArmyByItself(StageProfiles::Typical(DTCtr::GD.BattlePage.Stages.StageCurrent + 1).recruit);
}

}  // namespace scene
