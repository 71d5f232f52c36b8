#include "battle/pools/pools.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/log.h"
#include "engine/world.h"

// ---- PoolPs -------------------------------------------------------------------

namespace {

/// Rides on every pooled object: tells its pool when the object goes back (so the
/// search for a free object starts there) or is destroyed.
class PoolSlot : public engine::Component {
public:
    PoolSlot(std::weak_ptr<PoolPs::Slots> slots, size_t index) : slots_(std::move(slots)), index_(index) {}
    void OnDisable() override {
        if (auto s = slots_.lock()) s->freeHint = std::min(s->freeHint, index_);
    }
    void OnDestroy() override {
        if (auto s = slots_.lock()) s->dead[index_] = true;
    }

private:
    std::weak_ptr<PoolPs::Slots> slots_;
    size_t index_;
};

}  // namespace

PoolPs::PoolPs(PoolTemplate templ, Pools* origin)
    : _obTemplate(std::move(templ)), _ob(std::make_shared<Slots>()), _pOrigin(origin) {}

std::vector<engine::GameObject*> PoolPs::objects() const {
    std::vector<engine::GameObject*> live;
    for (size_t i = 0; i < _ob->ob.size(); ++i)
        if (!_ob->dead[i]) live.push_back(_ob->ob[i]);
    return live;
}

engine::GameObject* PoolPs::SetObj(engine::GameObject* home) {
    Slots& s = *_ob;
    const size_t n = s.ob.size();
    // No object before the hint went inactive since the last search (each one's slot
    // marker lowers the hint when it is disabled), so the search starts there. An
    // object switched off while its parent was already hidden gives no such signal; it
    // is found by the second search, before the pool grows.
    auto search = [&](size_t from, size_t to) -> engine::GameObject* {
        for (size_t i = from; i < to; ++i) {
            if (s.dead[i] || s.ob[i]->activeSelf()) continue;
            s.freeHint = i + 1;
            return s.ob[i];
        }
        return nullptr;
    };
    const size_t hint = std::min(s.freeHint, n);
    if (auto* o = search(hint, n)) return o;
    if (auto* o = search(0, hint)) return o;
    if (!_obTemplate) return nullptr;
    engine::GameObject* made = _obTemplate(home);
    if (!made) return nullptr;
    // New copies wait inactive like returned ones, so their activation handling runs
    // when they are handed out, as for every later use.
    made->SetActive(false);
    made->AddComponent<PoolSlot>(_ob, s.ob.size());
    s.ob.push_back(made);
    s.dead.push_back(false);
    s.freeHint = s.ob.size();
    return made;
}

void PoolPs::SetReset(engine::Vec3 park) {
    Slots& s = *_ob;
    for (size_t i = 0; i < s.ob.size(); ++i) {
        if (s.dead[i]) continue;
        engine::GameObject* o = s.ob[i];
        o->SetActive(false);
        o->transform().SetPosition({park.x, park.y, o->transform().position().z});
    }
    s.freeHint = 0;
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
    nCountTemp = static_cast<int>(pool->size());
    obTemp = pool->SetObj(home);
    if (!obTemp) {
        engine::LogOnce(fmt::format("pool-template:{}", static_cast<int>(idName)),
                        fmt::format("the template of {} makes no object; nothing handed out", ToString(idName)));
        return nullptr;
    }
    // Already under that parent (the usual case for battle objects): leave it where it
    // is among its siblings rather than move it to the end of a long child list.
    if (obTemp->parent() != parent) obTemp->SetParent(parent, true);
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
