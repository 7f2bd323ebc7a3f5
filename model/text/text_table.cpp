/*
 * Keeps the program's built-in texts as constexpr string_view arrays, one per TextGroup, and
 * serves them through TextTable by group and position. BuiltInTexts is the only mapping from group
 * to array. Count, Text and MessageCount all go through it, and ProgramText uses the single static
 * table. Compile-time checks bound the lengths of the groups that are copied into fixed buffers.
 * Two helpers copy a text into a buffer or split a label at its '/'.
 */
#include "model/text/text_table.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace vorlix {

namespace {

// The texts exactly as the program shows them, spelling included.
constexpr std::array<std::string_view, 10> kPrompts = {
    "Antenna or part of antenna is under ground. Increase height?",
    "Can not load %s",
    "Invalid format of file %s.",
    "File modifyed. Save changes?",
    "Save optimization log as *.wql file?",
    "All X-,Y- and Z- coordinates will be change.\r\n\r\nMake it?",
    "All additional digits after point will be cut. Make it?",
    "restoremes Restore data?",
    "Restore data from temporery?",
    "Cahge radius of wires?",
};
constexpr std::array<std::string_view, 2> kPolarisationNames = {
    "Vert.",
    "Hori.",
};
// Positions 1 and 2 hold the same text; each keeps its own slot, so removing one would shift every
// later position.
constexpr std::array<std::string_view, 9> kModelMessages = {
    "Too mauch wires!",
    "Line.(%d): Variable is not exist!",
    "Line.(%d): Variable is not exist!",
    "Line.(%d): Cannot change this parameter!",
    "Load (%d): You can not modify this load!",
    "Line(%d): Can not change height in the free space!",
    "Line.(%d): Cannot find variable!",
    "Line (%d): Line (%d) equal lines",
    "No description for this R(Taper wire set)",
};
// The declared size must match the entries, since missing initialisers would become empty views
// that still count.
constexpr std::array<std::string_view, 12> kResultColumnHeads = {
    "No.", "F (MHz)", "R (Ohm)", "jX (Ohm)", "SWR", "Gh dBd", "Ga dBi", "F/B dB", "Elev.", "Ground", "Add H.", "Polar.",
};
constexpr std::array<std::string_view, 3> kGroundNames = {
    "Free",
    "Perfect",
    "Real",
};
constexpr std::array<std::string_view, 5> kHints = {
    "Current frequency",
    "Winn vs 1/2LW Dipol in the free spasce",
    "Elevation angle of max GA (deg).",
    "This value add automaticaly to all Z-coordinate",
    "Type of the polarization",
};
constexpr std::array<std::string_view, 15> kInfoTexts = {
    "Free space",
    "Perfect GND",
    "Real GND",
    "Vertical polarization",
    "Horizontal polarization",
    "%d dg.",
    "Azim. %u dg,  Elev. %u dg",
    "F/B: %.2f dB; Rear:",
    "Freq: %.3f MHz",
    "Z: %.3f %c j%.3f Ohm",
    "%.1f (600 Ohm)",
    "SWR: %.1f (%s Ohm),",
    ":%.2f m height",
    "Elev: %.1f dg (%s",
    "(For elev.angle %.1f dg Peak:%.1f dBi)",
};
constexpr std::array<std::string_view, 5> kColumnHeads = {
    "WIRE,PULSE,X(m),Y(m),Z(m),REAL(A),IMAGINARY(A),MAGNITUDE(A),PHASE(DEG)",
    "X(m),Y(m),Z(m),VECTOR,REAL(AT/m),IMAGINARY(AT/m),MAGNITUDE(AT/m),PHASE(DEG)",
    "X(m),Y(m),Z(m),VECTOR,REAL(V/m),IMAGINARY(V/m),MAGNITUDE(V/m),PHASE(DEG)",
    "ZENITH(DEG),AZIMUTH(DEG),VERT(dBi),HORI(dBi),TOTAL(dBi)",
    "Save table of currents",
};
constexpr std::array<std::string_view, 12> kLabels = {
    "Wire", "taper",  "insulator", "Length",   "Azim.",   "Zenith",
    "deg",  "Source", "Load",      "Tr. line", "Network", "Start/Stop",
};

// The main window copies these groups into fixed buffers: each text must fit with its
// terminator.
template <std::size_t N>
constexpr bool FitsBuffer(const std::array<std::string_view, N>& texts, int bufferSize, std::size_t count = N) {
  // Only the first count entries are checked, so a group can be bounded in just its leading part.
  for (std::size_t i = 0; i < count; ++i) {
    // The terminator needs one byte more: with a 64-byte buffer, texts of up to 63 characters
    // pass.
    if (texts[i].size() >= static_cast<std::size_t>(bufferSize)) return false;
  }
  return true;
}
static_assert(FitsBuffer(kPrompts, kPromptBufferSize));
static_assert(FitsBuffer(kModelMessages, kModelMessageBufferSize));
static_assert(FitsBuffer(kInfoTexts, kInfoTextBufferSize));
// Only the first kCopiedLabelCount labels are bounded; later labels may be longer.
static_assert(FitsBuffer(kLabels, kLabelBufferSize, kCopiedLabelCount));
// The +1 turns the maximum length into a buffer size, so a head of exactly kColumnHeadMaxLength
// characters passes.
static_assert(FitsBuffer(kColumnHeads, kColumnHeadMaxLength + 1));

std::span<const std::string_view> BuiltInTexts(TextGroup group) {
  switch (group) {
    case TextGroup::Prompts:
      return kPrompts;
    case TextGroup::PolarisationNames:
      return kPolarisationNames;
    case TextGroup::ModelMessages:
      return kModelMessages;
    case TextGroup::ResultColumnHeads:
      return kResultColumnHeads;
    case TextGroup::GroundNames:
      return kGroundNames;
    case TextGroup::Hints:
      return kHints;
    case TextGroup::InfoTexts:
      return kInfoTexts;
    case TextGroup::ColumnHeads:
      return kColumnHeads;
    case TextGroup::Labels:
      return kLabels;
  }
  // This is reached only for a value outside the listed groups; the empty span makes Count 0 and
  // Text an empty view.
  return {};
}

// ColumnHeads and Labels are left out, so MessageCount sums the other seven: 10+2+9+12+3+5+15 =
// 56.
constexpr TextGroup kMessageGroups[] = {TextGroup::Prompts,       TextGroup::PolarisationNames,
                                        TextGroup::ModelMessages, TextGroup::ResultColumnHeads,
                                        TextGroup::GroundNames,   TextGroup::Hints,
                                        TextGroup::InfoTexts};

}  // namespace

