/*
 * Owns coroutine handles and destroys them when they finish or the list is cleared. Add stores a
 * task that still waits; Poll resumes the due ones in order, then drops the finished ones through
 * Finish, which logs an error first. While Poll loops, a nested Poll returns at once and Clear is
 * put off.
 */
#include "engine/task/TaskList.h"

#include <string>

#include "base/Log.h"

namespace arvolt {

TaskList::~TaskList() {
    for (Entry& e : entries) e.handle.destroy();
}

void TaskList::Add(std::coroutine_handle<> handle, TaskPromiseBase* promise) {
    Entry entry{handle, promise};
    if (promise->done) {
        Finish(entry);
        return;
    }
    entries.push_back(entry);
}

void TaskList::Finish(Entry& entry) {
    if (entry.promise->error) {
        try {
            std::rethrow_exception(entry.promise->error);
        } catch (const std::exception& e) {
            Debug::LogError(std::string("Task failed: ") + e.what());
        } catch (...) {
            Debug::LogError("Task failed with an unknown exception");
        }
    }
    entry.handle.destroy();
    entry.handle = {};
}

void TaskList::Poll() {
    if (entries.empty() || polling) return;
    polling = true;
    bool anyDone = false;
    // Indexed, with the size read again each time: a resumed task may add another, which can
    // reallocate entries. The added one is polled in this same pass.
    for (std::size_t i = 0; i < entries.size() && !clearRequested; ++i) {
        TaskPromiseBase* promise = entries[i].promise;
        if (!promise->done) promise->ResumeIfDue();
        anyDone = anyDone || promise->done;
    }
    polling = false;
    if (clearRequested) {
        Clear();
        return;
    }
    if (anyDone) {
        std::erase_if(entries, [](Entry& e) {
            if (!e.promise->done) return false;
            Finish(e);
            return true;
        });
    }
}

void TaskList::Clear() {
    if (polling) {
        // The caller may be a task of this list, whose frame must not be destroyed while it runs.
        clearRequested = true;
        return;
    }
    clearRequested = false;
    // Destroying a task may run destructors that start or stop other tasks of this list; take the list first.
    std::vector<Entry> taken;
    taken.swap(entries);
    for (Entry& e : taken) e.handle.destroy();
}

}  // namespace arvolt
