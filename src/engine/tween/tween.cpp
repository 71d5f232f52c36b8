/*
 * Keeps the running tweens in one registry and advances them once per frame. Starting functions
 * reduce to Custom, which stores a begin function and returns an id; when the delay is over, begin
 * yields the setter that Run feeds with eased progress until Finish. A sequence is a tween without
 * a target that owns its steps, and RunSequence drives them from its own clock. Callbacks may
 * start or kill tweens in mid-pass, so while passDepth is above 0 entries are only marked ended
 * and new ones wait in pending, until Compact settles both.
 */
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

struct TweenData;

/// One step of a sequence: a tween it drives, or a call, at an offset from its start.
struct SequenceStep {
    std::unique_ptr<TweenData> child;
    std::function<void()> call;
    double offset = 0.0;
    bool done = false;
};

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
    // A sequence drives its steps instead of a property.
    bool sequence = false;
    std::vector<SequenceStep> steps;
    double lastStart = 0.0;  ///< offset of the last appended step (where a join starts)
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

// An ended tween stays in the map until Compact, so it is filtered out here and its handle goes
// dead at once.
TweenData* Find(uint64_t id) {
    if (id == 0) return nullptr;
    auto& byId = T().byId;
    auto it = byId.find(id);
    return it == byId.end() || it->second->ended ? nullptr : it->second;
}

// The id is tested first: the object pointer may dangle, and is followed only when the id still
// names a live object. A tween without an object is never gone.
bool TargetGone(const TweenData& d) {
    return d.object && (!IsObjectAlive(d.objectId) || d.object->destroyed());
}

void Finish(TweenData& d, bool runCallback) {
    if (d.ended) return;
    if (d.sequence) {
        // Bars further steps first, since a callback that appended one could reallocate the vector
        // being walked.
        d.started = true;
        for (size_t i = 0; i < d.steps.size(); ++i) {
            SequenceStep& step = d.steps[i];
            if (step.done) continue;
            step.done = true;
            if (step.child) {
                if (!TargetGone(*step.child)) Finish(*step.child, runCallback);
                step.child->ended = true;
            } else if (runCallback && step.call) {
                step.call();
            }
            if (d.ended) return;  // a callback killed the sequence
        }
    } else {
        if (!d.started) {
            d.started = true;
            d.apply = d.begin();
        }
        d.apply(1.0f);
    }
    d.ended = true;
    if (runCallback && d.onComplete) {
        // Moved into a local because the callback may kill another tween outside a pass; Compact
        // then frees this entry while the function still runs.
        auto fn = std::move(d.onComplete);
        fn();
    }
}

// Drops the handles of a tween and of the steps of a sequence.
void Forget(const TweenData& d) {
    T().byId.erase(d.id);
    for (const SequenceStep& step : d.steps)
        if (step.child) Forget(*step.child);
}

// Forget comes before an entry is freed, or byId would keep a dangling pointer. Within a pass,
// callers still hold references into the list.
void Compact() {
    Tweens& t = T();
    if (t.passDepth > 0) return;
    auto dead = [](const std::unique_ptr<TweenData>& d) {
        if (!d->ended) return false;
        Forget(*d);
        return true;
    };
    std::erase_if(t.list, dead);
    for (auto& d : t.pending)
        if (!d->ended) t.list.push_back(std::move(d));
        else Forget(*d);
    t.pending.clear();
}

// Every tween not ended, the steps of sequences included.
template <class F>
void ForEachLive(F&& f) {
    Tweens& t = T();
    // Takes itself as a parameter in order to recurse. A sequence with two live steps makes three
    // visits, its own included.
    auto visit = [&f](auto& self, TweenData& d) -> void {
        if (d.ended) return;
        f(d);
        for (SequenceStep& step : d.steps)
            if (step.child && !step.done) self(self, *step.child);
    };
    for (auto* list : {&t.list, &t.pending})
        for (auto& d : *list) visit(visit, *d);
}

// The id is compared too, as a new object may reuse a destroyed one's address. Killing by target
// ends single steps; their sequence plays on.
bool Targets(const TweenData& d, const GameObject* target) {
    return !d.sequence && d.object == target && d.objectId == target->GetInstanceID();
}

