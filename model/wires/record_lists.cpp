/*
 * Moves a model's source, load, line and second two-port records, with the load value tables,
 * between the model's fixed arrays and growable lists. Of takes the entries in use, clamping each
 * count to its array. WriteInto writes the lists back, keeping at most each array's capacity,
 * blanking the rest and setting the counts. Two sets of lists are equal only when they match byte
 * for byte.
 */
#include "model/wires/record_lists.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "platform/core/number_text.h"

namespace vorlix {

namespace {

template <std::size_t N>
std::vector<ANTCARD> Used(const std::array<ANTCARD, N>& list, std::int32_t count) {
  // A negative count gives an empty list, and a count above N gives all N entries.
  return {list.begin(), list.begin() + std::clamp<int>(count, 0, static_cast<int>(N))};
}

template <std::size_t N, typename T>
std::int32_t Write(std::array<T, N>& list, const std::vector<T>& records, const T& empty) {
  // Records beyond N are dropped, and the returned count is the number kept.
  const std::size_t used = std::min(records.size(), N);
  std::copy_n(records.begin(), used, list.begin());
  // Slots after the kept records are reset to the empty record, so no earlier record stays in the
  // array.
  std::fill(list.begin() + static_cast<std::ptrdiff_t>(used), list.end(), empty);
  return static_cast<std::int32_t>(used);
}

template <typename T>
bool SameBytes(const std::vector<T>& a, const std::vector<T>& b) {
  // Records must match bit for bit. Lists of equal size that are both empty are equal without
  // reading their data.
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

}  // namespace

RecordLists RecordLists::Of(const ANTDEF& model) {
  RecordLists lists;
  lists.sources = Used(model.Sources, model.SourceCount);
  lists.loads = Used(model.Loads, model.LoadCount);
  // One table is taken per load in use, so table i stays paired with load i.
  lists.tables.assign(model.LoadTables.begin(),
                      model.LoadTables.begin() + static_cast<std::ptrdiff_t>(lists.loads.size()));
  lists.lines = Used(model.Lines, model.LineCount);
  lists.second_two_ports = Used(model.SecondTwoPorts, model.SecondTwoPortCount);
  return lists;
}

void RecordLists::WriteInto(ANTDEF& model) const {
  model.SourceCount = Write(model.Sources, sources, ANTCARD{});
  model.LoadCount = Write(model.Loads, loads, ANTCARD{});
  // Tables beyond the loads are not written, and Write blanks their slots.
  std::vector<LoadValueTable> kept(tables.begin(),
                                   tables.begin() + static_cast<std::ptrdiff_t>(std::min(tables.size(), loads.size())));
  (void)Write(model.LoadTables, kept, LoadValueTable{});
  model.LineCount = Write(model.Lines, lines, ANTCARD{});
  model.SecondTwoPortCount = Write(model.SecondTwoPorts, second_two_ports, ANTCARD{});
}

std::vector<ANTCARD>& RecordLists::List(RecordList list) {
  switch (list) {
    case RecordList::Source:
      return sources;
    case RecordList::Load:
      return loads;
    case RecordList::Line:
      return lines;
    case RecordList::SecondTwoPort:
      break;
  }
  // SecondTwoPort reaches this return, as does any value outside the enum.
  return second_two_ports;
}

const std::vector<ANTCARD>& RecordLists::List(RecordList list) const {
  return const_cast<RecordLists*>(this)->List(list);
}

bool RecordLists::operator==(const RecordLists& other) const {
  return SameBytes(sources, other.sources) && SameBytes(loads, other.loads) && SameBytes(tables, other.tables) &&
         SameBytes(lines, other.lines) && SameBytes(second_two_ports, other.second_two_ports);
}

bool SamePlaceWords(const ANTCARD& a, const ANTCARD& b) {
  // Only the kind and the four place words are compared; the records' values are not.
  return a.Kind == b.Kind && a.I1 == b.I1 && a.I2 == b.I2 && a.I3 == b.I3 && a.I4 == b.I4;
}

std::string RecordName(RecordList list, const ANTCARD& record, int index) {
  switch (list) {
    case RecordList::Source:
      return FormatText("Source %d", index + 1);
    case RecordList::Load:
      return FormatText("Load %d", index + 1);
    case RecordList::Line:
    case RecordList::SecondTwoPort:
      break;
  }
  // Lines and second two-ports are named alike: an NT card is a Network, any other card a Line,
  // numbered from 1.
  return FormatText("%s %d", record.Kind == CardKind::NT ? "Network" : "Line", index + 1);
}

}  // namespace vorlix
