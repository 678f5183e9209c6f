#pragma once
// The reference canvas every coordinate is given in (y down): the rect transform places roots on it and the
// renderer maps it onto the window.
namespace arvolt {

inline constexpr float CANVAS_WIDTH = 1920;
inline constexpr float CANVAS_HEIGHT = 1080;

}  // namespace arvolt
