#pragma once
// The program text table: every fixed user-visible text of the main window's messages,
// result lines, column heads, hints and labels (built-in English texts, exactly as the
// program shows them). The texts are constants: there is nothing to build at start-up or to
// free at exit, and any thread may read them (the engines do, on their worker threads). A
// text is addressed by its group and its position inside the group.
#include <span>
#include <string_view>

namespace vorlix {

// The groups in table order. The first seven form the message array (56 texts), then
// come the five column-head texts and the twelve labels.
enum class TextGroup {
  Prompts,            // 10, copied into 128-character buffers
  PolarisationNames,  // 2
  ModelMessages,      // 9, copied into 128-character buffers
  ResultColumnHeads,  // 12
  GroundNames,        // 3
  Hints,              // 5
  InfoTexts,          // 15, copied into 64-character buffers
  ColumnHeads,        // 5, at most 255 characters each
  Labels,             // 12, the first 11 copied into 32-character buffers
};

// Sizes of the main window's fixed text buffers (terminator included).
inline constexpr int kPromptBufferSize = 128;
inline constexpr int kModelMessageBufferSize = 128;
inline constexpr int kInfoTextBufferSize = 64;
inline constexpr int kLabelBufferSize = 32;
inline constexpr int kCopiedLabelCount = 11;
inline constexpr int kColumnHeadMaxLength = 255;

// Positions used by name.
inline constexpr int kStartStopLabel = 11;  // "Start/Stop" in TextGroup::Labels

// A view of the built-in texts.
class TextTable {
 public:
  int Count(TextGroup group) const;
  // The text at position (0-based) of group; empty for a position outside the group.
  std::string_view Text(TextGroup group, int position) const;

  // The texts of the seven message groups together.
  int MessageCount() const;
  // The further text value of the table, which is empty.
  std::string_view FurtherText() const { return {}; }
};

// The program's text table.
const TextTable& ProgramTextTable();
// A text of the program's table.
std::string_view ProgramText(TextGroup group, int position);

// Copies text into a fixed buffer as a zero-terminated string, cut to fit.
void CopyTextToBuffer(std::span<char> buffer, std::string_view text);

// The Start button's caption: the part of "Start/Stop" before the '/' (stop false) or
// after it (stop true).
std::string_view StartStopCaption(const TextTable& table, bool stop);

}  // namespace vorlix
