#pragma once
// Small helpers over the profile's id arrays (cards seen, quests done, puzzles solved, stages played): every append
// to them goes through AddtoArray, and AddtoArrayOnce keeps an id from being booked twice.
#include <algorithm>
#include <utility>
#include <vector>

namespace arvolt {

class UtilsService {
public:
    // The array one longer: its entries, then value. Given a moved array it grows that one in place.
    template <class T>
    static std::vector<T> AddtoArray(std::vector<T> array, T value) {
        array.push_back(std::move(value));
        return array;
    }
    // Whether the array holds value.
    template <class T, class V>
    static bool Contains(const std::vector<T>& array, const V& value) {
        return std::find(array.begin(), array.end(), value) != array.end();
    }
    // Appends value unless the array holds it; true when it was appended.
    template <class T>
    static bool AddtoArrayOnce(std::vector<T>& array, T value) {
        if (Contains(array, value)) return false;
        array = AddtoArray(std::move(array), std::move(value));
        return true;
    }
};

}  // namespace arvolt
