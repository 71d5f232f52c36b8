/*
 * Implements the scene tree: transforms that convert between local and world space through their
 * parents, component hooks, activation and parenting. Local values are what is stored; the world
 * position is a cache that Moved drops when the transform or something above it changes.
 * Activation flows downwards through RefreshActive, which fires the hooks where the effective
 * state flips. Creation, destruction, root order and behaviour registration are delegated to the
 * World.
 */
#include "engine/game_object.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "engine/world.h"

namespace engine {

// ---- Transform ------------------------------------------------------------------

namespace {

Vec3 RotateZ(Vec3 v, float degrees) {
    if (degrees == 0.0f) return v;
    float r = degrees * kDegToRad;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

}  // namespace

// Scales, rotates, then translates at each level. For a transform without a parent at (5, 0) with
// scale 2 and rotation 90, the point (1, 0) becomes (2, 0), then (0, 2), then (5, 2).
Vec3 Transform::TransformPoint(Vec3 local) const {
    // Up the chain of parents, one level at a time (positions are asked for thousands
    // of times a frame in a big battle).
    Vec3 p = local;
    for (const Transform* t = this;;) {
        const Vec3 scaled{p.x * t->localScale_.x, p.y * t->localScale_.y, p.z * t->localScale_.z};
        p = RotateZ(scaled, t->localRotation_) + t->localPosition_;
        GameObject* parent = t->owner_.parent();
        if (!parent) return p;
        t = &parent->transform();
    }
}

// Undoes the ancestors first, by recursion, then this level in reverse order: translation,
// rotation, scale. An axis with zero scale cannot be inverted and yields 0 instead of infinity or
// NaN.
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    GameObject* parent = owner_.parent();
    Vec3 inParent = parent ? parent->transform().InverseTransformPoint(world) : world;
    Vec3 unrotated = RotateZ(inParent - localPosition_, -localRotation_);
    auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    return {safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y),
            safeDiv(unrotated.z, localScale_.z)};
}

Vec3 Transform::position() const {
    if (worldKnown_) return worldPosition_;
    GameObject* parent = owner_.parent();
    worldPosition_ = parent ? parent->transform().TransformPoint(localPosition_) : localPosition_;
    worldKnown_ = true;
    // Stopping at the first marked ancestor relies on a rule: a marked transform has its ancestors
    // marked too. Moved keeps the rule by clearing marks from the changed transform downwards.
    for (GameObject* o = parent; o && !o->transform_.knownBelow_; o = o->parent_) o->transform_.knownBelow_ = true;
    return worldPosition_;
}

void Transform::Moved() {
    if (!worldKnown_ && !knownBelow_) return;  // nothing kept here or below
    worldKnown_ = false;
    if (!knownBelow_) return;
    knownBelow_ = false;
    for (GameObject* child : owner_.children_) child->transform_.Moved();
}

void Transform::SetPosition(Vec3 world) {
    GameObject* parent = owner_.parent();
    localPosition_ = parent ? parent->transform().InverseTransformPoint(world) : world;
    Moved();
}

float Transform::rotation() const {
    GameObject* parent = owner_.parent();
    return localRotation_ + (parent ? parent->transform().rotation() : 0.0f);
}

void Transform::SetRotation(float degrees) {
    GameObject* parent = owner_.parent();
    // With the parent at 30 degrees, asking for 90 stores 60 locally. Angles are not wrapped.
    localRotation_ = degrees - (parent ? parent->transform().rotation() : 0.0f);
    Moved();
}

Vec3 Transform::lossyScale() const {
    GameObject* parent = owner_.parent();
    if (!parent) return localScale_;
    Vec3 p = parent->transform().lossyScale();
    return {p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
}

// ---- Component / Behaviour ----------------------------------------------------------

Transform& Component::transform() const { return owner_->transform(); }

bool Component::isActiveAndEnabled() const {
    return owner_ && owner_->activeInHierarchy() && enabledSelf();
}

Behaviour::~Behaviour() { World::Get().UnregisterBehaviour(this); }

void Behaviour::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    GameObject* o = &gameObject();
    // On an object that is not live only the flag changes; BecameActive reads it later and fires
    // OnEnable then.
    if (!o->activeInHierarchy() || o->destroyed()) return;
    if (on) OnEnable();
    else OnDisable();
}

