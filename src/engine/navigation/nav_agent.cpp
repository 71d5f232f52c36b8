/*
 * Turns a character's walk orders into requests to its Detour crowd agent and copies the crowd's
 * result back to the object. A destination is snapped onto the mesh and remembered, then either
 * sent as a new move request or used to slide the end of the current path. NavCrowd calls
 * RequestMove when it places the agent and WriteBack after each update. hasDestination_ and
 * stopped_ together decide whether the agent walks, so they change before WalkingChanged runs.
 * Game x, y is Detour x, z at height 0.
 */
#include "engine/navigation/nav_agent.h"

#include <DetourCrowd.h>
#include <DetourCommon.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <array>

#include "engine/log.h"
#include "engine/navigation/nav_crowd.h"
#include "engine/navigation/nav_mesh.h"

namespace engine {
namespace {

/// A destination that moves by no more than this (a target walking on) is carried along
/// the current path instead of planning a new one each frame.
constexpr float kFollowDistance = 1.0f;
// findStraightPath cuts off corners beyond this many, and remainingDistance then counts the rest
// as one straight line.
constexpr int kMaxCorners = 64;

bool Planning(unsigned char state) {
    return state == DT_CROWDAGENT_TARGET_REQUESTING || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

}  // namespace

// Null without a crowd or with index_ at -1, so callers test it before reading Detour state.
const dtCrowdAgent* NavAgent::slot() const {
    dtCrowd* crowd = NavCrowd::crowd();
    return crowd && index_ >= 0 ? crowd->getAgent(index_) : nullptr;
}

NavAgent::~NavAgent() { NavCrowd::Remove(this); }

void NavAgent::OnEnable() {
    live_ = true;
    NavCrowd::Add(this);
}

// stopped_ is kept, so an agent stopped before its object was deactivated is still stopped when it
// comes back.
void NavAgent::OnDisable() {
    live_ = false;
    NavCrowd::Remove(this);
    hasDestination_ = false;
}

// A negative speed becomes 0. Without a crowd slot UpdateParams does nothing, and the stored value
// is picked up when the agent is next placed.
void NavAgent::SetSpeed(float speed) {
    speed_ = std::max(0.0f, speed);
    NavCrowd::UpdateParams(this);
}

void NavAgent::SetAcceleration(float acceleration) {
    acceleration_ = std::max(0.0f, acceleration);
    NavCrowd::UpdateParams(this);
}

void NavAgent::SetRadius(float radius) {
    radius_ = std::max(0.0f, radius);
    NavCrowd::UpdateParams(this);
}

bool NavAgent::SetDestination(Vec2 target) {
    if (!NavMesh::ready()) {
        LogOnce("navagent-no-mesh", "NavAgent: there is no navigation mesh; agents cannot walk");
        return false;
    }
    uint64_t ref = 0;
    Vec2 onMesh;
    // A polygon ref means something only in the mesh it came from, so the remembered one counts
    // only while the generation matches.
    if (nearest_ && nearest_->meshGeneration == NavMesh::generation() && NavMesh::WellInside(nearest_->ref, target)) {
        // Still inside the polygon found last time: that polygon and the point itself
        // are what a search would find.
        ref = nearest_->ref;
        onMesh = target;
    } else {
        // A refusal leaves before destination_ is touched, so the old one stays in force.
        if (!NavMesh::Nearest(target, NavMesh::settings().destinationSearchExtent, &ref, &onMesh)) return false;
        nearest_ = NearestMemo{NavMesh::generation(), ref};
    }
    // Passing this test proves that the crowd exists and index_ is a valid slot; the pointers
    // below rely on it without a check.
    if (!isOnNavMesh()) {
        LogOnce("navagent-off-mesh-" + std::to_string(gameObject().GetInstanceID()),
                "NavAgent: '" + gameObject().name() + "' is not on the navigation mesh; it cannot walk");
        return false;
    }
    // Measured against the old destination, so it must come before the assignment: a shift of
    // (0.6, 0.7) gives 0.85 and follows, (0.8, 0.7) gives 1.13 and plans anew.
    const bool follow = hasDestination_ && (onMesh - destination_).SqrMagnitude() <= kFollowDistance * kFollowDistance;
    const bool same = hasDestination_ && onMesh == destination_;
    destination_ = onMesh;
    hasDestination_ = true;
    if (stopped_) return true;
    // A resting agent has to be woken first, since the crowd passes over it and would not take up
    // its request.
    NavCrowd::WalkingChanged(this);

    dtCrowd* crowd = NavCrowd::crowd();
    dtCrowdAgent* ag = crowd->getEditableAgent(index_);
    const float p[3] = {onMesh.x, 0.0f, onMesh.y};
    const auto polyRef = static_cast<dtPolyRef>(ref);
    if (follow && (ag->targetState == DT_CROWDAGENT_TARGET_VALID || Planning(ag->targetState))) {
        if (same) return true;
        // Keep the path (or the planning under way) and slide its end to the new point;
        // the crowd plans afresh by itself if the end gets stuck behind a wall.
        ag->targetRef = polyRef;
        dtVcopy(ag->targetPos, p);
        // During planning the corridor need not lead to the destination yet, so only the stored
        // target moves; a finished path has its end moved as well.
        if (ag->targetState == DT_CROWDAGENT_TARGET_VALID)
            ag->corridor.moveTargetPosition(p, NavMesh::query(), crowd->getFilter(0));
        return true;
    }
    crowd->requestMoveTarget(index_, polyRef, p);
    return true;
}

// Place calls this too, possibly on a new mesh, so the polygon is searched afresh instead of taken
// from nearest_.
void NavAgent::RequestMove() {
    dtCrowd* crowd = NavCrowd::crowd();
    if (!crowd || index_ < 0 || stopped_ || !hasDestination_) return;
    uint64_t ref = 0;
    Vec2 onMesh;
    if (!NavMesh::Nearest(destination_, NavMesh::settings().destinationSearchExtent, &ref, &onMesh)) {
        hasDestination_ = false;
        NavCrowd::WalkingChanged(this);
        return;
    }
    NavCrowd::WalkingChanged(this);
    const float p[3] = {onMesh.x, 0.0f, onMesh.y};
    crowd->requestMoveTarget(index_, static_cast<dtPolyRef>(ref), p);
}

void NavAgent::ResetPath() {
    hasDestination_ = false;
    if (dtCrowd* crowd = NavCrowd::crowd(); crowd && index_ >= 0) crowd->resetMoveTarget(index_);
    NavCrowd::WalkingChanged(this);
}

// resetMoveTarget sets the target state to NONE, which RestHalted waits for, along with zero
// velocity, before it lets the agent rest.
void NavAgent::Stop() {
    stopped_ = true;
    if (dtCrowd* crowd = NavCrowd::crowd(); crowd && index_ >= 0) crowd->resetMoveTarget(index_);
    NavCrowd::WalkingChanged(this);
}

void NavAgent::Resume() {
    if (!stopped_) return;
    stopped_ = false;
    RequestMove();
}

float NavAgent::remainingDistance() const {
    if (!hasDestination_) return 0.0f;
    const Vec2 here = position();
    const float straight = (destination_ - here).Magnitude();
    const dtCrowdAgent* ag = slot();
    if (!ag || (ag->state != DT_CROWDAGENT_STATE_WALKING && !resting_)) return straight;
    if (ag->targetState != DT_CROWDAGENT_TARGET_VALID) {
        if (Planning(ag->targetState)) return straight;
        const float walk = NavMesh::PathLength(here, destination_);  // stopped: the walk it would take
        return walk >= 0.0f ? walk : straight;
    }
    std::array<float, kMaxCorners * 3> corners{};
    int n = 0;
    const float* end = ag->corridor.getTarget();
    if (dtStatusFailed(NavMesh::query()->findStraightPath(ag->npos, end, ag->corridor.getPath(),
                                                          ag->corridor.getPathCount(), corners.data(), nullptr,
                                                          nullptr, &n, kMaxCorners)))
        return straight;
    // With the object at (0, 0), corners (0, 0) and (3, 4) and the destination at (3, 5), this
    // gives 0 + 5, plus a gap of 1, so 6.
    float length = 0.0f;
    Vec2 from = here;
    for (int i = 0; i < n; ++i) {
        const Vec2 c{corners[static_cast<size_t>(i) * 3], corners[static_cast<size_t>(i) * 3 + 2]};
        length += (c - from).Magnitude();
        from = c;
    }
    // A path that ends short of the destination (still being replanned) counts the gap.
    return length + (destination_ - from).Magnitude();
}

bool NavAgent::pathPending() const {
    const dtCrowdAgent* ag = slot();
    return ag && hasDestination_ && !stopped_ && Planning(ag->targetState);
}

Vec2 NavAgent::velocity() const {
    const dtCrowdAgent* ag = slot();
    return ag ? Vec2{ag->vel[0], ag->vel[2]} : Vec2{};
}

// RestHalted gives a resting agent Detour's INVALID state, the same one Detour gives an agent
// added off the mesh; resting_ tells the two apart.
bool NavAgent::isOnNavMesh() const {
    const dtCrowdAgent* ag = slot();
    return ag && (ag->state == DT_CROWDAGENT_STATE_WALKING || resting_);
}

bool NavAgent::Warp(Vec2 target) {
    if (!NavMesh::ready()) {
        LogOnce("navagent-no-mesh", "NavAgent: there is no navigation mesh; agents cannot walk");
        return false;
    }
    Vec2 onMesh;
    if (!live_ || !NavMesh::FindNearestPoint(target, &onMesh)) return false;
    // Place skips an agent that still has a slot, reads the object's position and resends a
    // destination, so all three are settled before it is called.
    NavCrowd::Unplace(this);
    hasDestination_ = false;
    Transform& t = transform();
    t.SetPosition({onMesh.x, onMesh.y, t.position().z});
    NavCrowd::Place(this);
    return isOnNavMesh();
}

void NavAgent::WriteBack() {
    const dtCrowdAgent* ag = slot();
    if (!ag || ag->state != DT_CROWDAGENT_STATE_WALKING) return;
    Transform& t = transform();
    const Vec3 now = t.position();
    if (now.x != ag->npos[0] || now.y != ag->npos[2]) t.SetPosition({ag->npos[0], ag->npos[2], now.z});
    // Read back from the transform, so that NavCrowd::Update sees a difference only when something
    // else moves the object afterwards.
    writtenPosition_ = t.position();
}

}  // namespace engine
