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

dtCrowdAgentParams ParamsOf(NavAgent* agent) {
    dtCrowdAgentParams params{};
    params.radius = agent->radius();
    params.height = 1.0f;
    params.maxAcceleration = agent->acceleration();
    params.maxSpeed = agent->speed();
    params.collisionQueryRange = std::max(agent->radius() * 8.0f, 0.5f);
    params.pathOptimizationRange = std::max(agent->radius() * 30.0f, 3.0f);
    params.separationWeight = 1.0f;
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                         DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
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
    const dtCrowdAgentParams params = ParamsOf(agent);
    int index = c.crowd->addAgent(p, &params);
    if (index < 0) {
        // Full: a crowd twice the size takes every agent, this one included.
        Rebuild(c.capacity * 2);
        return;
    }
    agent->index_ = index;
    agent->writtenPosition_ = pos;
    agent->WriteBack();
    agent->RequestMove();
}

void NavCrowd::Unplace(NavAgent* agent) {
    CrowdState& c = C();
    if (c.crowd && agent->index_ >= 0) c.crowd->removeAgent(agent->index_);
    agent->index_ = -1;
}

void NavCrowd::UpdateParams(NavAgent* agent) {
    CrowdState& c = C();
    if (!c.crowd || agent->index_ < 0) return;
    const dtCrowdAgentParams params = ParamsOf(agent);
    c.crowd->updateAgentParameters(agent->index_, &params);
}

void NavCrowd::DetachFromMesh() {
    CrowdState& c = C();
    for (NavAgent* a : c.agents) a->index_ = -1;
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
}

}  // namespace engine
