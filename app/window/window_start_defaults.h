#pragma once
// Built-in values the main window itself starts with before its settings file is read (the
// model's own start-up values are in model/program/program_model_defaults.h, the antenna
// view's wire colours in app/antenna_view/antenna_view_controller.h).
#include <cstdint>

namespace vorlix {

// The default pulse limit from the installed memory, counted in whole units of
// 1,000,000 bytes: more than 270 units 4096, more than 130 3072, more than 68 2048, else 1024.
int MaxPulsesForMemory(std::uint64_t bytes);

// The offset added to the dialogs' base font size.
inline constexpr int kDefaultDialogFontOffset = 1;

}  // namespace vorlix
