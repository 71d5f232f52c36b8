/*
 * Holds the scene's objects and drives their behaviours. Ownership lies in objects_ alone; the
 * roots, the behaviour list and the destroy queue hold plain pointers that must be dropped before
 * or together with the object. Destruction takes two steps: DestroyObject marks and queues a
 * subtree, and FlushDestroyed later runs OnDestroy and frees it. Behaviour passes walk a list that
 * may change under them, so removals during a pass only blank their entry.
 */
#include "engine/world.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/time.h"

namespace engine {

World& World::Get() {
    static World world;
    return world;
}

void World::Reset() {
    World& w = Get();
    w.scheduler_.Clear();
    // Children first, so no object outlives its parent's bookkeeping.
    std::vector<GameObject*> all;
    all.reserve(w.objects_.size());
    for (auto& [id, o] : w.objects_) {
        // All objects are marked before the first is freed, so code run by a destructor sees the
        // others as destroyed.
        o->destroyed_ = true;
        all.push_back(o.get());
    }
    w.roots_.clear();
    w.pendingDestroy_.clear();
    w.behaviours_.clear();
    // The map is moved to a local so that objects_ and alive_ are already empty while the
    // destructors run; a lookup by id from one of them finds nothing.
    auto objects = std::move(w.objects_);
    w.objects_.clear();
    w.alive_.clear();
    objects.clear();
    w.behaviours_.clear();  // anything registered by destructors of the old objects
    // By index: a hook may register another hook while it runs.
    for (size_t i = 0; i < w.resetHooks_.size(); ++i) {
        // Copied, since registering another hook may reallocate resetHooks_ under the running one.
        auto hook = w.resetHooks_[i];
        hook();
    }
    Time::Reset();
}

GameObject* World::CreateObject(std::string name, GameObject* parent) {
    if (parent && parent->destroyed()) parent = nullptr;
    int id = nextInstanceId_++;
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name), id));
    GameObject* o = owned.get();
    objects_[id] = std::move(owned);
    // Ids index alive_ directly. After a reset the vector is empty, so id 1500 grows it to 1501
    // entries, all false until the next line sets the last.
    if (static_cast<size_t>(id) >= alive_.size()) alive_.resize(static_cast<size_t>(id) + 1, false);
    alive_[static_cast<size_t>(id)] = true;
    o->parent_ = parent;
    if (parent) parent->children_.push_back(o);
    else roots_.push_back(o);
    o->activeInHierarchy_ = parent ? parent->activeInHierarchy() : true;
    o->activationSerial_ = o->activeInHierarchy_ ? 1 : 0;
    return o;
}

void World::DestroyObject(GameObject* object) {
    // Descendants carry the mark too, so destroying a child after its parent in the same frame
    // does not queue it twice; a second entry would make FlushDestroyed read a freed object.
    if (!object || object->destroyed_) return;
    object->SetActive(false);
    object->DetachFromParent();
    // Mark the whole subtree; it is freed at the end of the frame.
    std::vector<GameObject*> stack{object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->destroyed_ = true;
        o->activeInHierarchy_ = false;
        scheduler_.StopAll(o);
        // A parent is queued before its children, the order FlushDestroyed relies on when it frees
        // the batch from the back.
        pendingDestroy_.push_back(o);
        for (GameObject* c : o->children_) stack.push_back(c);
    }
}

void World::FlushDestroyed() {
    while (!pendingDestroy_.empty()) {
        std::vector<GameObject*> batch;
        // OnDestroy may destroy more objects. They go into the emptied queue and get a batch of
        // their own, so the vector being walked never grows. Every OnDestroy of a batch runs
        // before any of its objects is freed.
        batch.swap(pendingDestroy_);
        for (GameObject* o : batch)
            for (auto& c : o->components_) c->OnDestroy();
        // Free the deepest objects first.
        for (auto it = batch.rbegin(); it != batch.rend(); ++it) {
            const int id = (*it)->GetInstanceID();
            alive_[static_cast<size_t>(id)] = false;
            objects_.erase(id);
        }
    }
}

GameObject* World::FindByInstanceId(int id) const {
    auto it = objects_.find(id);
    return it == objects_.end() ? nullptr : it->second.get();
}

GameObject* World::Find(const std::string& path) const {
    size_t slash = path.find('/');
    // "Canvas/Top/Coin" gives the head "Canvas" and leaves "Top/Coin" for the root's own Find. If
    // that fails, the search goes on to the next root of the same name.
    std::string head = path.substr(0, slash);
    for (GameObject* root : roots_) {
        if (root->name() != head) continue;
        if (slash == std::string::npos) return root;
        if (GameObject* found = root->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

uint64_t World::AddSystem(FramePhase phase, std::function<void()> fn) {
    uint64_t id = nextSystemId_++;
    systems_.push_back({id, phase, std::move(fn)});
    return id;
}

void World::RemoveSystem(uint64_t id) {
    std::erase_if(systems_, [id](const SystemHook& s) { return s.id == id; });
}

void World::RunSystems(FramePhase phase) {
    // Copy: a hook may add or remove hooks.
    std::vector<SystemHook> hooks;
    for (const auto& s : systems_)
        if (s.phase == phase) hooks.push_back(s);
    // A hook removed during the phase still runs this time if it was in the copy, and one added
    // waits for the phase's next run.
    for (auto& s : hooks) s.fn();
}

void World::AddResetHook(std::function<void()> fn) { resetHooks_.push_back(std::move(fn)); }

void World::RegisterBehaviour(Behaviour* b) {
    b->order_ = nextBehaviourOrder_++;
    behaviours_.push_back(b);
}

void World::UnregisterBehaviour(Behaviour* b) {
    auto it = std::find(behaviours_.begin(), behaviours_.end(), b);
    if (it == behaviours_.end()) return;
    // Erasing here would shift later entries and make the running pass skip one.
    if (passDepth_ > 0) *it = nullptr;
    else behaviours_.erase(it);
}

void World::AddRoot(GameObject* o) { roots_.push_back(o); }

void World::RemoveRoot(GameObject* o) { std::erase(roots_, o); }

template <class F>
void World::ForEachLiveBehaviour(F&& f) {
    ++passDepth_;
    // The count is fixed up front, so a behaviour registered during the pass waits for the next
    // one. Entries are read by index because registering may reallocate the vector.
    const size_t count = behaviours_.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = behaviours_[i];
        if (!b || !b->enabled_) continue;
        GameObject& o = b->gameObject();
        if (!o.activeInHierarchy() || o.destroyed()) continue;
        if (!b->started_) {
            b->started_ = true;
            b->Start();
            // Start may have unregistered, disabled or deactivated the behaviour; the entry is
            // tested first because b may no longer be usable once it is null.
            if (!behaviours_[i] || !b->isActiveAndEnabled()) continue;
        }
        f(*b);
    }
    --passDepth_;
    // Passes can nest, and only the outermost may compact the list, as an outer loop still counts
    // on its indices.
    if (passDepth_ == 0) std::erase(behaviours_, nullptr);
}

void World::RunFixedUpdate() {
    ForEachLiveBehaviour([](Behaviour& b) { b.FixedUpdate(); });
}
void World::RunUpdate() {
    ForEachLiveBehaviour([](Behaviour& b) { b.Update(); });
}
void World::RunLateUpdate() {
    ForEachLiveBehaviour([](Behaviour& b) { b.LateUpdate(); });
}

}  // namespace engine
