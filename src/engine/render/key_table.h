#pragma once
// A table from 64-bit keys that are already well mixed (picture keys) to small slot
// numbers, kept in one flat array: a look-up reads one or two neighbouring entries
// instead of following a chain of nodes, which matters when a frame looks up a picture
// for every figure, bar and tile it draws.
//
// Open addressing with linear probing; an erased entry pulls the entries after it back,
// so no tombstones pile up while pictures come and go.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class KeyTable {
public:
    static constexpr uint32_t kNone = UINT32_MAX;

    /// The slot kept under `key`, or kNone.
    uint32_t Find(uint64_t key) const {
        if (entries_.empty()) return kNone;
        for (size_t i = Home(key);; i = (i + 1) & mask_) {
            const Entry& e = entries_[i];
            if (e.slot == kNone) return kNone;
            if (e.key == key) return e.slot;
        }
    }
    /// Keeps `slot` under `key` (replacing what was there).
    void Set(uint64_t key, uint32_t slot) {
        if ((size_ + 1) * 4 > entries_.size() * 3) Grow();
        for (size_t i = Home(key);; i = (i + 1) & mask_) {
            Entry& e = entries_[i];
            if (e.slot == kNone) {
                e = {key, slot};
                ++size_;
                return;
            }
            if (e.key == key) {
                e.slot = slot;
                return;
            }
        }
    }
    /// Forgets `key`; false when it was not there.
    bool Erase(uint64_t key) {
        if (entries_.empty()) return false;
        size_t i = Home(key);
        for (;; i = (i + 1) & mask_) {
            if (entries_[i].slot == kNone) return false;
            if (entries_[i].key == key) break;
        }
        // Pull back every following entry whose home lies at or before the hole.
        for (size_t j = (i + 1) & mask_;; j = (j + 1) & mask_) {
            const Entry& e = entries_[j];
            if (e.slot == kNone) break;
            const size_t home = Home(e.key);
            const bool movable = i <= j ? (home <= i || home > j) : (home <= i && home > j);
            if (!movable) continue;
            entries_[i] = e;
            i = j;
        }
        entries_[i].slot = kNone;
        --size_;
        return true;
    }
    void Clear() {
        entries_.clear();
        size_ = 0;
        mask_ = 0;
    }
    size_t size() const { return size_; }

    /// Calls `fn(key, slot)` for every entry.
    template <class Fn>
    void ForEach(Fn&& fn) const {
        for (const Entry& e : entries_)
            if (e.slot != kNone) fn(e.key, e.slot);
    }

private:
    struct Entry {
        uint64_t key = 0;
        uint32_t slot = kNone;
    };

    size_t Home(uint64_t key) const { return static_cast<size_t>(key ^ (key >> 29)) & mask_; }

    void Grow() {
        std::vector<Entry> old = std::move(entries_);
        entries_.assign(old.empty() ? 64 : old.size() * 2, Entry{});
        mask_ = entries_.size() - 1;
        size_ = 0;
        for (const Entry& e : old)
            if (e.slot != kNone) Set(e.key, e.slot);
    }

    std::vector<Entry> entries_;
    size_t size_ = 0;
    size_t mask_ = 0;
};

}  // namespace engine
