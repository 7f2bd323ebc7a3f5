#pragma once
// The records of a model that sit on its wires: the sources, the loads with their value tables,
// the lines and networks and the second two-port list, as values. What a change compares
// before and after its edit, and what the holder of places reads and writes whole.
#include <vector>

#include "model/records/antdef.h"

namespace vorlix {

enum class RecordList { Source, Load, Line, SecondTwoPort };
inline constexpr RecordList kRecordLists[] = {RecordList::Source, RecordList::Load, RecordList::Line,
                                              RecordList::SecondTwoPort};

struct RecordLists {
  std::vector<ANTCARD> sources;
  std::vector<ANTCARD> loads;
  std::vector<LoadValueTable> tables;  // one for each load
  std::vector<ANTCARD> lines;
  std::vector<ANTCARD> second_two_ports;

  static RecordLists Of(const ANTDEF& model);
  // Into the model's lists, each cut to its capacity; the freed records are cleared.
  void WriteInto(ANTDEF& model) const;

  std::vector<ANTCARD>& List(RecordList list);
  const std::vector<ANTCARD>& List(RecordList list) const;

  // Byte for byte: a record's words and padding.
  bool operator==(const RecordLists& other) const;
};

// The words that say where a record sits: its kind, tag and segments (a load's range; both
// ends of a line or network). The position words (F7, I5, I6) follow from them.
bool SamePlaceWords(const ANTCARD& a, const ANTCARD& b);

// "Source 1", "Load 2", "Line 3", "Network 3".
std::string RecordName(RecordList list, const ANTCARD& record, int index);

}  // namespace vorlix
