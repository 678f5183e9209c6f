#pragma once
// A non-owning pointer to a GameObject or Component that knows whether its target still exists, for code that
// outlives a frame (tasks, the event system's pointer state, tween handles).
#include <memory>

namespace arvolt {

template <typename T>
class WeakPtr {
public:
    WeakPtr() = default;
    WeakPtr(T* target) : ptr(target), life(target ? target->LifeToken() : std::weak_ptr<const void>{}) {}

    T* Get() const { return life.expired() ? nullptr : ptr; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const T* other) const { return Get() == other; }

private:
    T* ptr = nullptr;
    std::weak_ptr<const void> life;
};

}  // namespace arvolt
