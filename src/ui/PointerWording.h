#pragma once
// Picks a hint's wording for the pointer the player uses: a text key that tells the player to tap has a twin with
// CLICK_SUFFIX that says "click", shown while the last pointer input came from a mouse. Touch, and no pointer input
// yet, keep the key as it is.
#include <string>
#include <string_view>

namespace arvolt::widgets {

inline constexpr std::string_view CLICK_SUFFIX = "_click";

// The key to show for a hint written with the touch wording: key + CLICK_SUFFIX after mouse input when the current
// language has that key, otherwise the key itself.
std::string PointerWordingKey(std::string_view touchKey);

}  // namespace arvolt::widgets