// Gives a started or starting property tween `dt` more seconds of its own time.
void Run(TweenData& d, double dt) {
    if (!d.started) {
        d.started = true;
        d.apply = d.begin();
    }
    d.elapsed += dt;
    // A duration of 0 ends here at once, since 0 >= 0 - 1e-6, which also keeps the division below
    // from a zero divisor.
    if (d.elapsed >= d.duration - kEndSlack) {
        Finish(d, true);
        return;
    }
    float progress = static_cast<float>(d.elapsed / d.duration);
    d.apply(EaseValue(d.ease, progress));
}

// Moves a sequence on by `dt`: each step runs once the sequence's time reaches its
// offset. A step whose target is inactive waits, as a lone tween would.
void RunSequence(TweenData& d, double dt) {
    d.started = true;
    const double before = d.elapsed;
    d.elapsed += dt;
    bool allDone = true;
    for (size_t i = 0; i < d.steps.size() && !d.ended; ++i) {
        SequenceStep& step = d.steps[i];
        if (step.done) continue;
        if (d.elapsed + kEndSlack < step.offset) {
            allDone = false;
            continue;
        }
        if (!step.child) {
            // Marked first: a callback that completes the sequence makes Finish walk the steps,
            // and this one must not run again.
            step.done = true;
            if (step.call) step.call();
            continue;
        }
        TweenData& c = *step.child;
        if (c.ended || TargetGone(c)) {
            c.ended = step.done = true;
            continue;
        }
        // The sequence's clock runs on meanwhile, so later steps still begin at their offsets;
        // allDone holds the sequence open, past its duration if need be, until this step ends.
        if (c.object && !c.object->activeInHierarchy()) {
            allDone = false;
            continue;
        }
        // In the frame that crosses the offset a step gets only the part after it: going from 0.49
        // to 0.51 with offset 0.50 gives 0.01 s. Later frames give the whole dt.
        Run(c, d.elapsed - std::max(before, step.offset));
        step.done = c.ended;
        allDone = allDone && step.done;
    }
    // Both tests are needed: allDone for steps held back by an inactive target, the time for a
    // closing AppendInterval, which lengthens duration without adding a step.
    if (!d.ended && allDone && d.elapsed >= d.duration - kEndSlack) Finish(d, true);
}

// The end value is returned as is because a + (b - a) can round away from b: in floats, from 1e8
// to 0.1 it gives 0.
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
    // Keeps new tweens out of the current pass. In pending, Add can still take them into a
    // sequence.
    if (t.passDepth > 0) t.pending.push_back(std::move(d));
    else t.list.push_back(std::move(d));
    return Tween(raw->id);
}

// The start position is read in the outer lambda, so a move made during the delay is taken into
// account.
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

// Degrees are mixed as plain numbers, not by the shorter way round: a linear tween from 350 to 10
// is at 180 halfway.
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

// Writes the whole colour, alpha included, so beside a Fade on the same graphic the tween that
// comes later in the pass decides the alpha.
Tween Tween::ColorTo(Graphic& target, Color to, float seconds) {
    Graphic* g = &target;
    return Custom({&target.gameObject(), [g, to]() -> std::function<void(float)> {
                       Color from = g->color;
                       return [g, from, to](float e) { g->color = e == 1.0f ? to : Color::Lerp(from, to, e); };
                   }},
                  seconds);
}

// The start value is fixed by the caller, not read later. Sharing the callable keeps its internal
// state in one place.
Tween Tween::Float(GameObject* host, float from, float to, float seconds, std::function<void(float)> onValue) {
    auto shared = std::make_shared<std::function<void(float)>>(std::move(onValue));
    return Custom({host, [shared, from, to]() -> std::function<void(float)> {
                       return [shared, from, to](float e) {
                           if (*shared) (*shared)(Mix(from, to, e));
                       };
                   }},
                  seconds);
}

// ---- Sequences ---------------------------------------------------------------------------

TweenSequence::TweenSequence() {
    // An ordinary entry whose setter does nothing; the sequence flag set next makes Update hand it
    // to RunSequence.
    tween_ = Tween::Custom({nullptr, [] { return std::function<void(float)>([](float) {}); }}, 0.0f);
    if (TweenData* d = Find(tween_.id())) d->sequence = true;
}

