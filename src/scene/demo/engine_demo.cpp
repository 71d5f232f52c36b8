/*
 * Builds a playable scene in code and then runs it. BuildEngineDemo installs the engine modules,
 * creates the floor, obstacles, navigation mesh, agents, two knights, a gem and the camera, and
 * finally a DemoDirector that is given pointers to them. The director's Update turns the joystick
 * into the knight's velocity, picks its clip and refreshes the interface, while PlayClip takes the
 * second knight from clip to clip. Each DemoAgent walks on its own; the director only sets its
 * highlight. Modules must be installed before the objects that use them, and the mesh built before
 * agents are placed on it.
 */
#include "scene/demo/engine_demo.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/skeleton_animation.h"
#include "engine/camera/camera.h"
#include "engine/camera/camera_follow.h"
#include "engine/game_object.h"
#include "engine/input/input.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/nav_crowd.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/random.h"
#include "engine/render/painter.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/time.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/joystick.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "scene/demo/demo_art.h"
#include "scene/demo/demo_interface.h"

namespace scene::demo {
namespace {

using namespace engine;

constexpr float kHalfWidth = 8.0f;    ///< the arena, world units
constexpr float kHalfHeight = 10.0f;
constexpr float kKnightSpeed = 3.2f;  ///< world units per second at full stick
constexpr float kSkillCooldown = 3.0f;
constexpr int kAgents = 36;
constexpr float kOverlapRadius = 1.8f;
constexpr float kAutoSkillIdle = 1.0f;  ///< seconds of rest before the knight uses its skill by itself
// The names go to SetAnimation exactly as spelled here; PlayClip runs through them in this order
// and wraps round.
const char* const kClips[] = {"idle", "walk", "run", "attack", "attack2", "skill", "hit", "cazy", "die"};

/// Draw order of things standing on the floor: lower on the screen is nearer.
int DepthOrder(float y) { return static_cast<int>(std::nearbyint(500.0f - 100.0f * y)); }

/// Keeps a standing object's sorting order in step with its height on the screen.
class DepthSort : public Behaviour {
public:
    // Runs after the Updates, so it sees where the object ended up this frame. Heights of 2 and -2
    // give 300 and 700, so the lower object is drawn over the higher; across the arena the values
    // stay within -500 to 1500.
    void LateUpdate() override {
        if (auto* d = gameObject().GetComponent<WorldDrawable>()) d->sortingOrder = DepthOrder(transform().position().y);
    }
};

/// A navigation agent of the demo: walks to random destinations around the obstacles.
class DemoAgent : public Behaviour {
public:
    NavAgent* agent = nullptr;
    Color colour;
    bool highlighted = false;  ///< inside the overlap circle this frame
    float stride = 0.0f;
    RandomSource* random = nullptr;

