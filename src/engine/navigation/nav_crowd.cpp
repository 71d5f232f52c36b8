#include "engine/navigation/nav_crowd.h"

#include <DetourCrowd.h>

#include <algorithm>
#include <vector>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/time.h"
#include "engine/world.h"

namespace engine {
namespace {

/// Sizes the crowd's neighbour grid and how far off the mesh an agent may start.
constexpr float kMaxAgentRadius = 1.0f;
/// An object moved by game code by more than this is placed anew.
constexpr float kMovedEpsilon = 1e-4f;

struct CrowdState {
    dtCrowd* crowd = nullptr;
    int capacity = NavCrowd::kInitialCapacity;
    std::vector<NavAgent*> agents;  ///< every active agent, placed or not
    bool installed = false;
};

/// Never destroyed: agents of objects freed at exit still find it.
CrowdState& C() {
    static CrowdState* c = new CrowdState;
    return *c;
}

/// `avoid`: steers round other agents (only worth its cost while walking).
dtCrowdAgentParams ParamsOf(NavAgent* agent, bool avoid) {
    dtCrowdAgentParams params{};
    params.radius = agent->radius();
    params.height = 1.0f;
    params.maxAcceleration = agent->acceleration();
    params.maxSpeed = agent->speed();
    params.collisionQueryRange = std::max(agent->radius() * 8.0f, 0.5f);
    params.pathOptimizationRange = std::max(agent->radius() * 30.0f, 3.0f);
    params.separationWeight = 1.0f;
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                         DT_CROWD_SEPARATION | (avoid ? DT_CROWD_OBSTACLE_AVOIDANCE : 0);
    params.obstacleAvoidanceType = 0;
    params.queryFilterType = 0;
    params.userData = agent;
    return params;
}

}  // namespace

void NavCrowd::Install() {
    CrowdState& c = C();
    if (c.installed) return;
    c.installed = true;
    World& world = World::Get();
    world.AddSystem(FramePhase::Crowd, [] { Update(Time::deltaTime()); });
    world.AddResetHook([] {
        NavMesh::Clear();
        CrowdState& st = C();
        st.agents.clear();
        st.capacity = kInitialCapacity;
    });
}

dtCrowd* NavCrowd::crowd() { return C().crowd; }

int NavCrowd::capacity() { return C().capacity; }

size_t NavCrowd::agentCount() { return C().agents.size(); }

size_t NavCrowd::restingCount() {
    return static_cast<size_t>(
        std::count_if(C().agents.begin(), C().agents.end(), [](const NavAgent* a) { return a->resting_; }));
}

void NavCrowd::Add(NavAgent* agent) {
    Install();
    auto& agents = C().agents;
    if (std::find(agents.begin(), agents.end(), agent) == agents.end()) agents.push_back(agent);
    Place(agent);
}

void NavCrowd::Remove(NavAgent* agent) {
    Unplace(agent);
    std::erase(C().agents, agent);
}

void NavCrowd::Place(NavAgent* agent) {
    CrowdState& c = C();
    if (!c.crowd || agent->index_ >= 0) return;
    const Vec3 pos = agent->transform().position();
    const float p[3] = {pos.x, 0.0f, pos.y};
    // Steering round others costs the most of a crowd update; an agent with nowhere to
    // go only slows down where it stands.
    agent->avoiding_ = agent->walking();
    const dtCrowdAgentParams params = ParamsOf(agent, agent->avoiding_);
    int index = c.crowd->addAgent(p, &params);
    if (index < 0) {
        // Full: a crowd twice the size takes every agent, this one included.
        Rebuild(c.capacity * 2);
        return;
    }
    agent->index_ = index;
    agent->resting_ = false;
    agent->writtenPosition_ = pos;
    agent->WriteBack();
    agent->RequestMove();
}

void NavCrowd::Unplace(NavAgent* agent) {
    CrowdState& c = C();
    if (c.crowd && agent->index_ >= 0) c.crowd->removeAgent(agent->index_);
    agent->index_ = -1;
    agent->resting_ = false;
}

void NavCrowd::UpdateParams(NavAgent* agent) {
    CrowdState& c = C();
    if (!c.crowd || agent->index_ < 0) return;
    agent->avoiding_ = agent->walking();
    const dtCrowdAgentParams params = ParamsOf(agent, agent->avoiding_);
    c.crowd->updateAgentParameters(agent->index_, &params);
}

void NavCrowd::WalkingChanged(NavAgent* agent) {
    CrowdState& c = C();
    if (!c.crowd || agent->index_ < 0) return;
    if (agent->resting_ && agent->walking()) {
        c.crowd->getEditableAgent(agent->index_)->state = DT_CROWDAGENT_STATE_WALKING;
        agent->resting_ = false;
    }
    if (agent->avoiding_ != agent->walking()) UpdateParams(agent);
}

void NavCrowd::RestHalted() {
    CrowdState& c = C();
    for (NavAgent* a : c.agents) {
        if (a->index_ < 0 || a->resting_ || a->walking()) continue;
        dtCrowdAgent* ag = c.crowd->getEditableAgent(a->index_);
        // Only once it has stopped (the crowd zeroes a velocity that has died away) and
        // holds no move request: resting keeps its place and costs nothing.
        if (ag->state != DT_CROWDAGENT_STATE_WALKING || ag->targetState != DT_CROWDAGENT_TARGET_NONE) continue;
        if (ag->vel[0] != 0.0f || ag->vel[1] != 0.0f || ag->vel[2] != 0.0f) continue;
        // DetourCrowd passes over agents that are not walking, but keeps every active
        // agent in its neighbour grid: the others still avoid and collide with it.
        ag->state = DT_CROWDAGENT_STATE_INVALID;
        a->resting_ = true;
    }
}

void NavCrowd::DetachFromMesh() {
    CrowdState& c = C();
    for (NavAgent* a : c.agents) {
        a->index_ = -1;
        a->resting_ = false;
    }
    dtFreeCrowd(c.crowd);
    c.crowd = nullptr;
}

void NavCrowd::AttachToMesh() { Rebuild(C().capacity); }

void NavCrowd::Rebuild(int capacity) {
    CrowdState& c = C();
    DetachFromMesh();
    dtNavMesh* mesh = NavMesh::detourMesh();
    if (!mesh) return;
    c.capacity = std::max(capacity, static_cast<int>(kInitialCapacity));
    while (static_cast<size_t>(c.capacity) < c.agents.size()) c.capacity *= 2;
    c.crowd = dtAllocCrowd();
    if (!c.crowd || !c.crowd->init(c.capacity, kMaxAgentRadius, mesh)) {
        dtFreeCrowd(c.crowd);
        c.crowd = nullptr;
        Log().error("NavMesh: cannot make a crowd of {} agents (out of memory?); agents stand still", c.capacity);
        return;
    }
    // One avoidance set for every agent: a few samples around the wanted velocity, enough
    // for soldiers walking past each other and cheap with hundreds of them.
    dtObstacleAvoidanceParams avoid{};
    avoid.velBias = 0.5f;
    avoid.weightDesVel = 2.0f;
    avoid.weightCurVel = 0.75f;
    avoid.weightSide = 0.75f;
    avoid.weightToi = 2.5f;
    avoid.horizTime = 2.5f;
    avoid.gridSize = 33;
    avoid.adaptiveDivs = 5;
    avoid.adaptiveRings = 2;
    avoid.adaptiveDepth = 2;
    c.crowd->setObstacleAvoidanceParams(0, &avoid);

    // Destinations of the old mesh may lie nowhere on the new one.
    for (NavAgent* a : c.agents)
        if (a->hasDestination_ && !NavMesh::FindNearestPoint(a->destination_, &a->destination_))
            a->hasDestination_ = false;
    std::vector<NavAgent*> agents = c.agents;
    for (NavAgent* a : agents) Place(a);
}

void NavCrowd::Update(float seconds) {
    CrowdState& c = C();
    if (!c.crowd) return;
    // Objects moved by game code (a spawn, a knock-back) take their agent along.
    for (NavAgent* a : c.agents) {
        if (a->index_ < 0) continue;
        const Vec3 pos = a->transform().position();
        if ((pos - a->writtenPosition_).xy().SqrMagnitude() <= kMovedEpsilon * kMovedEpsilon) continue;
        Unplace(a);
        Place(a);
    }
    if (!c.crowd) return;
    if (seconds > 0.0f) c.crowd->update(seconds, nullptr);
    for (NavAgent* a : c.agents) a->WriteBack();
    RestHalted();
}

}  // namespace engine