bool TweenSequence::Add(Tween tween, bool join) {
    Tweens& t = T();
    TweenData* seq = Find(tween_.id());
    TweenData* d = Find(tween.id());
    if (!seq || seq->started) {
        Log().error("tween sequence: a step added after the sequence began playing is ignored");
        return false;
    }
    if (!d || d == seq) return false;
    // Take the tween out of the running list; only one that has not begun may join.
    std::unique_ptr<TweenData> owned;
    for (auto* list : {&t.pending, &t.list}) {
        if (list == &t.list && t.passDepth > 0) break;  // the list is being walked
        auto it = std::find_if(list->begin(), list->end(), [d](const auto& p) { return p.get() == d; });
        if (it != list->end() && !d->started) {
            owned = std::move(*it);
            list->erase(it);
            break;
        }
    }
    if (!owned) {
        Log().error("tween sequence: only a tween that has not begun, and is in no other sequence, can be added");
        return false;
    }
    // The delay becomes part of the offset. Append 0.2 s, then 0.3 s with delay 0.1: offset 0.3,
    // duration 0.6. Joining 0.5 s gives offset 0.3, duration 0.8. RunSequence ignores a step's
    // delay, so SetDelay must come before Add.
    double offset = (join ? seq->lastStart : seq->duration) + owned->delay;
    owned->delay = 0.0;
    if (!join) seq->lastStart = offset;
    seq->duration = std::max(seq->duration, offset + owned->duration);
    seq->steps.push_back(SequenceStep{std::move(owned), {}, offset, false});
    return true;
}

TweenSequence& TweenSequence::Append(Tween tween) {
    Add(tween, false);
    return *this;
}

TweenSequence& TweenSequence::Join(Tween tween) {
    Add(tween, true);
    return *this;
}

TweenSequence& TweenSequence::AppendInterval(float seconds) {
    if (TweenData* seq = Find(tween_.id()); seq && !seq->started) {
        // A Join after an interval starts with the pause: with 0.2 s so far and 0.05 s added, it
        // starts at 0.2, the next Append at 0.25.
        seq->lastStart = seq->duration;
        seq->duration += std::max(0.0f, seconds);
    }
    return *this;
}

TweenSequence& TweenSequence::AppendCallback(std::function<void()> fn) {
    if (TweenData* seq = Find(tween_.id()); seq && !seq->started) {
        seq->lastStart = seq->duration;
        // Takes no time: a step appended next without a delay has the same offset and, being later
        // in the vector, runs after the call in the same frame.
        seq->steps.push_back(SequenceStep{nullptr, std::move(fn), seq->duration, false});
    }
    return *this;
}

float TweenSequence::duration() const {
    TweenData* seq = Find(tween_.id());
    return seq ? static_cast<float>(seq->duration) : 0.0f;
}

// ---- Settings --------------------------------------------------------------------------

Tween& Tween::SetDelay(float seconds) {
    // Update counts this same field down, so calling it again during the wait starts the wait
    // anew; once the tween has begun, it is ignored.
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
    // Collected first, acted on later: a completion callback may add entries to the vectors that
    // ForEachLive is walking.
    ForEachLive([&](TweenData& d) {
        if (Targets(d, target)) hits.push_back(&d);
    });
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
    ForEachLive([&n](TweenData& d) { n += TargetGone(d) ? 0 : 1; });
    return n;
}

bool Tween::IsTweening(const GameObject* target) {
    if (!target) return false;
    bool found = false;
    ForEachLive([&](TweenData& d) { found = found || (Targets(d, target) && !TargetGone(d)); });
    return found;
}

void Tween::Install() {
    Tweens& t = T();
    if (t.installed) return;
    t.installed = true;
    World& world = World::Get();
    world.AddSystem(FramePhase::Tweens, [] { Update(Time::deltaTime(), Time::unscaledDeltaTime()); });
    world.AddResetHook([] {
        // nextId is not reset, so a handle kept from before the reset cannot match a new tween.
        // installed stays set as well, so the system is not added a second time.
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
        // Comes before the delay, so an inactive target stops the delay as well.
        if (d.object && !d.object->activeInHierarchy()) continue;
        double dt = d.realtime ? realSeconds : gameSeconds;
        // At time scale 0 a game-time tween does not even begin, whatever its duration.
        if (!(dt > 0.0)) continue;
        if (!d.started) {
            // With delay 0.05 and frames of 0.02 it goes 0.03, 0.01, -0.01; the third frame begins
            // the tween with the remaining 0.01 s. Without a delay the whole frame is used.
            d.delay -= dt;
            if (d.delay > kEndSlack) continue;
            dt = std::max(0.0, -d.delay);  // what is left of the frame after the delay
        }
        if (d.sequence) RunSequence(d, dt);
        else Run(d, dt);
    }
    --t.passDepth;
    Compact();
}

}  // namespace engine
