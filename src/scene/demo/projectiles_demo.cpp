/*
 * Builds a firing range and drives it from one behaviour. BuildProjectilesDemo first creates the
 * game controller objects and plugs the projectile templates into the pool manager, then lays out
 * five lanes and copies them into the director. From then on ProjectilesDirector::Update sways the
 * targets and launches a shot whenever a lane's next due time has passed. Figures are drawn by
 * paint callbacks stored in a FigureRenderer. A separate runner at the bottom moves through
 * testArcMovement and never touches the lanes.
 */
#include "scene/demo/projectiles_demo.h"

#include <cmath>
#include <string>
#include <vector>

#include "battle/pools/pool_managers_ctr.h"
#include "battle/projectiles/projectile_launch.h"
#include "battle/projectiles/projectile_templates.h"
#include "engine/camera/camera.h"
#include "engine/game_object.h"
#include "engine/render/painter.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time.h"
#include "game/g_ctr.h"
#include "scene/demo/test_arc_movement.h"
#include "scene/game_controller_scene.h"

namespace scene::demo {
namespace {

using namespace engine;
using Kind = ProjectileLaunch::Kind;

constexpr float kCameraSize = 5.0f;
constexpr float kVolley = 1.1f;       ///< seconds between two shots of a post
constexpr float kSwaySpeed = 1.9f;    ///< radians per second: fast enough that some shots miss
// Passed with every launch whatever the kind, not just for the rock lane.
constexpr float kRockArea = 1.2f;

FigureRenderer* Figure(GameObject* ob, std::function<void(Painter&, const FigureRenderer&)> paint, int order) {
    auto* fig = ob->AddComponent<FigureRenderer>();
    fig->draw = std::move(paint);
    fig->sortingOrder = order;
    return fig;
}

/// A straw target on a pole; its feet are the object's position.
void StrawTarget(Painter& p, const FigureRenderer&) {
    p.FillEllipse({0.0f, 0.0f}, {0.3f, 0.08f}, Color{0, 0, 0, 0.25f});
    p.FillRect({-0.04f, 0.0f, 0.08f, 0.7f}, Color::FromRgb8(120, 84, 50));
    p.FillEllipse({0.0f, 1.0f}, {0.32f, 0.36f}, Color::FromRgb8(222, 190, 110));
    p.StrokeEllipse({0.0f, 1.0f}, {0.22f, 0.25f}, 0.05f, Color::FromRgb8(200, 60, 50));
    p.FillCircle({0.0f, 1.0f}, 0.08f, Color::FromRgb8(200, 60, 50));
}

/// A post the shots leave from, with a coloured pennant naming the kind.
std::function<void(Painter&, const FigureRenderer&)> Post(Color pennant) {
    // The pennant is captured by value because the renderer keeps calling this lambda long after
    // Post has returned.
    return [pennant](Painter& p, const FigureRenderer&) {
        p.FillEllipse({0.0f, 0.0f}, {0.25f, 0.07f}, Color{0, 0, 0, 0.25f});
        p.FillRect({-0.05f, 0.0f, 0.1f, 0.9f}, Color::FromRgb8(96, 70, 46));
        const Vec2 flag[3] = {{0.05f, 0.9f}, {0.45f, 0.78f}, {0.05f, 0.66f}};
        p.FillPolygon(flag, pennant);
    };
}

/// One lane: a post, a swaying target and the kind it shoots.
struct Lane {
    Kind kind;
    GameObject* post = nullptr;
    GameObject* target = nullptr;
    // Centre of the sway, at the target's feet; the post stands 0.6 lower.
    Vec2 home;
    // Radians added to the sine, so that the lanes do not swing in step.
    float phase = 0.0f;
};

// Runs the lanes from absolute time: positions and due times are computed from Time::time(), and
// the only state carried between frames is the shot count per lane. The lanes and heroPost must be
// filled in before the first shot falls due.
class ProjectilesDirector : public Behaviour {
public:
    std::vector<Lane> lanes;
    GameObject* heroPost = nullptr;  ///< tagged "Player": its orbs show the hero's picture

