/*
 * Converts between 0x00BBGGRR values and QColor by shifting bytes: 0x000080FF becomes red 255,
 * green 128, blue 0, and back again; the top byte is ignored on reading and written as zero.
 */
#include "platform/gui/win_colour.h"

namespace vorlix {

QColor ColourFromWin(std::uint32_t value) {
  return QColor(static_cast<int>(value & 0xFFu), static_cast<int>((value >> 8) & 0xFFu),
                static_cast<int>((value >> 16) & 0xFFu));
}

std::uint32_t WinFromColour(const QColor& colour) {
  const QColor rgb = colour.toRgb();
  return static_cast<std::uint32_t>(rgb.red()) | (static_cast<std::uint32_t>(rgb.green()) << 8) |
         (static_cast<std::uint32_t>(rgb.blue()) << 16);
}

}  // namespace vorlix
