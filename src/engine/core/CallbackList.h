#pragma once
// A list of callbacks raised together (button clicks, value changes, module announcements). Listeners may add or
// remove listeners while the list is being raised; the change applies from the next Invoke.
#include <functional>
#include <utility>
#include <vector>

namespace arvolt {

template <typename... Args>
class CallbackList {
public:
    using Callback = std::function<void(Args...)>;
    using Id = int;

    Id AddListener(Callback callback) {
        listeners.push_back({++lastId, std::move(callback)});
        return lastId;
    }
    void RemoveListener(Id id) {
        std::erase_if(listeners, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { listeners.clear(); }
    bool Empty() const { return listeners.empty(); }
    int Count() const { return static_cast<int>(listeners.size()); }

    void Invoke(Args... args) const {
        auto snapshot = listeners;
        for (const Entry& e : snapshot) e.callback(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }
    CallbackList& operator+=(Callback callback) {
        AddListener(std::move(callback));
        return *this;
    }

private:
    struct Entry {
        Id id;
        Callback callback;
    };
    std::vector<Entry> listeners;
    Id lastId = 0;
};

}  // namespace arvolt