    void Update() override {
        const float now = static_cast<float>(Time::time());
        for (size_t i = 0; i < lanes.size(); ++i) {
            Lane& lane = lanes[i];
            // The swing is 0.9 to either side of home, so with home.x at 1.3 a target travels
            // between 0.4 and 2.2, one full swing taking about 3.3 seconds.
            const float sway = std::sin(now * kSwaySpeed + lane.phase) * 0.9f;
            lane.target->transform().SetPosition({lane.home.x + sway, lane.home.y, 0.0f});
            // The 0.15 per lane staggers the volleys: lane 2 fires at 1.1 + 0.3 = 1.4 seconds,
            // then at 2.5, 3.6 and so on. Counting shots instead of adding up frame times keeps
            // the rhythm from drifting.
            const float due = kVolley * static_cast<float>(shots_[i] + 1) + 0.15f * static_cast<float>(i);
            // At most one shot per lane leaves in a frame, so after a long stall the missed ones
            // follow on successive frames.
            if (now < due) continue;
            ++shots_[i];
            // The count has already been raised, so the orb lane's 2nd, 4th and later even shots
            // name the hero post as shooter and the odd ones the lane's own post. The starting
            // point below is the same for both.
            GameObject* shooter = lane.kind == Kind::Orb && shots_[i] % 2 == 0 ? heroPost : lane.post;
            const Vec3 from = lane.post->transform().position() + Vec3{0.25f, 0.8f, 0.0f};
            ProjectileLaunch::Launch(static_cast<int>(lane.kind), shooter, from, lane.target, 0.0f, nullptr, kRockArea);
        }
    }

    // Shots fired so far, indexed like lanes. The size is fixed at eight, so lanes must not hold
    // more entries than that.
    std::vector<int> shots_ = std::vector<int>(8, 0);
};

GameObject* Flag(const char* name, Vec2 at, Color colour) {
    GameObject* ob = GameObject::Create(name);
    ob->transform().SetPosition({at, 0.0f});
    Figure(ob, Post(colour), 500);
    return ob;
}

}  // namespace

void BuildProjectilesDemo() {
    BuildGameController();
    // Needs the pool manager, so BuildGameController has to run before this.
    ProjectileTemplates::PlugProjectiles(*PoolManagersCtr::ins());
    if (Camera* cam = Camera::main()) {
        cam->orthographicSize = kCameraSize;
        cam->backgroundColor = Color::FromRgb8(92, 128, 70);
    }
    auto* field = GameObject::Create("Field");
    auto* ground = field->AddComponent<SpriteRenderer>();
    ground->sprite = "ui/rounded";
    ground->size = {5.2f, 9.4f};
    ground->color = Color::FromRgb8(150, 130, 90);
    ground->sortingOrder = -1000;

    auto* director = GameObject::Create("Director")->AddComponent<ProjectilesDirector>();
    struct LaneLook {
        Kind kind;
        Color pennant;
    };
    const LaneLook looks[] = {{Kind::Arrow, Color::FromRgb8(214, 64, 52)},      {Kind::Bolt, Color::FromRgb8(90, 96, 110)},
                              {Kind::HomingArrow, Color::FromRgb8(250, 210, 70)}, {Kind::Rock, Color::FromRgb8(140, 130, 120)},
                              {Kind::Orb, Color::FromRgb8(128, 80, 250)}};
    float y = 2.9f;
    // The rows run downwards at y = 2.9, 1.35, -0.2, -1.75 and -3.3; another entry in looks would
    // land at -4.85, among the flags below.
    for (size_t i = 0; i < std::size(looks); ++i, y -= 1.55f) {
        Lane lane;
        lane.kind = looks[i].kind;
        lane.post = Flag("Post", {-2.2f, y - 0.6f}, looks[i].pennant);
        lane.home = {1.3f, y};
        lane.phase = static_cast<float>(i) * 1.3f;
        lane.target = GameObject::Create("Target");
        lane.target->transform().SetPosition({lane.home, 0.0f});
        Figure(lane.target, StrawTarget, 500);
        // The director receives a copy, so the lane must be complete by this point.
        director->lanes.push_back(lane);
    }
    director->heroPost = GameObject::Create("HeroPost");
    director->heroPost->SetTag(GCtr::strTag.at("Player"));
    // Relies on the orb lane being the last entry in looks: back() is then the orb's post, and the
    // hero post hangs under it.
    director->heroPost->SetParent(director->lanes.back().post, false);

    // The orb's curve on its own, between two flags: a mostly vertical run bows sideways.
    GameObject* a = Flag("PointA", {-1.6f, -4.4f}, Color::White());
    GameObject* b = Flag("PointB", {1.8f, -3.2f}, Color::White());
    GameObject* runner = GameObject::Create("ArcRunner");
    auto* orb = runner->AddComponent<SpriteRenderer>();
    orb->sprite = GCtr::generalSources().sprOrb[1];
    orb->size = {0.36f, 0.36f};
    // Sorted like a projectile in flight, using the constant the templates provide.
    orb->sortingOrder = ProjectileTemplates::kFlightOrder;
    auto* harness = runner->AddComponent<testArcMovement>();
    harness->pointA = a;
    harness->pointB = b;
}

}  // namespace scene::demo
