#pragma once
// The colour set of every screen, one column for colour displays and one for
// monochrome. ...Bg and ...Fg entries are combined as background * 16 +
// foreground; ...Attr entries are whole attributes.
#include <cstdint>

namespace nuv {

struct Palette {
  uint8_t PaneBg, PaneLabelFg, PaneValueFg, FlagOnAttr, FlagOffAttr, GoodFg, PoorFg, BadFg, HeaderHighFg, HeaderBg,
      HeaderFg, MarkUpFg, MarkDownFg, UpperBg, UpperFg, UpperBarFg, LowerBg, LowerFg, CallBg, CallFg, CallAlertAttr,
      ConfirmBg, ConfirmTextFg, ConfirmFrameFg, InfoBg, InfoBothFg, InfoTextFg, InfoNoneAttr, TagAttr, MenuBg,
      MenuInputFg, MenuTextFg, ChronoBg, ChronoFg, CommonBg, CommonFrameFg, CommonBoxFrameFg, CommonTitleFg,
      CommonTextFg, CommonDimFg, CommonVisibleFg, CommonTakenAttr, CommonMarkFg, CommonEventFg;
};

inline constexpr Palette ColourPalette{7,  1,  0,   112, 115, 10, 14, 4,  15, 1, 14, 143, 11, 7,  0,
                                       9,  7,  8,   7,   0,   79, 4,  15, 14, 1, 7,  15,  30, 14, 1,
                                       15, 14, 7,   0,   7,   9,  8,  1,  0,  3, 15, 79,  14, 11};
inline constexpr Palette MonochromePalette{7, 0,  0,   7,  112, 0,  0, 128, 15, 0,  15, 143, 15, 0,  15,
                                           15, 0, 15,  0,  15,  240, 7, 0,  0,  7,  0,  0,   7,  112, 7,
                                           0,  0, 0,   15, 0,   15,  15, 15, 15, 0,  15, 15,  15, 15};

constexpr const Palette& PaletteFor(bool monochrome) { return monochrome ? MonochromePalette : ColourPalette; }

constexpr uint8_t Attr(uint8_t background, uint8_t foreground) {
  return static_cast<uint8_t>(background * 16 + foreground);
}

}  // namespace nuv
