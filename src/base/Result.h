#pragma once
// A value, or the reason there is none: what the file readers and content loaders hand back, so a caller can log
// or show why a file could not be used instead of guessing.
#include <optional>
#include <string>
#include <utility>

namespace arvolt {

template <class T>
class Result {
public:
    Result(T value) : value(std::move(value)) {}
    static Result Failure(std::string why) {
        Result result;
        result.error = std::move(why);
        return result;
    }

    explicit operator bool() const { return value.has_value(); }
    T& operator*() { return *value; }
    const T& operator*() const { return *value; }
    T* operator->() { return &*value; }
    const T* operator->() const { return &*value; }
    T ValueOr(T fallback) const { return value ? *value : std::move(fallback); }
    // Names the file and why it could not be used; empty for a value.
    const std::string& Error() const { return error; }

private:
    Result() = default;
    std::optional<T> value;
    std::string error;
};

}  // namespace arvolt
