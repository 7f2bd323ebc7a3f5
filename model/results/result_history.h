#pragma once
// CRESULTAT: the history of the last ten finished runs (pattern cuts and run data),
// oldest first, each held as its own copy, so an engine may overwrite its records with
// the next run while the views still read the history.
#include <array>
#include <string>
#include <vector>

#include "model/results/result_records.h"
#include "platform/core/text_lines.h"

namespace vorlix {

inline constexpr int kResultHistoryCapacity = 10;

class CRESULTAT {
 public:
  // Stores copies of a run (dropping the oldest when the history is full), with the
  // angles of a NEC-2 run brought into the history's convention.
  void Add(const PatternCuts& cuts, const CalcSummary& summary);
  // Removes entry 0; returns the new count.
  int DropOldest();
  // Empties the history.
  void Clear();

  int Count() const { return count_; }
  // Entry index 0..Count()-1, oldest first; the newest is Count() - 1. Any other index
  // throws std::out_of_range.
  const PatternCuts& CutsAt(int index) const { return cuts_.at(CheckedIndex(index)); }
  const CalcSummary& SummaryAt(int index) const { return summaries_.at(CheckedIndex(index)); }

  // Replaces lines by the text summary of an entry (1-based; the newest is Count()). A run
  // of an unknown engine gets no engine line, an unknown ground type no ground line.
  // Returns 0, or -1 with the lines emptied for an entry that does not exist.
  int Summary(int entryNumber, std::vector<std::string>& lines) const;
  int Summary(int entryNumber, TextLines& lines) const { return Summary(entryNumber, lines.Lines()); }

  // A NEC-2 run's cuts: free space (361 vertical points) turns the horizontal points to
  // elevation + 90 and azimuth - 180 and the vertical points to -(angle + 90) - 180;
  // over ground every first angle becomes 90 - angle. Other engines are left as they are.
  static void NormalizeAngles(PatternCuts& cuts, EngineKind engine);

 private:
  int CheckedIndex(int index) const { return index >= 0 && index < count_ ? index : kResultHistoryCapacity; }

  int count_ = 0;
  std::array<PatternCuts, kResultHistoryCapacity> cuts_;
  std::array<CalcSummary, kResultHistoryCapacity> summaries_ = {};
};

}  // namespace vorlix
