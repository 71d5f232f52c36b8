#pragma once
// One pool family: a pool per kind of object. A pool hands out its earliest-made
// inactive object, or makes a new one from the kind's template when all are in use;
// an object goes back simply by being deactivated. Nothing is destroyed.

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "battle/pools/pool_type.h"
#include "engine/game_object.h"
#include "engine/math.h"

class Pools;

/// Makes one new object of a kind under `parent` (the pool manager's object). The battle
/// objects plug their own factories in; a plain object is enough for effects.
using PoolTemplate = std::function<engine::GameObject*(engine::GameObject* parent)>;

/// A kind of a family with its template, as listed in the scene.
struct PoolInfos {
    PoolObjName IdName = PoolObjName::C_ObFlyGem;
    PoolTemplate ob;
};

/// The pool of one kind.
class PoolPs {
public:
    PoolPs(PoolTemplate templ, Pools* origin);

    /// The first inactive object in order of creation, or a new copy of the template
    /// (inactive, under `home`). Null when the template makes nothing.
    engine::GameObject* SetObj(engine::GameObject* home);
    /// Deactivates every object and parks it at (park.x, park.y, its own z).
    void SetReset(engine::Vec3 park);

    /// Copies made from now on come from `templ`; objects made before stay in the pool.
    void SetTemplate(PoolTemplate templ) { _obTemplate = std::move(templ); }
    /// Every live object made, active or not, oldest first.
    std::vector<engine::GameObject*> objects() const;
    /// How many objects were made (the list never shrinks).
    size_t size() const { return _ob->ob.size(); }
    Pools* origin() const { return _pOrigin; }

    /// What a pooled object's slot marker reports back to (shared so that the marker
    /// never outlives what it points to).
    struct Slots {
        std::vector<engine::GameObject*> ob;  ///< every object made, oldest first
        std::vector<bool> dead;               ///< destroyed by someone (pools never destroy)
        size_t freeHint = 0;                  ///< no object before this index went inactive since the last search
    };

private:
    PoolTemplate _obTemplate;
    std::shared_ptr<Slots> _ob;
    Pools* _pOrigin;
};

class Pools {
public:
    explicit Pools(PoolType family) : _family(family) {}
    Pools(const Pools&) = delete;
    Pools& operator=(const Pools&) = delete;

    std::vector<PoolInfos> _poolLists;          ///< the kinds of the family, filled by the scene
    std::map<PoolObjName, PoolPs> _poolLibs;    ///< one pool per kind, built by Ini
    engine::Vec3 _posStart{};                    ///< position of the object being handed out
    engine::Vec3 posHidenTemp{1000.0f, 1000.0f, 1000.0f};  ///< where a reset parks objects (z kept per object)
    engine::GameObject* obTemp = nullptr;        ///< the object being handed out
    int nCountTemp = 0;                          ///< size of the pool last searched

    /// Builds a pool for every listed kind not built yet (a repeated kind keeps its first entry).
    void Ini();
    /// Hands out an object of `idName` at (pos.x, pos.y, z of the parent), scaled `scale`,
    /// under `box` (none: `home`), active. Null, logged once, when the family has no such kind.
    engine::GameObject* GetObj(PoolObjName idName, engine::Vec2 pos, engine::Vec3 scale, engine::GameObject* box,
                               engine::GameObject* home);
    /// Returns every object of the kind to the pool and parks it.
    void SetReset(PoolObjName idName);

    /// Adds or replaces the template of a kind (the scene and later battle objects use it).
    void SetTemplate(PoolObjName idName, PoolTemplate templ);
    PoolPs* Find(PoolObjName idName);
    PoolType family() const { return _family; }

private:
    PoolType _family;
};
