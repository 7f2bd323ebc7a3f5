// What the model text's editor keeps of the model it was written from.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "model/files/pzl_text.h"
#include "model/wires/segment_places.h"
#include "platform/core/number_text.h"
#include "platform/core/text_lines.h"

namespace vorlix {

namespace {

std::vector<std::string> SectionedLines(std::string_view text) {
  TextLines lines;
  lines.SetText(text);
  std::vector<std::string> named = lines.Lines();
  RelabelSections(named);
  return named;
}

std::string WithoutTrailingBlanks(std::string line) {
  while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r')) line.pop_back();
  return line;
}

// The record lines of a section: after its label and its count line, as many as the count.
std::vector<std::string> RecordLines(const std::vector<std::string>& lines, std::string_view label) {
  const auto at = std::find(lines.begin(), lines.end(), label);
  if (at == lines.end() || at + 1 == lines.end()) return {};
  const long count = std::strtol((at + 1)->c_str(), nullptr, 10);
  std::vector<std::string> records;
  for (auto line = at + 2; line < lines.end() && static_cast<long>(records.size()) < count; ++line)
    records.push_back(WithoutTrailingBlanks(*line));
  return records;
}

// The segment count of the wire with the tag in the model, 0 when none.
int TagSegments(const ANTDEF& model, std::int32_t tag) {
  for (int e = 0; e < model.UsedElementCount(); ++e) {
    const ANTCARD& wire = model.Elements[static_cast<std::size_t>(e)];
    if (wire.Kind == CardKind::GW && wire.I1 == tag) return std::max(wire.I2, 0);
  }
  return 0;
}

// The segment count of the text's wire `number` (from 1: the model's element of that place)
// in the model, -1 when it has none there.
int WireSegments(const ANTDEF& model, std::int32_t number) {
  if (number < 1 || number > model.UsedElementCount()) return -1;
  const ANTCARD& wire = model.Elements[static_cast<std::size_t>(number - 1)];
  return wire.Kind == CardKind::GW ? wire.I2 : -1;
}

// Record i of read takes the position of record i of before when its line is unchanged and
// its wire's segment count changed (an unchanged line on an unchanged count names the
// segment it named).
template <std::size_t N>
void KeepPlaces(const ANTDEF& beforeModel, const std::array<ANTCARD, N>& before, int beforeCount,
                std::array<ANTCARD, N>& read, int readCount, const std::vector<std::string>& was,
                const std::vector<std::string>& now, const ANTDEF& model, bool loads) {
  const std::size_t count =
      std::min({static_cast<std::size_t>(std::clamp<int>(beforeCount, 0, N)),
                static_cast<std::size_t>(std::clamp<int>(readCount, 0, N)), was.size(), now.size()});
  for (std::size_t i = 0; i < count; ++i) {
    if (was[i] != now[i] || !(before[i].F7 > 0.0 && before[i].F7 < 1.0)) continue;
    ANTCARD& record = read[i];
    const int segments = TagSegments(model, record.I2);
    if (segments <= 0 || segments == WireSegments(beforeModel, record.I2)) continue;
    const bool single = loads && record.I1 != LoadType::ValueTable && record.I4 == record.I3;
    record.F7 = before[i].F7;
    record.I3 = SegmentAt(record.F7, segments);
    if (single) record.I4 = record.I3;
  }
}

}  // namespace

std::string KeepUnchangedPlaces(const ANTDEF& before, std::string_view written, std::string_view edited, ANTDEF& read) {
  const std::vector<std::string> was = SectionedLines(written);
  const std::vector<std::string> now = SectionedLines(edited);
  KeepPlaces(before, before.Sources, before.SourceCount, read.Sources, read.SourceCount, RecordLines(was, kPzlSource),
             RecordLines(now, kPzlSource), read, false);
  KeepPlaces(before, before.Loads, before.LoadCount, read.Loads, read.LoadCount, RecordLines(was, kPzlLoad),
             RecordLines(now, kPzlLoad), read, true);

  std::string changed;
  const int wires = std::min(before.UsedElementCount(), read.ElementCount);
  for (int e = 0; e < wires; ++e) {
    const ANTCARD& a = before.Elements[static_cast<std::size_t>(e)];
    const ANTCARD& b = read.Elements[static_cast<std::size_t>(e)];
    if (a.Kind != CardKind::GW || b.Kind != CardKind::GW || a.I2 == b.I2) continue;
    changed += FormatText("%swire %d from %d to %d", changed.empty() ? "" : ", ", e + 1, a.I2, b.I2);
  }
  if (changed.empty()) return {};
  return "The model text gives other segment counts (" + changed +
         " segments); the sources and loads whose lines are unchanged keep their places along their wires";
}

}  // namespace vorlix
