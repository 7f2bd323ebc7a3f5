#pragma once
// Built-in values the main window itself starts with before its settings file is read (the
// model's own start-up values are in model/program/program_model_defaults.h).
#include <array>
#include <cstdint>

namespace vorlix {

// The default pulse limit from the installed memory, counted in whole units of
// 1,000,000 bytes: more than 270 units 4096, more than 130 3072, more than 68 2048, else 1024.
int MaxPulsesForMemory(std::uint64_t bytes);

// The wire colours of the antenna view, as Windows colour values (0x00BBGGRR): black,
// maroon, green, olive, navy, purple, teal, red, lime, blue.
inline constexpr std::array<std::uint32_t, 10> kDefaultWireColours = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000,
                                                                      0x800080, 0x808000, 0x0000FF, 0x00FF00, 0xFF0000};

// The offset added to the dialogs' base font size.
inline constexpr int kDefaultDialogFontOffset = 1;

}  // namespace vorlix
