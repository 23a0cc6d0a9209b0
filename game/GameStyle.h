#pragma once
// The game's shared look: the fonts and the colours that the head, the platform pages and the
// screens all use, named once so a change of tint is one line.
#include "engine/Geometry.h"

namespace style {

// The bitmap fonts.
inline constexpr const char* kFontSmall = "font_small.fnt";
inline constexpr const char* kFontBig = "font_big.fnt";

// The colours.
inline constexpr engine::Color3B kWhite{255, 255, 255};
inline constexpr engine::Color3B kBlack{0, 0, 0};
inline constexpr engine::Color3B kRed{255, 0, 0};
inline constexpr engine::Color3B kGreen{0, 255, 0};
// The oil's yellow (the head's oil counter, a platform's highlights).
inline constexpr engine::Color3B kOilYellow{255, 246, 0};
// The dark green of cash figures on a page (a tapped package, a tap's cash label).
inline constexpr engine::Color3B kCashGreen{3, 99, 38};
// The light green of cash amounts and prices on the dark screens (the head's cash counter too).
inline constexpr engine::Color3B kLightGreen{194, 240, 142};
// The plain yellow of rewards, progress and highlights on the screens.
inline constexpr engine::Color3B kYellow{255, 255, 0};
// The grey-blue of disabled labels and waiting texts.
inline constexpr engine::Color3B kGreyBlue{140, 163, 187};
// The dark blue-grey of the head's strips and a page's ink.
inline constexpr engine::Color3B kInk{21, 23, 40};

}  // namespace style
