/*
 * Reads and replaces whole files with POSIX calls, reporting failures as a Status with text
 * instead of throwing for failed I/O. A write goes to a uniquely named hidden sibling first and
 * reaches the target name only by rename, so the order write, sync, close, rename must stay as it
 * is.
 */
#include "engine/platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <system_error>

namespace arvolt {
namespace {

AtomicFile::Status Failure(std::string_view what, const std::filesystem::path& path, int error) {
    return {false, std::string(what) + " " + path.string() + ": " + std::strerror(error)};
}

// write may accept only part of the data: if it takes 4 of 10 bytes, the loop goes on with the
// remaining 6. A call interrupted by a signal is repeated.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

AtomicFile::Status AtomicFile::Write(const std::filesystem::path& path, std::string_view bytes, unsigned mode) {
    std::error_code ec;
    std::filesystem::path folder = path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
    std::filesystem::create_directories(folder, ec);
    if (ec) return {false, "cannot create " + folder.string() + ": " + ec.message()};

    // The temporary file sits in the target's folder because rename is atomic only within one file
    // system. mkstemp replaces the six X characters in place, so temp holds the real name
    // afterwards.
    std::string temp = (folder / ("." + path.filename().string() + ".tmp-XXXXXX")).string();
    int fd = ::mkstemp(temp.data());
    if (fd < 0) return Failure("cannot write", path, errno);
    // mkstemp creates 0600; widen only when the caller asks for it.
    if (::fchmod(fd, static_cast<mode_t>(mode)) != 0 || !WriteAll(fd, bytes) || ::fsync(fd) != 0) {
        // Saved first, since close and unlink may overwrite errno before the message is built.
        int error = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        return Failure("cannot write", path, error);
    }
    if (::close(fd) != 0 || ::rename(temp.c_str(), path.c_str()) != 0) {
        int error = errno;
        ::unlink(temp.c_str());
        return Failure("cannot write", path, error);
    }
    // Syncing the folder makes the rename itself durable. It is best effort: the new file is
    // already in place, so a failure here does not change the result.
    int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return {true, ""};
}

AtomicFile::Status AtomicFile::Read(const std::filesystem::path& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    // Opening a stream need not set errno, hence the ENOENT fallback. On either failure the
    // caller's bytes stay untouched.
    if (!in) return Failure("cannot open", path, errno ? errno : ENOENT);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) return Failure("cannot read", path, errno);
    bytes = std::move(buffer).str();
    return {true, ""};
}

std::filesystem::path AtomicFile::MoveAside(const std::filesystem::path& path) {
    std::string base = path.string() + ".broken-" + std::to_string(std::time(nullptr));
    std::filesystem::path target = base;
    // Two moves within one second would share a name, so a counter is added: "-1", then "-2",
    // until the name is free.
    for (int n = 1; std::filesystem::exists(target); ++n) target = base + "-" + std::to_string(n);
    std::error_code ec;
    std::filesystem::rename(path, target, ec);
    return ec ? std::filesystem::path() : target;
}

}  // namespace arvolt
