/*
 * Formats printf-style texts into a buffer one byte longer than kMaxMessageLength and trims a
 * UTF-8 character cut off at the end. It then hands the text to the installed MessageBoxes as an
 * error, an info or a yes/no question.
 */
#include "model/text/message_helpers.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace vorlix {
namespace {

std::string FormatCapped(const char* format, va_list args) {
  char buffer[kMaxMessageLength + 1];
  // vsnprintf returns the length the whole text would need, so a size above the limit means the
  // buffer cut the text.
  const int size = std::vsnprintf(buffer, sizeof buffer, format, args);
  if (size <= 0) return {};
  std::size_t length = std::min(static_cast<std::size_t>(size), kMaxMessageLength);
  if (static_cast<std::size_t>(size) > kMaxMessageLength) {
    // Cut before a UTF-8 character that did not fit whole.
    std::size_t lead_at = length - 1;
    while (lead_at > 0 && (static_cast<unsigned char>(buffer[lead_at]) & 0xC0) == 0x80) --lead_at;
    const auto lead = static_cast<unsigned char>(buffer[lead_at]);
    const std::size_t need = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    // Example: a three-byte character led at byte 1021 has only bytes 1021 and 1022 kept; 1021 + 3
    // > 1023, so the text ends at 1021.
    if (lead_at + need > length) length = lead_at;
  }
  return std::string(buffer, length);
}

}  // namespace

void ErrorBox(const char* format, ...) {
  va_list args;
  va_start(args, format);
  const std::string text = FormatCapped(format, args);
  va_end(args);
  if (MessageBoxes* boxes = InstalledMessageBoxes()) boxes->ShowError(text);
}

void InfoBox(const char* format, ...) {
  va_list args;
  va_start(args, format);
  const std::string text = FormatCapped(format, args);
  va_end(args);
  if (MessageBoxes* boxes = InstalledMessageBoxes()) boxes->ShowInfo(text);
}

DialogAnswer AskYesNo(const char* format, ...) {
  va_list args;
  va_start(args, format);
  const std::string text = FormatCapped(format, args);
  va_end(args);
  MessageBoxes* boxes = InstalledMessageBoxes();
  return boxes ? boxes->AskYesNo(text) : DialogAnswer::No;
}

}  // namespace vorlix
