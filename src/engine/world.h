#pragma once
// The World owns every scene object, the behaviours' update list and the scheduler.
// There is one World per run; tests reset it between cases.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/scheduler.h"

namespace engine {

class GameObject;
class Behaviour;

/// Where an engine module hooks into a frame (see frame_loop.h for the order).
enum class FramePhase : uint8_t {
    Input,
    Tweens,
    Animation,
    Crowd,
    PhysicsStep,  ///< runs once per physics step, after the behaviours' FixedUpdate
    Late,
    Draw,
};

class World {
public:
    static World& Get();
    /// Destroys every object, stops every routine, runs the modules' reset hooks and
    /// resets Time. System hooks and reset hooks stay registered; instance ids keep
    /// growing so that no id is ever reused in a run.
    static void Reset();

    GameObject* CreateObject(std::string name, GameObject* parent);
    void DestroyObject(GameObject* object);
    /// Root objects in creation order.
    const std::vector<GameObject*>& roots() const { return roots_; }
    GameObject* FindByInstanceId(int id) const;
    bool IsAlive(int id) const { return id >= 0 && static_cast<size_t>(id) < alive_.size() && alive_[static_cast<size_t>(id)]; }
    size_t objectCount() const { return objects_.size(); }
    /// The first root object with this name, or a path below it ("Canvas/Top/Coin").
    GameObject* Find(const std::string& path) const;

    Scheduler& scheduler() { return scheduler_; }

    /// Engine modules register their per-frame work here; hooks of a phase run in the
    /// order they were added. The returned id removes the hook.
    uint64_t AddSystem(FramePhase phase, std::function<void()> fn);
    void RemoveSystem(uint64_t id);
    void RunSystems(FramePhase phase);
    /// Called by World::Reset so modules can drop their own state (registered once).
    void AddResetHook(std::function<void()> fn);

    // Behaviour passes, in creation order; only live behaviours run.
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    /// Frees objects destroyed during the frame.
    void FlushDestroyed();

    void RegisterBehaviour(Behaviour* b);
    void UnregisterBehaviour(Behaviour* b);
    void AddRoot(GameObject* o);
    void RemoveRoot(GameObject* o);

private:
    World() = default;
    struct SystemHook {
        uint64_t id;
        FramePhase phase;
        std::function<void()> fn;
    };
    template <class F>
    void ForEachLiveBehaviour(F&& f);

    std::unordered_map<int, std::unique_ptr<GameObject>> objects_;
    /// Whether each id ever given out is still held in objects_ (asked thousands of
    /// times a frame by references to objects; ids are never reused in a run).
    std::vector<bool> alive_;
    std::vector<GameObject*> roots_;
    std::vector<Behaviour*> behaviours_;  ///< null entries are removed after a pass
    int passDepth_ = 0;
    std::vector<GameObject*> pendingDestroy_;
    Scheduler scheduler_;
    std::vector<SystemHook> systems_;
    std::vector<std::function<void()>> resetHooks_;
    uint64_t nextSystemId_ = 1;
    uint64_t nextBehaviourOrder_ = 1;
    static inline int nextInstanceId_ = 1000;
};

}  // namespace engine
