#include "battle/pools/pools.h"

#include <fmt/format.h>

#include "engine/log.h"
#include "engine/world.h"

// ---- PoolPs -------------------------------------------------------------------

engine::GameObject* PoolPs::SetObj(engine::GameObject* home) {
    for (size_t i = 0; i < _ob.size(); ++i) {
        if (!engine::World::Get().IsAlive(_ids[i])) {
            // Something destroyed a pooled object (pools never do): forget it rather
            // than hand out a dead object.
            engine::Log().warn("a pooled object was destroyed; the pool forgets it");
            _ob.erase(_ob.begin() + static_cast<std::ptrdiff_t>(i));
            _ids.erase(_ids.begin() + static_cast<std::ptrdiff_t>(i));
            --i;
            continue;
        }
        if (!_ob[i]->activeSelf()) return _ob[i];
    }
    if (!_obTemplate) return nullptr;
    engine::GameObject* made = _obTemplate(home);
    if (!made) return nullptr;
    // New copies wait inactive like returned ones, so their activation handling runs
    // when they are handed out, as for every later use.
    made->SetActive(false);
    _ob.push_back(made);
    _ids.push_back(made->GetInstanceID());
    return made;
}

void PoolPs::SetReset(engine::Vec3 park) {
    for (size_t i = 0; i < _ob.size(); ++i) {
        if (!engine::World::Get().IsAlive(_ids[i])) continue;
        engine::GameObject* o = _ob[i];
        o->SetActive(false);
        o->transform().SetPosition({park.x, park.y, o->transform().position().z});
    }
}

// ---- Pools --------------------------------------------------------------------

void Pools::Ini() {
    for (const PoolInfos& info : _poolLists) {
        if (_poolLibs.count(info.IdName)) continue;
        _poolLibs.emplace(info.IdName, PoolPs(info.ob, this));
    }
}

PoolPs* Pools::Find(PoolObjName idName) {
    auto it = _poolLibs.find(idName);
    if (it == _poolLibs.end() && _poolLibs.size() < _poolLists.size()) {
        Ini();  // kinds listed after the manager started
        it = _poolLibs.find(idName);
    }
    return it == _poolLibs.end() ? nullptr : &it->second;
}

void Pools::SetTemplate(PoolObjName idName, PoolTemplate templ) {
    bool listed = false;
    for (PoolInfos& info : _poolLists) {
        if (info.IdName == idName) {
            info.ob = templ;
            listed = true;
            break;
        }
    }
    if (!listed) _poolLists.push_back({idName, templ});
    if (auto it = _poolLibs.find(idName); it != _poolLibs.end()) it->second.SetTemplate(std::move(templ));
    else Ini();
}

engine::GameObject* Pools::GetObj(PoolObjName idName, engine::Vec2 pos, engine::Vec3 scale, engine::GameObject* box,
                                  engine::GameObject* home) {
    engine::GameObject* parent = box ? box : home;
    PoolPs* pool = Find(idName);
    if (!pool) {
        engine::LogOnce(fmt::format("pool:{}:{}", static_cast<int>(_family), static_cast<int>(idName)),
                        fmt::format("the {} pool family has no pool for {}; nothing handed out", ToString(_family),
                                    ToString(idName)));
        return nullptr;
    }
    nCountTemp = static_cast<int>(pool->objects().size());
    obTemp = pool->SetObj(home);
    if (!obTemp) {
        engine::LogOnce(fmt::format("pool-template:{}", static_cast<int>(idName)),
                        fmt::format("the template of {} makes no object; nothing handed out", ToString(idName)));
        return nullptr;
    }
    obTemp->SetParent(parent, true);
    const float z = parent ? parent->transform().position().z : 0.0f;
    _posStart = {pos.x, pos.y, z};
    obTemp->transform().SetPosition(_posStart);
    obTemp->transform().SetLocalScale(scale);
    obTemp->SetActive(true);
    return obTemp;
}

void Pools::SetReset(PoolObjName idName) {
    if (PoolPs* pool = Find(idName)) pool->SetReset(posHidenTemp);
}
