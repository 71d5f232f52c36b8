#pragma once
// A list of listeners that can be added and removed by id, and that tolerates
// listeners adding or removing listeners (themselves included) while it is invoked:
// a listener removed during a call is not called afterwards, one added during a call
// is first called on the next invocation.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class CallbackList {
public:
    using Fn = std::function<void(Args...)>;

    /// Adds a listener; the id removes it. Ids start at 1, 0 is "none".
    uint64_t Add(Fn fn) {
        uint64_t id = nextId_++;
        entries_.push_back({id, std::move(fn)});
        return id;
    }
    void Remove(uint64_t id) {
        for (auto& e : entries_)
            if (e.id == id) e.removed = true;
        Compact();
    }
    void Clear() {
        for (auto& e : entries_) e.removed = true;
        Compact();
    }
    bool empty() const {
        for (const auto& e : entries_)
            if (!e.removed) return false;
        return true;
    }
    size_t size() const {
        size_t n = 0;
        for (const auto& e : entries_) n += e.removed ? 0 : 1;
        return n;
    }

    void Invoke(Args... args) {
        ++depth_;
        const size_t count = entries_.size();  // listeners added now wait for the next call
        for (size_t i = 0; i < count; ++i) {
            if (entries_[i].removed) continue;
            Fn fn = entries_[i].fn;  // the listener may remove itself while running
            fn(args...);
        }
        --depth_;
        Compact();
    }

private:
    struct Entry {
        uint64_t id = 0;
        Fn fn;
        bool removed = false;
    };
    void Compact() {
        if (depth_ > 0) return;
        std::erase_if(entries_, [](const Entry& e) { return e.removed; });
    }

    std::vector<Entry> entries_;
    uint64_t nextId_ = 1;
    int depth_ = 0;
};

}  // namespace engine
