/*
 * Moves the walking agents in a straight line to their destinations, once per frame, from one
 * shared registry. Enabling an agent registers it and, the first time, hooks the pass into the
 * world's crowd phase; disabling takes it out. Agents may come and go during a pass, so removal
 * then only blanks the slot.
 */
#include "battle/chars/char_agent.h"

#include <algorithm>

#include "engine/time.h"
#include "engine/world.h"

namespace {

struct AgentRegistry {
    std::vector<CharAgent*> live;  ///< null entries are dropped after a pass
    int passDepth = 0;
    bool installed = false;
    std::function<bool(engine::Vec2)> walkable;
};

// Never freed: agents still unregister while the world is torn down at exit.
AgentRegistry& Reg() {
    static AgentRegistry* r = new AgentRegistry;
    return *r;
}

void Install() {
    AgentRegistry& r = Reg();
    if (r.installed) return;
    r.installed = true;
    engine::World& world = engine::World::Get();
    world.AddSystem(engine::FramePhase::Crowd, [] { CharAgent::StepAll(engine::Time::deltaTime()); });
    // A world reset also drops the walkable test, so the stage has to set it again afterwards.
    world.AddResetHook([] {
        Reg().live.clear();
        Reg().walkable = nullptr;
    });
}

}  // namespace

CharAgent::~CharAgent() { OnDisable(); }

void CharAgent::OnEnable() {
    Install();
    auto& live = Reg().live;
    // The search keeps an agent from being listed twice, which would move it twice per frame.
    if (std::find(live.begin(), live.end(), this) == live.end()) live.push_back(this);
}

void CharAgent::OnDisable() {
    AgentRegistry& r = Reg();
    auto it = std::find(r.live.begin(), r.live.end(), this);
    if (it == r.live.end()) return;
    if (r.passDepth > 0) *it = nullptr;
    else r.live.erase(it);
}

bool CharAgent::SetDestination(engine::Vec2 point) {
    if (!IsWalkable(point)) return false;
    destination_ = point;
    hasDestination_ = true;
    return true;
}

void CharAgent::SetWalkable(std::function<bool(engine::Vec2)> test) { Reg().walkable = std::move(test); }

bool CharAgent::IsWalkable(engine::Vec2 point) {
    const auto& test = Reg().walkable;
    return !test || test(point);
}

void CharAgent::Step(float seconds) {
    if (isStopped_ || !hasDestination_ || seconds <= 0.0f) return;
    engine::Transform& t = transform();
    const engine::Vec3 pos = t.position();
    const engine::Vec2 to = destination_ - pos.xy();
    const float dist = to.Magnitude();
    const float step = speed * seconds;
    // With speed 2 and 0.1 s the step is 0.2: from 0.5 away it covers 0.4 of the way, from 0.15 it
    // lands exactly.
    if (dist <= stoppingDistance || step >= dist) {
        t.SetPosition({destination_, pos.z});
        hasDestination_ = false;
        return;
    }
    t.SetPosition(pos + engine::Vec3{to * (step / dist), 0.0f});
}

void CharAgent::StepAll(float seconds) {
    AgentRegistry& r = Reg();
    ++r.passDepth;
    // Agents registered during the pass lie beyond this count and first move in the next one.
    const size_t count = r.live.size();
    for (size_t i = 0; i < count; ++i) {
        CharAgent* a = r.live[i];
        if (a && a->isActiveAndEnabled()) a->Step(seconds);
    }
    --r.passDepth;
    if (r.passDepth == 0) std::erase(r.live, nullptr);
}

size_t CharAgent::liveCount() {
    size_t n = 0;
    for (CharAgent* a : Reg().live) n += a ? 1 : 0;
    return n;
}
