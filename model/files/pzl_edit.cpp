// What the model text's editor keeps of the model it was written from.
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "model/files/pzl_text.h"
#include "model/wires/held_places.h"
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

}  // namespace

std::string KeepUnchangedPlaces(const ANTDEF& before, std::string_view written, std::string_view edited, ANTDEF& read) {
  const std::vector<std::string> was = SectionedLines(written);
  const std::vector<std::string> now = SectionedLines(edited);
  // A source or load whose line is unchanged is the one it was, on the text's wire of the same
  // place: it keeps its place along that wire as a change of the model keeps it, whatever
  // segment count the text now gives the wire. A line the user changed names its own segment.
  const std::vector<std::string> lines[] = {RecordLines(was, kPzlSource), RecordLines(now, kPzlSource),
                                            RecordLines(was, kPzlLoad), RecordLines(now, kPzlLoad)};
  const auto own = [&](RecordList list, int i) {
    if (list != RecordList::Source && list != RecordList::Load) return true;
    const std::size_t at = list == RecordList::Source ? 0 : 2;
    const auto line = static_cast<std::size_t>(i);
    return line >= lines[at].size() || line >= lines[at + 1].size() || lines[at][line] != lines[at + 1][line];
  };
  auto expanded = std::make_unique<CRealWires>();
  ExpandElements(*expanded, before);
  HeldPlaces held(RecordLists::Of(before), *expanded);
  held.TakeOwn(RecordLists::Of(read), own);
  ExpandElements(*expanded, read);
  (void)held.WriteBack(read, *expanded, ChangeLog{});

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
