/*
 * Keeps a list of the enabled skeletons and advances their animation states once per frame by game
 * time. Enabling a skeleton lists it, disabling or destroying it takes it off, and the first one
 * listed hooks the module into the world. Animation callbacks may change the list while it is
 * being walked, so a removal during a pass only leaves a null.
 */
#include "engine/animation/skeleton_animation.h"

#include <algorithm>
#include <vector>

#include "engine/time.h"
#include "engine/world.h"

namespace engine {
namespace {

struct Registry {
    std::vector<SkeletonAnimation*> live;  ///< null entries are dropped after a pass
    // A count rather than a flag, so that an Update() called from within another leaves the nulls
    // for the outermost pass to drop.
    int passDepth = 0;
    bool installed = false;
};

// Never freed: skeletons still unregister while the world is torn down at exit.
Registry& Reg() {
    static Registry* r = new Registry;
    return *r;
}

}  // namespace

SkeletonAnimation::~SkeletonAnimation() { AnimationModule::Remove(this); }

void SkeletonAnimation::OnEnable() { AnimationModule::Add(this); }

void SkeletonAnimation::OnDisable() { AnimationModule::Remove(this); }

void AnimationModule::Install() {
    Registry& r = Reg();
    if (r.installed) return;
    r.installed = true;
    World& world = World::Get();
    world.AddSystem(FramePhase::Animation, [] { Update(Time::deltaTime()); });
    world.AddResetHook([] {
        Reg().live.clear();
        AnimationLibrary::Reset();
    });
}

void AnimationModule::Add(SkeletonAnimation* s) {
    Install();
    auto& live = Reg().live;
    // A skeleton listed twice would advance twice per frame.
    if (std::find(live.begin(), live.end(), s) == live.end()) live.push_back(s);
}

void AnimationModule::Remove(SkeletonAnimation* s) {
    Registry& r = Reg();
    auto it = std::find(r.live.begin(), r.live.end(), s);
    if (it == r.live.end()) return;
    // Erasing would shift the rest under the running index: if A in {A, B, C} left during its own
    // turn, B would move to 0 and the pass would go on with C.
    if (r.passDepth > 0) *it = nullptr;
    else r.live.erase(it);
}

void AnimationModule::Update(float gameSeconds) {
    Registry& r = Reg();
    ++r.passDepth;
    // Skeletons enabled by a callback during the pass start on the next frame.
    const size_t count = r.live.size();
    for (size_t i = 0; i < count; ++i) {
        SkeletonAnimation* s = r.live[i];
        if (!s || !s->isActiveAndEnabled()) continue;
        s->state().Update(gameSeconds);
    }
    --r.passDepth;
    if (r.passDepth == 0) std::erase(r.live, nullptr);
}

size_t AnimationModule::liveCount() {
    size_t n = 0;
    for (SkeletonAnimation* s : Reg().live) n += s ? 1 : 0;
    return n;
}

}  // namespace engine
