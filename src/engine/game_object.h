#pragma once
// Scene objects: a name, a tag, activation, parenting with ordered children, a
// transform and components. Objects are owned by the World; everything else
// holds non-owning pointers, or an ObjectRef when the object may be reused.

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/math.h"

namespace engine {

class GameObject;
class World;

/// Position, rotation about the view axis (degrees) and scale, relative to the parent.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) {
        localPosition_ = p;
        Moved();
    }
    float localRotation() const { return localRotation_; }  ///< degrees, counter-clockwise
    void SetLocalRotation(float degrees) {
        localRotation_ = degrees;
        Moved();
    }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) {
        localScale_ = s;
        Moved();
    }

    /// World position, through every parent's position, rotation and scale.
    Vec3 position() const;
    void SetPosition(Vec3 world);
    /// World rotation in degrees (sum of the chain).
    float rotation() const;
    void SetRotation(float degrees);
    /// World scale (product of the chain; rotation is ignored, as for a 2D game).
    Vec3 lossyScale() const;

    /// Maps a point from this transform's local space into world space and back.
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    void Translate(Vec3 delta) { SetPosition(position() + delta); }

    GameObject& gameObject() const { return owner_; }

private:
    friend class GameObject;
    /// Forgets the world positions kept for this transform and every one below it
    /// (after a change of its own place, rotation, scale or parent).
    void Moved();

    GameObject& owner_;
    Vec3 localPosition_{};
    float localRotation_ = 0.0f;
    Vec3 localScale_{1.0f, 1.0f, 1.0f};
    // The world position is kept once worked out (a big battle asks for each
    // character's thousands of times a frame) until this transform or one above it
    // changes. A transform that keeps one marks every one above it, so that a change
    // higher up finds what to forget without visiting subtrees that keep nothing.
    mutable Vec3 worldPosition_{};
    mutable bool worldKnown_ = false;
    mutable bool knownBelow_ = false;
};

/// Anything attached to a scene object.
/// The engine's kinds that the per-frame walks (drawing, interface layout) look for on
/// every object: a kind sets its role when made, and GetComponent of that kind compares
/// the role instead of casting. A kind that names its role declares `kRole` and
/// `RoleClass` (itself); its subclasses share the role and are found by a cast.
enum class ComponentRole : uint8_t { None, WorldDrawable, Image, Text, RectTransform, Canvas, CanvasGroup, RectMask };

template <class T>
concept HasOwnRole = std::is_same_v<typename T::RoleClass, T>;

class Component {
public:
    virtual ~Component() = default;
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;

    /// Called once, right after the component is added.
    virtual void Awake() {}
    /// Called when the component becomes live (enabled and its object active in the hierarchy).
    virtual void OnEnable() {}
    /// Called when the component stops being live.
    virtual void OnDisable() {}
    /// Called when the object is destroyed (after OnDisable).
    virtual void OnDestroy() {}

    /// Whether the component is switched on by itself (plain components always are).
    virtual bool enabledSelf() const { return true; }
    /// Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    ComponentRole role() const { return role_; }

protected:
    /// Set by the constructors of the kinds that name a role.
    ComponentRole role_ = ComponentRole::None;

private:
    friend class GameObject;
    GameObject* owner_ = nullptr;
};

/// A component with per-frame and per-physics-step updates. Updates run in the
/// order the behaviours were created, and only while live.
class Behaviour : public Component {
public:
    ~Behaviour() override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool enabledSelf() const override { return enabled_; }

    /// Before the first Update in which the behaviour is live.
    virtual void Start() {}
    virtual void Update() {}
    /// Once per physics step (0.02 s of game time).
    virtual void FixedUpdate() {}
    /// After every Update, routine, tween and animation of the frame.
    virtual void LateUpdate() {}

private:
    friend class World;
    bool enabled_ = true;
    bool started_ = false;
    uint64_t order_ = 0;  ///< creation order, the stable update order
};

class GameObject {
public:
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    /// Creates an object under `parent` (or at the root), active, at its parent's origin.
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    /// Destroys the object and its children at the end of the frame; it is deactivated at once.
    static void Destroy(GameObject* object);

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(const std::string& t) const { return tag_ == t; }

    /// Unique for the whole run; never reused.
    int GetInstanceID() const { return instanceId_; }
    /// Grows each time the object becomes active in the hierarchy, so a reference taken
    /// before the object went back to its pool can tell that it now serves someone else.
    uint32_t activationSerial() const { return activationSerial_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool on);
    bool destroyed() const { return destroyed_; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    GameObject* parent() const { return parent_; }
    /// Moves the object under another parent (nullptr: the root), keeping its world
    /// position unless `worldPositionStays` is false. It becomes the last child.
    void SetParent(GameObject* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject* GetChild(int index) const;
    const std::vector<GameObject*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    /// The first direct child with this name, or a path "a/b/c" of such children.
    GameObject* Find(const std::string& path) const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        if constexpr (HasOwnRole<T>) {
            for (const auto& c : components_)
                if (c->role() == T::kRole) return static_cast<T*>(c.get());
        } else {
            for (const auto& c : components_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (auto* t = GetComponent<T>()) return t;
        for (GameObject* child : children_) {
            if (!includeInactive && !child->activeSelf()) continue;
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (auto* t = GetComponent<T>()) out.push_back(t);
        for (GameObject* child : children_) {
            if (!includeInactive && !child->activeSelf()) continue;
            child->GetComponentsInChildren<T>(out, includeInactive);
        }
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class World;
    friend class Behaviour;
    friend class Transform;
    GameObject(std::string name, int id);

    void Attach(std::unique_ptr<Component> component);
    /// Recomputes activeInHierarchy below this object and fires the enable hooks.
    void RefreshActive(bool parentActive);
    void BecameInactive();
    void BecameActive();
    void DetachFromParent();

    std::string name_;
    std::string tag_ = "Untagged";
    int instanceId_;
    uint32_t activationSerial_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    Transform transform_;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

/// A reference to a scene object that reads as null once the object was destroyed,
/// deactivated, or handed out again by its pool since the reference was taken.
template <class T = GameObject>
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(T* target) { Set(target); }  // NOLINT: implicit on purpose

    void Set(T* target) {
        target_ = target;
        serial_ = target ? Object(target)->activationSerial() : 0;
        id_ = target ? Object(target)->GetInstanceID() : 0;
    }
    void Reset() { Set(nullptr); }
    /// The object, or nullptr once it is no longer the one that was referenced.
    T* get() const;
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }
    /// The raw pointer as taken, even when stale (for identity comparisons only).
    T* raw() const { return target_; }
    int instanceId() const { return id_; }

private:
    static const GameObject* Object(const T* t) {
        if constexpr (std::is_same_v<T, GameObject>) return t;
        else return &t->gameObject();
    }
    T* target_ = nullptr;
    uint32_t serial_ = 0;
    int id_ = 0;
};

bool IsObjectAlive(int instanceId);

template <class T>
T* ObjectRef<T>::get() const {
    if (!target_ || !IsObjectAlive(id_)) return nullptr;
    const GameObject* o = Object(target_);
    if (!o->activeInHierarchy() || o->activationSerial() != serial_) return nullptr;
    return target_;
}

}  // namespace engine