    void Start() override { PickDestination(); }
    void Update() override {
        if (!agent) return;
        // Speed times time is the distance walked, so the walking phase advances 9 per world unit
        // and stands still when the agent does: 2 units a second over 0.1 s add 1.8.
        stride += agent->velocity().Magnitude() * Time::deltaTime() * 9.0f;
        if (!agent->pathPending() && agent->remainingDistance() < 0.35f) PickDestination();
    }
    void PickDestination() {
        // A refused point (inside an obstacle, off the floor) just means another try.
        for (int tries = 0; tries < 8; ++tries) {
            // Braces evaluate left to right, so x is drawn before y and a given random sequence
            // yields the same points on every platform.
            Vec2 target{random->Range(-kHalfWidth + 0.5f, kHalfWidth - 0.5f),
                        random->Range(-kHalfHeight + 0.5f, kHalfHeight - 0.5f)};
            if (agent->SetDestination(target)) return;
        }
    }
};

FigureRenderer* AddKnightFigure(GameObject* o, SkeletonAnimation* skeleton, Color armour) {
    auto* figure = o->AddComponent<FigureRenderer>();
    // The pose is read from the skeleton at each draw, so the figure needs no update of its own.
    // The captured pointer must outlive it; both callers keep the two on one object. With no clip
    // playing, the length falls back to 1, not 0.
    figure->draw = [skeleton, armour](Painter& p, const FigureRenderer&) {
        const std::string& clip = skeleton->CurrentName();
        auto entry = skeleton->state().GetCurrent(AnimationState::kBodyTrack);
        PaintKnight(p, clip, skeleton->CurrentTime(), entry ? entry->length() : 1.0f, armour);
    };
    o->AddComponent<DepthSort>();
    return figure;
}

void BuildFloor() {
    auto* floor = GameObject::Create("Floor");
    auto* paint = floor->AddComponent<FigureRenderer>();
    paint->sortingOrder = -10000;
    paint->draw = [](Painter& p, const FigureRenderer&) {
        // Opaque, single-colour shapes: the cheapest kind for a software renderer.
        const Rect arena{-kHalfWidth - 1, -kHalfHeight - 1, 2 * kHalfWidth + 2, 2 * kHalfHeight + 2};
        p.FillRoundedRect(arena, 1.2f, Color::FromRgb8(48, 40, 34));
        p.FillRoundedRect({arena.x + 0.3f, arena.y + 0.3f, arena.w - 0.6f, arena.h - 0.6f}, 1.0f,
                          Color::FromRgb8(78, 100, 64));
        // Flagstones in a loose grid.
        for (int gx = -7; gx <= 7; ++gx)
            for (int gy = -9; gy <= 9; ++gy) {
                // A fixed function of the cell, between 0 and 1: each stone keeps its shade from
                // frame to frame, where a random draw would flicker.
                float jitter = std::sin(gx * 12.9898f + gy * 78.233f) * 0.5f + 0.5f;
                p.FillRoundedRect({gx - 0.45f, gy - 0.42f, 0.9f, 0.84f}, 0.16f,
                                  Color{0.36f + 0.05f * jitter, 0.44f + 0.04f * jitter, 0.31f, 1.0f});
            }
    };
}

// Corners run counter-clockwise from the lower left. A size of {1.8, 0.7} at {2.6, -2.6} spans x
// 1.7 to 3.5 and y -2.95 to -2.25.
std::vector<Vec2> RectOutline(Vec2 at, Vec2 size) {
    Vec2 h = size * 0.5f;
    return {{at.x - h.x, at.y - h.y}, {at.x + h.x, at.y - h.y}, {at.x + h.x, at.y + h.y}, {at.x - h.x, at.y + h.y}};
}

GameObject* BuildObstacle(Vec2 at, Vec2 size) {
    auto* o = GameObject::Create("Obstacle");
    o->transform().SetPosition({at.x, at.y, 0});
    // The outline is centred on {0, 0} because the object already carries the position; the hole
    // in the navigation mesh uses world coordinates instead.
    o->AddComponent<PolygonCollider2D>(RectOutline({0, 0}, size));  // stops the knight
    auto* paint = o->AddComponent<FigureRenderer>();
    // Sorted by the lower edge, where the block meets the floor, and set once because it does not
    // move. The block at y 2.2, 0.9 high, has its foot at 1.75 and order 325: an agent at 1.5 gets
    // 350 and is drawn in front, one at 2.8 gets 220 and is behind.
    paint->sortingOrder = DepthOrder(at.y - size.y * 0.5f);
    paint->draw = [size](Painter& p, const FigureRenderer&) {
        Rect r{-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
        p.FillRoundedRect({r.x + 0.08f, r.y - 0.12f, r.w, r.h}, 0.12f, Color{0, 0, 0, 0.3f});
        p.FillRoundedGradientRect(r, 0.12f, Color::FromRgb8(96, 98, 112), Color::FromRgb8(150, 152, 166),
                                  GradientDirection::Vertical);
        p.StrokeRoundedRect(r, 0.12f, 0.06f, Color::FromRgb8(60, 60, 72));
        p.Line({r.x + 0.2f, r.y + r.h * 0.55f}, {r.x + r.w - 0.2f, r.y + r.h * 0.55f}, 0.04f,
               Color::FromRgb8(80, 80, 96));
    };
    return o;
}

/// Runs the demo each frame: steering, the clip cycle, texts and fills.
class DemoDirector : public Behaviour {
public:
    DemoInterface ui;
    GameObject* knight = nullptr;
    SkeletonAnimation* knightSkeleton = nullptr;
    FigureRenderer* knightFigure = nullptr;
    SkeletonAnimation* showcase = nullptr;
    GameObject* star = nullptr;
    Text* nameplate = nullptr;  ///< on a world-space canvas above the showcase knight
    Rigidbody2D* knightBody = nullptr;
    GameObject* overlap = nullptr;
    std::vector<DemoAgent*> agents;
    int inCircle = 0;
    int clipIndex = 0;
    int atkEvents = 0;
    int coins = 0;
    float cooldownLeft = 0.0f;
    float idleSeconds = 0.0f;
    bool slow = false;

    void Start() override {
        ui.nextClip->onClick.Add([this] { PlayClip(clipIndex + 1); });
        ui.slowMotion->onClick.Add([this] {
            slow = !slow;
            Time::SetTimeScale(slow ? 0.3f : 1.0f);
            AddLogLine(ui, slow ? "Time scale 0.3" : "Time scale 1");
        });
        ui.skill->onClick.Add([this] { UseSkill(); });
        for (int i = 1; i <= 8; ++i) AddLogLine(ui, "Wave " + std::to_string(i) + " held");
        PlayClip(0);
        knightSkeleton->state().SetAnimation(0, "idle", true);
        cooldownLeft = kSkillCooldown * 0.4f;  // the first frames show the fill at work
    }

    // Both the button and the idle knight come through here, so the cooldown check holds for each.
    // The clip does not loop: Update waits for it to complete before going back to idle, walk or
    // run.
    void UseSkill() {
        if (cooldownLeft > 0) return;
        cooldownLeft = kSkillCooldown;
        knightSkeleton->state().SetAnimation(0, "skill", false);
        AddLogLine(ui, "Knight skill");
    }

    void PlayClip(int index) {
        // Callers pass 0 or clipIndex + 1, so the index is not negative; after the ninth clip, 9 %
        // 9 leads back to the first.
        clipIndex = index % static_cast<int>(std::size(kClips));
        auto entry = showcase->state().SetAnimation(0, kClips[clipIndex], false);
        // clipIndex has already moved on, so if no entry comes back the next press tries the clip
        // after it.
        if (!entry) return;
        // The handlers belong to this one entry, so every play adds its own. Complete calls
        // PlayClip again, which chains the clips without a timer.
        entry->Event.Add([this](TrackEntry& e, const AnimationEvent& ev) { MarkEvent(e, ev); });
        entry->Complete.Add([this](TrackEntry&) { PlayClip(clipIndex + 1); });
        AddLogLine(ui, std::string("Clip ") + kClips[clipIndex]);
    }

    void MarkEvent(TrackEntry& e, const AnimationEvent& ev) {
        ++atkEvents;
        coins += 5;
        AddLogLine(ui, "\"" + ev.name + "\" in " + e.name() + " at " + std::to_string(ev.time).substr(0, 4) + " s");
        // A star bursts at the blade.
        star->SetActive(true);
        star->transform().SetLocalScale({0.3f, 0.3f, 1});
        auto* sprite = star->GetComponent<SpriteRenderer>();
        // Also brings back the alpha, which the last fade left at 0.
        sprite->color = Color::FromRgb8(255, 240, 120);
        // A burst lasts 0.3 + 0.6 = 0.9 seconds. If another event comes sooner, the old fade would
        // still be writing the alpha and would dim the new star.
        Tween::Kill(star);
        Tween::Scale(star->transform(), 1.4f, 0.35f).SetEase(Ease::OutBack);
        Tween::Float(star, 1.0f, 0.0f, 0.6f, [sprite](float a) { sprite->color.a = a; }).SetDelay(0.3f);
    }

    void Update() override {
        // Steering: the joystick (and through it, the keyboard and gamepads) sets the
        // body's velocity; the physics step moves it and the walls stop it.
        Vec2 stick = ui.joystick->Value();
        // Squared length 0.01 is a deflection of 0.1: up to that the knight counts as resting, for
        // its clip and for idleSeconds.
        bool moving = stick.SqrMagnitude() > 0.01f;
        knightBody->SetVelocity(stick * kKnightSpeed);
        // Near zero the last facing is kept, so walking straight up or down does not turn the
        // figure.
        if (std::fabs(stick.x) > 0.05f) knightFigure->flipX = stick.x < 0;

        // The overlap circle sweeps a loop; agents inside it light up.
        float t = static_cast<float>(Time::time());
        Vec2 centre{std::cos(t * 0.7f) * 2.2f, -0.8f + std::sin(t * 1.1f) * 1.6f};
        overlap->transform().SetPosition({centre.x, centre.y, 0});
        // Cleared for all before the query sets them again, or agents that have left the circle
        // would stay lit.
        for (DemoAgent* a : agents) a->highlighted = false;
        inCircle = 0;
        for (GameObject* o : Physics2D::OverlapCircleAll(centre, kOverlapRadius))
            if (auto* a = o->GetComponent<DemoAgent>()) a->highlighted = true, ++inCircle;

        const std::string& body = knightSkeleton->CurrentName();
        if (body != "skill" || knightSkeleton->state().GetCurrent(0)->IsComplete()) {
            // A deflection above 0.1 walks and one above 0.6 runs: a stick at 0.5 moves at 1.6
            // units a second and walks.
            const char* want = moving ? (stick.Magnitude() > 0.6f ? "run" : "walk") : "idle";
            // Starting the same clip again each frame would hold it at its first pose.
            if (body != want) knightSkeleton->state().SetAnimation(0, want, true);
        }

        // Left alone, the knight uses its skill whenever it is ready, so the cooldown
        // is always to be seen.
        idleSeconds = moving ? 0.0f : idleSeconds + Time::deltaTime();
        cooldownLeft = std::fmax(0.0f, cooldownLeft - Time::deltaTime());
        // The cooldown has been lowered just above, so UseSkill passes its own check; it sets the
        // cooldown back to 3, and the two lines below then show a full fill and a locked button in
        // the same frame.
        if (cooldownLeft <= 0 && idleSeconds > kAutoSkillIdle) UseSkill();
        ui.cooldown->fillAmount = cooldownLeft / kSkillCooldown;
        ui.skill->interactable = cooldownLeft <= 0;

        auto entry = showcase->state().GetCurrent(0);
        ui.clipBar->fillAmount = entry ? entry->progress() : 0.0f;
        ui.clipLabel->text = entry ? "Clip \"" + entry->name() + "\"  " + std::to_string(entry->time()).substr(0, 4) +
                                         " / " + std::to_string(entry->length()).substr(0, 4) + " s"
                                   : "No clip";
        ui.coinCount->text = std::to_string(coins);
        nameplate->text = entry ? entry->name() : "";
        ui.status->text = "Frame " + std::to_string(Time::frameCount()) + "   time scale " +
                          std::to_string(Time::timeScale()).substr(0, 3) + "\n\"atk\" events " +
                          std::to_string(atkEvents) + "   tweens " + std::to_string(Tween::ActiveCount()) +
                          "   agents in circle " + std::to_string(inCircle) + " / " + std::to_string(agents.size());
    }
};

}  // namespace

void BuildEngineDemo() {
    EventSystem::Install();
    LayoutRebuilder::Install();
    InstallScrollRects();
    Tween::Install();
    AnimationModule::Install();
    RegisterDemoSprites();

    Physics2D::Install();
    NavCrowd::Install();

    BuildFloor();
    // Centre and size of each block. The same pair makes the collider that stops the knight and
    // the hole the agents walk round, so the two stay in step.
    const std::vector<std::pair<Vec2, Vec2>> obstacles = {
        {{-2.6f, 2.2f}, {1.6f, 0.9f}}, {{2.6f, -2.6f}, {1.8f, 0.7f}}, {{-1.6f, 4.6f}, {2.4f, 0.7f}},
        {{-3.0f, -3.2f}, {0.9f, 1.5f}}, {{4.6f, 4.2f}, {1.2f, 1.2f}},  {{0.6f, -6.0f}, {2.6f, 0.8f}},
        {{5.2f, -6.5f}, {1.4f, 1.0f}},  {{-5.0f, 0.6f}, {1.0f, 2.2f}}};
    std::vector<std::vector<Vec2>> holes;
    for (auto [at, size] : obstacles) {
        BuildObstacle(at, size);
        holes.push_back(RectOutline(at, size));
    }
    // The walkable floor: the arena minus the obstacles; a wall loop keeps the knight in.
    const std::vector<Vec2> arena = RectOutline({0, 0}, {2 * kHalfWidth, 2 * kHalfHeight});
    NavMeshSettings navSettings;
    // Matches the radius given to each NavAgent and its collider below; change them together.
    navSettings.agentRadius = 0.25f;
    navSettings.cellSize = 0.1f;
    NavMesh::Build(arena, holes, navSettings);
    GameObject::Create("Walls")->AddComponent<EdgeCollider2D>(arena, true);

    // The overlap circle, painted on the floor under everyone.
    auto* overlap = GameObject::Create("OverlapCircle");
    auto* ring = overlap->AddComponent<FigureRenderer>();
    ring->sortingOrder = -5000;
    ring->draw = [](Painter& p, const FigureRenderer&) {
        p.FillCircle({0, 0}, kOverlapRadius, Color::FromRgb8(255, 230, 90, 45));
        p.StrokeCircle({0, 0}, kOverlapRadius, 0.07f, Color::FromRgb8(255, 230, 90, 200));
    };

    // Walkers on the navigation mesh.
    static RandomSource random = RandomSource::ForPurpose("engine demo");
    std::vector<DemoAgent*> agents;
    const Color shirts[] = {Color::FromRgb8(200, 70, 60), Color::FromRgb8(70, 160, 90), Color::FromRgb8(220, 150, 50),
                            Color::FromRgb8(140, 90, 200)};
    for (int i = 0; i < kAgents; ++i) {
        auto* o = GameObject::Create("Agent");
        o->SetTag("Enemie");
        auto* nav = o->AddComponent<NavAgent>();
        nav->SetSpeed(random.Range(1.2f, 2.2f));
        nav->SetRadius(0.25f);
        // Warp can refuse a point, so each agent gets up to eight random ones; the first accepted
        // ends the loop.
        for (int tries = 0; tries < 8; ++tries)
            if (nav->Warp({random.Range(-kHalfWidth + 0.5f, kHalfWidth - 0.5f),
                           random.Range(-kHalfHeight + 0.5f, kHalfHeight - 0.5f)}))
                break;
        // Agents are moved by NavAgent, not by a body; the collider lets the director's circle
        // query find them.
        o->AddComponent<CircleCollider2D>(0.25f, true);
        auto* a = o->AddComponent<DemoAgent>();
        a->agent = nav;
        a->colour = shirts[i % 4];
        // The agents keep this address after the function returns, which is why random is static.
        a->random = &random;
        auto* f = o->AddComponent<FigureRenderer>();
        f->draw = [a](Painter& p, const FigureRenderer&) { PaintAgent(p, a->colour, a->highlighted, a->stride); };
        o->AddComponent<DepthSort>();
        agents.push_back(a);
    }
    // Trees are scenery: with no collider and no hole in the mesh, the knight and the agents can
    // walk through them.
    for (Vec2 at : {Vec2{-6.2f, 7.5f}, Vec2{6.4f, -7.0f}, Vec2{-5.8f, -7.8f}, Vec2{6.0f, 8.2f}, Vec2{-3.8f, 6.2f}}) {
        auto* tree = GameObject::Create("Tree");
        tree->transform().SetPosition({at.x, at.y, 0});
        auto* s = tree->AddComponent<SpriteRenderer>();
        s->sprite = "demo/tree";
        s->size = {1.8f, 2.2f};
        // The pivot near the foot makes position.y the place where the tree meets the floor, which
        // is what DepthSort orders by.
        s->pivot = {0.5f, 0.05f};
        tree->AddComponent<DepthSort>();
    }

    // The knight the player steers.
    auto* knight = GameObject::Create("Knight");
    knight->SetTag("Player");
    auto* knightSkeleton = knight->AddComponent<SkeletonAnimation>("demo");
    auto* knightFigure = AddKnightFigure(knight, knightSkeleton, Color::FromRgb8(60, 110, 210));
    auto* knightBody = knight->AddComponent<Rigidbody2D>(Rigidbody2D::BodyType::Dynamic);
    knight->AddComponent<CircleCollider2D>(0.3f, false);

    // A second knight that shows every clip in turn, its events marked by a star.
    auto* showcase = GameObject::Create("Showcase");
    showcase->transform().SetPosition({2.3f, 0.2f, 0});
    showcase->transform().SetLocalScale({1.5f, 1.5f, 1});
    auto* showcaseSkeleton = showcase->AddComponent<SkeletonAnimation>("demo");
    AddKnightFigure(showcase, showcaseSkeleton, Color::FromRgb8(180, 60, 70))->flipX = true;
    auto* star = GameObject::Create("EventStar");
    // The star and the nameplate are not children of the showcase but stand at world positions
    // chosen for it; moving the knight means moving all three.
    star->transform().SetPosition({1.2f, 1.4f, 0});
    auto* starSprite = star->AddComponent<SpriteRenderer>();
    starSprite->sprite = "ui/star";
    starSprite->size = {1.2f, 1.2f};
    starSprite->sortingOrder = 2000;
    star->SetActive(false);

    // A nameplate under the showcase: a world-space canvas, drawn among the world's
    // objects by its sorting order. 100 canvas units make one world unit.
    auto* plate = GameObject::Create("Nameplate");
    plate->transform().SetPosition({2.3f, -0.3f, 0});
    plate->transform().SetLocalScale({0.01f, 0.01f, 1});
    auto* plateCanvas = plate->AddComponent<Canvas>();
    plateCanvas->renderMode = CanvasRenderMode::WorldSpace;
    plateCanvas->referenceResolution = {200, 50};
    plateCanvas->sortingOrder = 3000;
    auto* plateBack = GameObject::Create("Back", plate);
    plateBack->AddComponent<RectTransform>()->Stretch();
    plateBack->AddComponent<Image>()->color = Color::FromRgb8(20, 22, 30, 200);
    plateBack->GetComponent<Image>()->sprite = "ui/rounded";
    auto* plateTextObject = GameObject::Create("Text", plate);
    plateTextObject->AddComponent<RectTransform>()->Stretch();
    auto* nameplate = plateTextObject->AddComponent<Text>();
    nameplate->fontSize = 30;
    nameplate->bold = true;
    nameplate->upperCase = true;
    nameplate->color = Color::FromRgb8(250, 200, 60);

    // A gem on a loop of tweens, leaving a trail.
    auto* gem = GameObject::Create("Gem");
    gem->transform().SetPosition({-1.8f, -1.2f, 0});
    auto* gemSprite = gem->AddComponent<SpriteRenderer>();
    gemSprite->sprite = "demo/gem";
    gemSprite->size = {0.7f, 0.7f};
    gemSprite->sortingOrder = 1500;
    auto* trail = gem->AddComponent<TrailRenderer>();
    trail->time = 0.6f;
    trail->startWidth = 0.25f;
    trail->startColor = Color::FromRgb8(120, 230, 255, 200);
    trail->endColor = Color::FromRgb8(120, 230, 255, 0);
    trail->sortingOrder = 1499;
    // Hop calls itself through the tween's callback, one leg at a time: leg 3 leads to path[4 %
    // 4], the starting point, and a round takes 4 * 0.7 = 2.8 seconds. The gem is placed at
    // path[0] above, so the first leg starts on the loop.
    struct Orbit {
        static void Hop(GameObject* g, int leg) {
            static const Vec3 path[] = {{-1.8f, -1.2f, 0}, {-0.4f, -2.6f, 0}, {1.0f, -1.0f, 0}, {-0.6f, 0.2f, 0}};
            Tween::Move(g->transform(), path[(leg + 1) % 4], 0.7f).SetEase(Ease::InOutSine).OnComplete([g, leg] {
                Hop(g, leg + 1);
            });
        }
    };
    Orbit::Hop(gem, 0);
    Tween::Rotate(gem->transform(), 360.0f * 20, 60.0f).SetEase(Ease::Linear);

    // The camera follows the knight inside the arena.
    auto* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->orthographicSize = 7.5f;
    camera->backgroundColor = Color::FromRgb8(30, 34, 44);
    auto* follow = cameraObject->AddComponent<CameraFollow>();
    follow->SetTarget(knight);
    follow->damping = 0.35f;
    follow->offset = {0, 0.6f};
    // The painted floor's rectangle, one unit beyond the walls: x from -9 to 9, y from -11 to 11.
    follow->SetBoundingShape({{-kHalfWidth - 1, -kHalfHeight - 1},
                              {kHalfWidth + 1, -kHalfHeight - 1},
                              {kHalfWidth + 1, kHalfHeight + 1},
                              {-kHalfWidth - 1, kHalfHeight + 1}});
    // Comes after target, offset and bounds so that it lands on the final spot; without it the
    // damped camera would start by gliding in from where it was created.
    follow->SnapToTarget();

    // Comes last because it needs the objects above. Its fields are set after AddComponent and
    // used unchecked, so Start must not run until they are filled.
    auto* director = GameObject::Create("Director")->AddComponent<DemoDirector>();
    director->ui = BuildDemoInterface();
    director->knight = knight;
    director->knightSkeleton = knightSkeleton;
    director->knightFigure = knightFigure;
    director->showcase = showcaseSkeleton;
    director->star = star;
    director->nameplate = nameplate;
    director->knightBody = knightBody;
    director->overlap = overlap;
    director->agents = std::move(agents);
}

}  // namespace scene::demo