// ---- GameObject ---------------------------------------------------------------------

GameObject::GameObject(std::string name, int id) : name_(std::move(name)), instanceId_(id), transform_(*this) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    return World::Get().CreateObject(std::move(name), parent);
}

void GameObject::Destroy(GameObject* object) {
    if (object) World::Get().DestroyObject(object);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    // The owner must be set before Awake, since gameObject() dereferences it. The live test comes
    // after Awake because that hook may deactivate or destroy the object.
    c->owner_ = this;
    components_.push_back(std::move(component));
    if (auto* b = dynamic_cast<Behaviour*>(c)) World::Get().RegisterBehaviour(b);
    c->Awake();
    if (activeInHierarchy_ && !destroyed_ && c->enabledSelf()) c->OnEnable();
}

void GameObject::SetActive(bool on) {
    if (activeSelf_ == on || destroyed_) return;
    activeSelf_ = on;
    RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::RefreshActive(bool parentActive) {
    bool now = parentActive && activeSelf_ && !destroyed_;
    // Children depend on this object only through its effective state, so when that is unchanged
    // the walk can stop here.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    if (now) BecameActive();
    else BecameInactive();
    // Hooks may reparent things; walk a copy.
    std::vector<GameObject*> kids = children_;
    for (GameObject* child : kids)
        if (child->parent_ == this) child->RefreshActive(activeInHierarchy_);
}

void GameObject::BecameActive() {
    // Raised before the hooks, so an ObjectRef taken inside OnEnable already carries the new
    // serial, while older ones read as null.
    ++activationSerial_;
    // Indexing instead of iterators: a hook may add components and reallocate the vector.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->enabledSelf()) c->OnEnable();
        if (!activeInHierarchy_) return;  // a hook switched us off again
    }
}

void GameObject::BecameInactive() {
    // A scene engine stops every routine and delayed call of a deactivated object.
    World::Get().scheduler().StopAll(this);
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->enabledSelf()) c->OnDisable();
    }
}

void GameObject::DetachFromParent() {
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
        parent_ = nullptr;
        transform_.Moved();
    } else {
        World::Get().RemoveRoot(this);
    }
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == this) return;
    // Walks up from the new parent; meeting this object there means the move would close a loop,
    // and walks up the tree would never end.
    for (GameObject* p = newParent; p; p = p->parent_) {
        if (p == this) {
            Log().error("SetParent: '{}' cannot become a child of its own descendant", name_);
            return;
        }
    }
    // The world pose must be read while the old chain is still in place. Only position and
    // rotation are restored later, not the world scale.
    Vec3 worldPos = transform_.position();
    float worldRot = transform_.rotation();
    DetachFromParent();
    parent_ = newParent;
    if (newParent) newParent->children_.push_back(this);
    else World::Get().AddRoot(this);
    transform_.Moved();
    if (worldPositionStays) {
        transform_.SetPosition(worldPos);
        transform_.SetRotation(worldRot);
    }
    RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

GameObject* GameObject::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        Log().error("GetChild: '{}' has no child {} (it has {})", name_, index, childCount());
        return nullptr;
    }
    return children_[static_cast<size_t>(index)];
}

int GameObject::GetSiblingIndex() const {
    const auto& sib = parent_ ? parent_->children_ : World::Get().roots();
    auto it = std::find(sib.begin(), sib.end(), this);
    return it == sib.end() ? 0 : static_cast<int>(it - sib.begin());
}

void GameObject::SetSiblingIndex(int index) {
    if (!parent_) return;  // root order is creation order
    auto& sib = parent_->children_;
    // The index counts places with this object taken out. Among children A, B, C, moving A to 1
    // gives B, A, C; larger values clamp to the end, which SetAsLastSibling relies on.
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
}

void GameObject::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void GameObject::SetAsFirstSibling() { SetSiblingIndex(0); }

GameObject* GameObject::Find(const std::string& path) const {
    size_t slash = path.find('/');
    std::string head = path.substr(0, slash);
    for (GameObject* child : children_) {
        if (child->name_ != head) continue;
        if (slash == std::string::npos) return child;
        // Siblings may share a name, so a failed search below one match goes on to the next.
        if (GameObject* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

bool IsObjectAlive(int instanceId) { return World::Get().IsAlive(instanceId); }

}  // namespace engine
