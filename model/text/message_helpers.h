#pragma once
// The program's three message boxes with printf-style texts, shown through the installed
// MessageBoxes ("Error!!!", "Info" and the "Vorlix" Yes/No question). With none installed
// the message is dropped and the question answers No. A text is cut to at most
// kMaxMessageLength bytes, never inside a character.
#include <cstddef>

#include "platform/core/installed_message_boxes.h"

namespace vorlix {

constexpr std::size_t kMaxMessageLength = 1023;

void ErrorBox(const char* format, ...) __attribute__((format(printf, 1, 2)));
void InfoBox(const char* format, ...) __attribute__((format(printf, 1, 2)));
DialogAnswer AskYesNo(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace vorlix
