#pragma once
// The load ranges a renumbering of the segments moved (a new segmentation, a turned wire, wires
// added or deleted before them), said once in the memo: where each now lies, and what became of
// it where its loads no longer make one range.
#include <cstdint>
#include <string>
#include <vector>

#include "model/wires/segment_places.h"

namespace vorlix {

struct MovedRange {
  // One record the range became: its segments and how many of the old segments' loads it
  // holds on each of them, in series.
  struct Piece {
    SegmentRange segments;
    int in_series = 1;

    bool operator==(const Piece&) const = default;
  };
  int index = 0;         // the number (from 0) of its first record after the change
  std::int32_t tag = 0;  // the tag it is counted on after the change; 0: the model's segments
  std::int32_t tag_before = 0;
  SegmentRange before;
  std::vector<Piece> after;      // records index, index + 1, ...
  bool segmented_again = false;  // a wire it lies on has another count; else only turned or renumbered

  bool operator==(const MovedRange&) const = default;
};

class MovedRanges {
 public:
  void Add(MovedRange moved) { moved_.push_back(std::move(moved)); }
  void Append(const MovedRanges& other) { moved_.insert(moved_.end(), other.moved_.begin(), other.moved_.end()); }
  bool Empty() const { return moved_.empty(); }
  const std::vector<MovedRange>& Moved() const { return moved_; }
  // "Segmented again, each segment of a lumped load range keeps its load where it sat ...:
  // load 1 on segments 36 to 39 of the model (before 10 to 13); ...", and a line of its own for
  // the ranges whose wires were only turned or renumbered.
  std::string Line() const;

 private:
  std::vector<MovedRange> moved_;
};

}  // namespace vorlix
