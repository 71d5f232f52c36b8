#pragma once
// A non-owning run-time link from a saved object to another part of the same tree (a
// stat to its hero, the illusions to the hero manager). Links are set by Ini; a copy of
// the tree starts unlinked, so it never points back into the tree it was copied from.

template <class T>
class RunLink {
public:
    RunLink() = default;
    RunLink(const RunLink&) {}
    RunLink& operator=(const RunLink&) {
        p_ = nullptr;
        return *this;
    }
    RunLink& operator=(T* p) {
        p_ = p;
        return *this;
    }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }

private:
    T* p_ = nullptr;
};
