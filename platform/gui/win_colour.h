#pragma once
// Colours are kept as Windows colour values (0x00BBGGRR, red in the low byte) in settings
// and records; these convert them where the program draws.
#include <QColor>
#include <cstdint>

namespace vorlix {

// The top byte of a stored value is ignored; the colour is always opaque.
QColor ColourFromWin(std::uint32_t value);
// The alpha channel is dropped.
std::uint32_t WinFromColour(const QColor& colour);

}  // namespace vorlix
