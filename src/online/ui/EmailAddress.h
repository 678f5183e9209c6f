#pragma once
// The sign-up form's e-mail check: an address is taken exactly when the HTML standard's "valid e-mail address"
// rule takes it (a local part of letters, digits and .!#$%&'*+/=?^_`{|}~- , an "@", and dot-separated labels of
// letters, digits and inner hyphens, each at most 63 long) and its domain holds at least one dot, so a typo like
// "player@example" is caught while every deliverable address of that form passes, whatever its case or length.
#include <string_view>

namespace arvolt {

struct EmailAddress {
    static bool IsEmail(std::string_view text);
};

}  // namespace arvolt
