/*
 * Turns the object tree and the live canvases into a sorted plan, then paints that plan through a
 * Painter. The draw phase and CapturePicture share DrawScene, which asks PlanFrame for a new plan
 * each time, so the raw pointers in a plan only have to last until painting ends. The target, the
 * install flag and the counts are static, and each DrawScene overwrites the counts.
 */
#include "engine/render/renderer.h"

#include <algorithm>

#include "engine/camera/camera.h"
#include "engine/camera/camera_follow.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/render/canvas_drawer.h"
#include "engine/render/painter.h"
#include "engine/render/sprite_registry.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_tree.h"
#include "engine/ui/world_anchor.h"
#include "engine/world.h"

namespace engine {
namespace {

constexpr Color kNoCameraColor{0.05f, 0.05f, 0.07f, 1.0f};

// Walks depth first, parent before children. The sorts later are stable, so this visiting order
// decides which of two equal orders is drawn first. An inactive object drops its whole subtree.
void CollectDrawables(GameObject* o, std::vector<DrawItem>& world, std::vector<DrawItem>& over) {
    if (!o->activeInHierarchy()) return;
    for (const auto& c : o->components()) {
        if (c->role() != ComponentRole::WorldDrawable) continue;
        // The cast is unchecked: a component may report the WorldDrawable role only if it derives
        // from WorldDrawable.
        auto* d = static_cast<WorldDrawable*>(c.get());
        // A disabled drawable is skipped alone; its siblings and the object's children are still
        // collected.
        if (d->enabled) (d->overInterface ? over : world).push_back({d->sortingOrder, d, nullptr, nullptr});
    }
    for (GameObject* child : o->children()) CollectDrawables(child, world, over);
}

// Strictly less, so equal orders count as equivalent and keep the sequence they were added in.
bool ByOrder(const DrawItem& a, const DrawItem& b) { return a.order < b.order; }

/// Maps y-up units whose rectangle `units` fills `area` (target pixels, y down).
Affine2 MapOnto(Rect units, Rect area) {
    // For units {-8, -4.5, 16, 9} on area {0, 0, 1600, 900} the scales are 100 and -100 and the
    // offset is (800, 450): the origin lands mid-area and y = 4.5 lands on pixel row 0. A zero
    // extent falls back to a scale of 1 or -1 instead of dividing by zero.
    float sx = units.w != 0 ? area.w / units.w : 1.0f;
    float sy = units.h != 0 ? -area.h / units.h : -1.0f;
    return {sx, 0, 0, sy, area.x - units.x * sx, area.y + area.h - units.y * sy};
}

/// Draws one world item through the camera whose view maps onto `area`.
void DrawWorldItem(Painter& painter, const DrawItem& item, const Affine2& worldMap, FrameDrawStats& stats) {
    // Sets the map outright, so nothing left over from the previous item carries into this one.
    painter.SetTransform(worldMap);
    if (item.drawable) {
        item.drawable->Draw(painter);
        ++stats.worldDrawables;
        return;
    }
    // A world canvas stands centred on its root object, one canvas unit per world unit
    // before that object's scale.
    Canvas* root = UiTree::RootCanvas(item.worldCanvas->gameObject());
    // The root's transform is used for nested canvases too, which keeps all slots of one tree in
    // the same place.
    ApplyObjectTransform(painter, root->transform());
    Vec2 size = root->size();
    // A 200 by 100 canvas moves by (-100, -50), putting its point (100, 50) on the object's
    // origin.
    painter.Translate({-size.x * 0.5f, -size.y * 0.5f});
    DrawCanvasTree(painter, *item.worldCanvas, painter.transform());
    ++stats.worldCanvases;
}

}  // namespace

void Renderer::Install() {
    // A second registration would run each system twice per frame.
    if (installed_) return;
    installed_ = true;
    World& w = World::Get();
    w.AddSystem(FramePhase::Late, [] {
        TrailRenderer::SampleAll(Time::time());
        CameraFollow::StepAll(Time::deltaTime());
        // Anchors placed themselves in LateUpdate; the camera has moved since.
        WorldAnchor::PlaceAll();
    });
    w.AddSystem(FramePhase::Draw, [] {
        // The target is looked up when the phase runs, so SetTarget may come before or after
        // Install.
        if (!target_) return;
        target_->BeginFrame();
        DrawScene(target_->painter(), target_->gameArea());
        target_->EndFrame();
    });
    // A reset leaves target_ and installed_ alone, so drawing goes on without another Install.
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
    // The picture is saved straight after DrawScene, with no EndFrame between. Afterwards
    // lastFrame() describes this drawing.
    target_->BeginFrame();
    DrawScene(target_->painter(), target_->gameArea());
    return target_->SavePicture(path, error);
}

DrawPlan Renderer::PlanFrame() {
    DrawPlan plan;
    std::vector<DrawItem> over;
    for (GameObject* root : World::Get().roots()) CollectDrawables(root, plan.worldPass, over);
    for (Canvas* canvas : UiTree::CanvasesInDrawOrder(CanvasRenderMode::WorldSpace)) {
        const Canvas* root = UiTree::RootCanvas(canvas->gameObject());
        (root->overInterface ? over : plan.worldPass).push_back({canvas->sortingOrder, nullptr, canvas, nullptr});
    }
    std::stable_sort(plan.worldPass.begin(), plan.worldPass.end(), ByOrder);

    // Screen canvases come already in their order; the items over the interface are
    // sorted and merged in after them, so a canvas goes first at an equal order.
    for (Canvas* canvas : UiTree::CanvasesInDrawOrder(CanvasRenderMode::ScreenSpace))
        plan.interfacePass.push_back({canvas->sortingOrder, nullptr, nullptr, canvas});
    if (!over.empty()) {
        std::stable_sort(over.begin(), over.end(), ByOrder);
        // Kept as an offset because the insert may reallocate and invalidate iterators.
        const auto middle = static_cast<std::ptrdiff_t>(plan.interfacePass.size());
        plan.interfacePass.insert(plan.interfacePass.end(), over.begin(), over.end());
        // Both halves must already be ascending. Canvases 400 and 600 merged with items 500 and
        // 600 give canvas 400, item 500, canvas 600, item 600.
        std::inplace_merge(plan.interfacePass.begin(), plan.interfacePass.begin() + middle, plan.interfacePass.end(),
                           ByOrder);
    }
    return plan;
}

std::vector<WorldDrawable*> Renderer::WorldDrawOrder() {
    std::vector<WorldDrawable*> out;
    for (const DrawItem& item : PlanFrame().worldPass)
        if (item.drawable) out.push_back(item.drawable);
    return out;
}

std::vector<Canvas*> Renderer::ScreenCanvasOrder() {
    return UiTree::CanvasesInDrawOrder(CanvasRenderMode::ScreenSpace);
}

void Renderer::DrawScene(Painter& painter, Rect area) {
    const DrawPlan plan = PlanFrame();
    stats_ = {};
    stats_.frame = Time::frameCount();

    // The area is in target pixels, so the background fill and the world clip need the identity
    // map.
    painter.SetTransform({});
    Camera* camera = Camera::main();
    painter.FillRect({area.x, area.y, area.w, area.h}, camera ? camera->backgroundColor : kNoCameraColor);
    // Without a camera the map is only a placeholder, since both passes then skip their world
    // items.
    const Affine2 worldMap = camera ? MapOnto(camera->viewRect(), area) : Affine2{};
    if (camera) {
        painter.PushClip(area);  // nothing of the world spills into the letterbox bars
        for (const DrawItem& item : plan.worldPass) DrawWorldItem(painter, item, worldMap, stats_);
        painter.PopClip();
    } else if (!plan.worldPass.empty() ||
               std::any_of(plan.interfacePass.begin(), plan.interfacePass.end(), [](const DrawItem& i) { return i.world(); })) {
        LogOnce("no-camera", "the scene has world objects but no live Camera; only the interface is drawn");
    }

    Vec2 screenSize = Canvas::screenSize();
    Affine2 screenMap = MapOnto({0, 0, screenSize.x, screenSize.y}, area);
    bool clipped = false;  // a run of world items in the interface pass shares one clip
    for (const DrawItem& item : plan.interfacePass) {
        if (item.world()) {
            if (!camera) continue;
            if (!clipped) {
                // An earlier canvas may have left its own map set, and the clip is given in target
                // pixels.
                painter.SetTransform({});
                painter.PushClip(area);
                clipped = true;
            }
            DrawWorldItem(painter, item, worldMap, stats_);
            ++stats_.overInterface;
            continue;
        }
        // Ends the run before a canvas is drawn. World, world, canvas, world makes two clips, each
        // popped once.
        if (clipped) painter.PopClip();
        clipped = false;
        const Canvas* root = UiTree::RootCanvas(item.screenCanvas->gameObject());
        DrawCanvasTree(painter, *item.screenCanvas, screenMap * Affine2::Scaling(Vec2{1, 1} * root->ScaleFor(screenSize)));
        ++stats_.screenCanvases;
    }
    // Closes the clip when the pass ends on a world item, keeping pushes and pops balanced.
    if (clipped) painter.PopClip();
    painter.SetTransform({});
}

}  // namespace engine
