#include "engine/render/renderer.h"

#include <algorithm>

#include "engine/camera/camera.h"
#include "engine/camera/camera_follow.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/render/canvas_drawer.h"
#include "engine/render/painter.h"
#include "engine/render/sprite_registry.h"
#include "engine/render/trail_renderer.h"
#include "engine/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_tree.h"
#include "engine/world.h"

namespace engine {
namespace {

constexpr Color kNoCameraColor{0.05f, 0.05f, 0.07f, 1.0f};

/// One thing the world pass draws: a drawable or a world-space canvas.
struct WorldItem {
    int order;
    WorldDrawable* drawable;
    Canvas* canvas;
};

void CollectWorld(GameObject* o, std::vector<WorldItem>& world) {
    if (!o->activeInHierarchy()) return;
    for (const auto& c : o->components())
        if (auto* d = dynamic_cast<WorldDrawable*>(c.get()); d && d->enabled)
            world.push_back({d->sortingOrder, d, nullptr});
    for (GameObject* child : o->children()) CollectWorld(child, world);
}

/// World drawables and world-space canvases, in draw order.
std::vector<WorldItem> WorldItems() {
    std::vector<WorldItem> world;
    for (GameObject* root : World::Get().roots()) CollectWorld(root, world);
    for (Canvas* canvas : UiTree::CanvasesInDrawOrder(CanvasRenderMode::WorldSpace))
        world.push_back({canvas->sortingOrder, nullptr, canvas});
    std::stable_sort(world.begin(), world.end(), [](const WorldItem& a, const WorldItem& b) { return a.order < b.order; });
    return world;
}

/// Maps y-up units whose rectangle `units` fills `area` (target pixels, y down).
Affine2 MapOnto(Rect units, Rect area) {
    float sx = units.w != 0 ? area.w / units.w : 1.0f;
    float sy = units.h != 0 ? -area.h / units.h : -1.0f;
    return {sx, 0, 0, sy, area.x - units.x * sx, area.y + area.h - units.y * sy};
}

}  // namespace

void Renderer::Install() {
    if (installed_) return;
    installed_ = true;
    World& w = World::Get();
    w.AddSystem(FramePhase::Late, [] {
        TrailRenderer::SampleAll(Time::time());
        CameraFollow::StepAll(Time::deltaTime());
    });
    w.AddSystem(FramePhase::Draw, [] {
        if (!target_) return;
        target_->BeginFrame();
        DrawScene(target_->painter(), target_->gameArea());
        target_->EndFrame();
    });
    w.AddResetHook([] {
        TrailRenderer::ResetAll();
        CameraFollow::ResetAll();
        Camera::ResetAll();
        SpriteRegistry::Reset();
        stats_ = {};
    });
}

void Renderer::SetTarget(RenderTarget* target) { target_ = target; }

bool Renderer::CapturePicture(const std::string& path, std::string& error) {
    if (!target_) {
        error = "nothing is drawn in this run (no window and no offscreen picture)";
        return false;
    }
    target_->BeginFrame();
    DrawScene(target_->painter(), target_->gameArea());
    return target_->SavePicture(path, error);
}

std::vector<WorldDrawable*> Renderer::WorldDrawOrder() {
    std::vector<WorldDrawable*> out;
    for (const WorldItem& item : WorldItems())
        if (item.drawable) out.push_back(item.drawable);
    return out;
}

std::vector<Canvas*> Renderer::ScreenCanvasOrder() {
    return UiTree::CanvasesInDrawOrder(CanvasRenderMode::ScreenSpace);
}

void Renderer::DrawScene(Painter& painter, Rect area) {
    std::vector<WorldItem> world = WorldItems();
    std::vector<Canvas*> screen = UiTree::CanvasesInDrawOrder(CanvasRenderMode::ScreenSpace);
    stats_ = {};
    stats_.frame = Time::frameCount();

    painter.SetTransform({});
    Camera* camera = Camera::main();
    painter.FillRect({area.x, area.y, area.w, area.h}, camera ? camera->backgroundColor : kNoCameraColor);
    if (camera) {
        Rect view = camera->viewRect();
        painter.PushClip(area);  // nothing of the world spills into the letterbox bars
        for (const WorldItem& item : world) {
            painter.SetTransform(MapOnto(view, area));
            if (item.drawable) {
                item.drawable->Draw(painter);
                ++stats_.worldDrawables;
            } else {
                // A world canvas stands centred on its root object, one canvas unit per
                // world unit before that object's scale.
                Canvas* root = UiTree::RootCanvas(item.canvas->gameObject());
                ApplyObjectTransform(painter, root->transform());
                Vec2 size = root->size();
                painter.Translate({-size.x * 0.5f, -size.y * 0.5f});
                DrawCanvasTree(painter, *item.canvas, painter.transform());
                ++stats_.worldCanvases;
            }
        }
        painter.PopClip();
    } else if (!world.empty()) {
        LogOnce("no-camera", "the scene has world objects but no live Camera; only the interface is drawn");
    }

    Vec2 screenSize = Canvas::screenSize();
    Affine2 screenMap = MapOnto({0, 0, screenSize.x, screenSize.y}, area);
    for (Canvas* canvas : screen) {
        const Canvas* root = UiTree::RootCanvas(canvas->gameObject());
        DrawCanvasTree(painter, *canvas, screenMap * Affine2::Scaling(Vec2{1, 1} * root->ScaleFor(screenSize)));
        ++stats_.screenCanvases;
    }
    painter.SetTransform({});
}

}  // namespace engine
