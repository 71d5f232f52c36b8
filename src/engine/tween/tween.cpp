#include "engine/tween/tween.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"

namespace engine {
namespace {

// Frames of 1/60 s do not add up to round durations in floating point; a tween within
// this much of its end has reached it.
constexpr double kEndSlack = 1e-6;

struct TweenData {
    uint64_t id = 0;
    GameObject* object = nullptr;
    int objectId = 0;
    std::function<std::function<void(float)>()> begin;
    std::function<void(float)> apply;
    std::function<void()> onComplete;
    double delay = 0.0;
    double duration = 0.0;
    double elapsed = 0.0;
    Ease ease = Ease::OutQuad;
    bool realtime = false;
    bool started = false;
    bool ended = false;
};

struct Tweens {
    std::vector<std::unique_ptr<TweenData>> list;  ///< ended entries are dropped after a pass
    std::vector<std::unique_ptr<TweenData>> pending;  ///< started during a pass
    std::unordered_map<uint64_t, TweenData*> byId;
    uint64_t nextId = 1;
    int passDepth = 0;
    bool installed = false;
};

// Never freed, like the other module registries: safe to reach during teardown at exit.
Tweens& T() {
    static Tweens* t = new Tweens;
    return *t;
}

TweenData* Find(uint64_t id) {
    if (id == 0) return nullptr;
    auto& byId = T().byId;
    auto it = byId.find(id);
    return it == byId.end() || it->second->ended ? nullptr : it->second;
}

bool TargetGone(const TweenData& d) {
    return d.object && (!IsObjectAlive(d.objectId) || d.object->destroyed());
}

void Finish(TweenData& d, bool runCallback) {
    if (d.ended) return;
    if (!d.started) {
        d.started = true;
        d.apply = d.begin();
    }
    d.apply(1.0f);
    d.ended = true;
    if (runCallback && d.onComplete) {
        auto fn = std::move(d.onComplete);
        fn();
    }
}

void Compact() {
    Tweens& t = T();
    if (t.passDepth > 0) return;
    auto dead = [&t](const std::unique_ptr<TweenData>& d) {
        if (!d->ended) return false;
        t.byId.erase(d->id);
        return true;
    };
    std::erase_if(t.list, dead);
    for (auto& d : t.pending)
        if (!d->ended) t.list.push_back(std::move(d));
        else t.byId.erase(d->id);
    t.pending.clear();
}

float Mix(float a, float b, float e) { return e == 1.0f ? b : a + (b - a) * e; }
Vec3 Mix(Vec3 a, Vec3 b, float e) { return e == 1.0f ? b : a + (b - a) * e; }
Vec2 Mix(Vec2 a, Vec2 b, float e) { return e == 1.0f ? b : a + (b - a) * e; }

}  // namespace

// ---- Starting ---------------------------------------------------------------------------

Tween Tween::Custom(Target target, float seconds) {
    Install();
    Tweens& t = T();
    auto d = std::make_unique<TweenData>();
    d->id = t.nextId++;
    d->object = target.object;
    d->objectId = target.object ? target.object->GetInstanceID() : 0;
    d->begin = std::move(target.begin);
    d->duration = std::max(0.0f, seconds);
    TweenData* raw = d.get();
    t.byId[raw->id] = raw;
    if (t.passDepth > 0) t.pending.push_back(std::move(d));
    else t.list.push_back(std::move(d));
    return Tween(raw->id);
}

Tween Tween::Move(Transform& target, Vec3 to, float seconds) {
    Transform* tr = &target;
    return Custom({&target.gameObject(), [tr, to]() -> std::function<void(float)> {
                       Vec3 from = tr->position();
                       return [tr, from, to](float e) { tr->SetPosition(Mix(from, to, e)); };
                   }},
                  seconds);
}

Tween Tween::MoveLocal(Transform& target, Vec3 to, float seconds) {
    Transform* tr = &target;
    return Custom({&target.gameObject(), [tr, to]() -> std::function<void(float)> {
                       Vec3 from = tr->localPosition();
                       return [tr, from, to](float e) { tr->SetLocalPosition(Mix(from, to, e)); };
                   }},
                  seconds);
}

Tween Tween::MoveAnchored(RectTransform& target, Vec2 to, float seconds) {
    RectTransform* rt = &target;
    return Custom({&target.gameObject(), [rt, to]() -> std::function<void(float)> {
                       Vec2 from = rt->anchoredPosition;
                       return [rt, from, to](float e) { rt->anchoredPosition = Mix(from, to, e); };
                   }},
                  seconds);
}

Tween Tween::Scale(Transform& target, Vec3 to, float seconds) {
    Transform* tr = &target;
    return Custom({&target.gameObject(), [tr, to]() -> std::function<void(float)> {
                       Vec3 from = tr->localScale();
                       return [tr, from, to](float e) { tr->SetLocalScale(Mix(from, to, e)); };
                   }},
                  seconds);
}

Tween Tween::Rotate(Transform& target, float degrees, float seconds) {
    Transform* tr = &target;
    return Custom({&target.gameObject(), [tr, degrees]() -> std::function<void(float)> {
                       float from = tr->localRotation();
                       return [tr, from, degrees](float e) { tr->SetLocalRotation(Mix(from, degrees, e)); };
                   }},
                  seconds);
}

Tween Tween::Fade(Graphic& target, float alpha, float seconds) {
    Graphic* g = &target;
    return Custom({&target.gameObject(), [g, alpha]() -> std::function<void(float)> {
                       float from = g->color.a;
                       return [g, from, alpha](float e) { g->color.a = Mix(from, alpha, e); };
                   }},
                  seconds);
}

Tween Tween::Fade(CanvasGroup& target, float alpha, float seconds) {
    CanvasGroup* cg = &target;
    return Custom({&target.gameObject(), [cg, alpha]() -> std::function<void(float)> {
                       float from = cg->alpha;
                       return [cg, from, alpha](float e) { cg->alpha = Mix(from, alpha, e); };
                   }},
                  seconds);
}

Tween Tween::ColorTo(Graphic& target, Color to, float seconds) {
    Graphic* g = &target;
    return Custom({&target.gameObject(), [g, to]() -> std::function<void(float)> {
                       Color from = g->color;
                       return [g, from, to](float e) { g->color = e == 1.0f ? to : Color::Lerp(from, to, e); };
                   }},
                  seconds);
}

Tween Tween::Float(GameObject* host, float from, float to, float seconds, std::function<void(float)> onValue) {
    auto shared = std::make_shared<std::function<void(float)>>(std::move(onValue));
    return Custom({host, [shared, from, to]() -> std::function<void(float)> {
                       return [shared, from, to](float e) {
                           if (*shared) (*shared)(Mix(from, to, e));
                       };
                   }},
                  seconds);
}

// ---- Settings --------------------------------------------------------------------------

Tween& Tween::SetDelay(float seconds) {
    if (TweenData* d = Find(id_); d && !d->started) d->delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    if (TweenData* d = Find(id_)) d->ease = ease;
    return *this;
}

Tween& Tween::SetRealtime(bool realtime) {
    if (TweenData* d = Find(id_)) d->realtime = realtime;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    if (TweenData* d = Find(id_)) d->onComplete = std::move(fn);
    return *this;
}

// ---- Control -----------------------------------------------------------------------------

bool Tween::IsActive() const {
    TweenData* d = Find(id_);
    return d && !TargetGone(*d);
}

void Tween::Kill(bool complete) {
    TweenData* d = Find(id_);
    if (!d) return;
    if (complete && !TargetGone(*d)) Finish(*d, true);
    else d->ended = true;
    Compact();
}

int Tween::Kill(GameObject* target, bool complete) {
    if (!target) return 0;
    Tweens& t = T();
    std::vector<TweenData*> hits;
    for (auto* list : {&t.list, &t.pending})
        for (auto& d : *list)
            if (!d->ended && d->object == target && d->objectId == target->GetInstanceID()) hits.push_back(d.get());
    ++t.passDepth;  // completion callbacks may start or kill tweens
    for (TweenData* d : hits) {
        if (d->ended) continue;
        if (complete && !TargetGone(*d)) Finish(*d, true);
        else d->ended = true;
    }
    --t.passDepth;
    Compact();
    return static_cast<int>(hits.size());
}

void Tween::KillAll() {
    Tweens& t = T();
    for (auto* list : {&t.list, &t.pending})
        for (auto& d : *list) d->ended = true;
    Compact();
}

size_t Tween::ActiveCount() {
    size_t n = 0;
    Tweens& t = T();
    for (auto* list : {&t.list, &t.pending})
        for (auto& d : *list) n += (!d->ended && !TargetGone(*d)) ? 1 : 0;
    return n;
}

bool Tween::IsTweening(const GameObject* target) {
    if (!target) return false;
    Tweens& t = T();
    for (auto* list : {&t.list, &t.pending})
        for (auto& d : *list)
            if (!d->ended && d->object == target && d->objectId == target->GetInstanceID() && !TargetGone(*d))
                return true;
    return false;
}

void Tween::Install() {
    Tweens& t = T();
    if (t.installed) return;
    t.installed = true;
    World& world = World::Get();
    world.AddSystem(FramePhase::Tweens, [] { Update(Time::deltaTime(), Time::unscaledDeltaTime()); });
    world.AddResetHook([] {
        Tweens& tw = T();
        tw.list.clear();
        tw.pending.clear();
        tw.byId.clear();
    });
}

void Tween::Update(float gameSeconds, float realSeconds) {
    Tweens& t = T();
    ++t.passDepth;
    const size_t count = t.list.size();
    for (size_t i = 0; i < count; ++i) {
        TweenData& d = *t.list[i];
        if (d.ended) continue;
        if (TargetGone(d)) {
            d.ended = true;  // died with its target: no callback
            continue;
        }
        if (d.object && !d.object->activeInHierarchy()) continue;
        double dt = d.realtime ? realSeconds : gameSeconds;
        if (!(dt > 0.0)) continue;
        if (!d.started) {
            d.delay -= dt;
            if (d.delay > kEndSlack) continue;
            dt = -d.delay;  // what is left of the frame after the delay
            d.started = true;
            d.apply = d.begin();
        }
        d.elapsed += dt;
        if (d.elapsed >= d.duration - kEndSlack) {
            Finish(d, true);
            continue;
        }
        float progress = static_cast<float>(d.elapsed / d.duration);
        d.apply(EaseValue(d.ease, progress));
    }
    --t.passDepth;
    Compact();
}

}  // namespace engine
