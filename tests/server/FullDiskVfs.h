#pragma once
// A SQLite file system in front of the real one whose writes fail with "disk full" while the test says so, the
// way a full disk fails a commit. Registered as the default while it lives, so a database opened then uses it.
#include <atomic>

namespace arvolt::test {

class FullDiskVfs {
public:
    FullDiskVfs();
    ~FullDiskVfs();
    FullDiskVfs(const FullDiskVfs&) = delete;
    FullDiskVfs& operator=(const FullDiskVfs&) = delete;

    static std::atomic<bool> full;
};

}  // namespace arvolt::test