int TextTable::Count(TextGroup group) const { return static_cast<int>(BuiltInTexts(group).size()); }

std::string_view TextTable::Text(TextGroup group, int position) const {
  const std::span<const std::string_view> texts = BuiltInTexts(group);
  // Negative and too-large positions give an empty view instead of reading outside the array.
  if (position < 0 || position >= static_cast<int>(texts.size())) return {};
  return texts[static_cast<std::size_t>(position)];
}

int TextTable::MessageCount() const {
  int count = 0;
  for (TextGroup group : kMessageGroups) count += Count(group);
  return count;
}

const TextTable& ProgramTextTable() {
  // A constexpr function-local static, so every call returns the same object, initialised at
  // compile time.
  static constexpr TextTable kTable;
  return kTable;
}

std::string_view ProgramText(TextGroup group, int position) { return ProgramTextTable().Text(group, position); }

void CopyTextToBuffer(std::span<char> buffer, std::string_view text) {
  if (buffer.empty()) return;
  // An empty buffer is left alone; otherwise the text is cut to size - 1 bytes and terminated, so
  // "Network" in a 4-byte buffer becomes "Net".
  const std::size_t length = std::min(text.size(), buffer.size() - 1);
  std::memcpy(buffer.data(), text.data(), length);
  buffer[length] = '\0';
}

std::string_view StartStopCaption(const TextTable& table, bool stop) {
  const std::string_view label = table.Text(TextGroup::Labels, kStartStopLabel);
  // With the label "Start/Stop", this gives "Start" when stop is false and "Stop" when it is true;
  // a label without '/' is returned whole for both.
  const std::size_t slash = label.find('/');
  if (slash == std::string_view::npos) return label;
  return stop ? label.substr(slash + 1) : label.substr(0, slash);
}

}  // namespace vorlix
