#pragma once
// The tasks one owner (a component, a scene, the app) runs. The engine polls every list once per frame; a task that
// fails is logged and dropped. Destroying the list destroys its tasks without resuming them.
#include <cstddef>
#include <vector>

#include "engine/task/Task.h"

namespace arvolt {

class TaskList {
public:
    TaskList() = default;
    TaskList(const TaskList&) = delete;
    TaskList& operator=(const TaskList&) = delete;
    ~TaskList();

    template <typename T>
    void Run(Task<T>&& task) {
        if (!task.Valid()) return;
        auto handle = task.Release();
        Add(handle, &handle.promise());
    }

    // Resumes every task whose condition holds; finished tasks leave the list.
    void Poll();
    // Destroys every task. Called from inside one of this list's tasks, it takes effect when that task suspends.
    void Clear();
    std::size_t Count() const { return entries.size(); }
    bool Empty() const { return entries.empty(); }

private:
    struct Entry {
        std::coroutine_handle<> handle;
        TaskPromiseBase* promise;
    };
    void Add(std::coroutine_handle<> handle, TaskPromiseBase* promise);
    static void Finish(Entry& entry);

    std::vector<Entry> entries;
    bool polling = false;
    bool clearRequested = false;
};

}  // namespace arvolt
