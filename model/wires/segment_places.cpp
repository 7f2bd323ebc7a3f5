#include "model/wires/segment_places.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include "platform/core/number_text.h"

namespace vorlix {

double SegmentPlace(int segment, int segmentCount) {
  if (segmentCount < 1) return 0.5;
  return (static_cast<double>(segment) - 0.5) / static_cast<double>(segmentCount);
}

int SegmentAt(double place, int segmentCount) {
  if (segmentCount < 1) return 0;
  const double n = segmentCount;
  double at = std::floor(place * n) + 1.0;
  if (std::isnan(at)) at = 1.0;
  return static_cast<int>(std::clamp(at, 1.0, n));
}

RangeKind RangeKindOf(const ANTCARD& load) {
  const bool perLength = load.I1 == LoadType::RlcPerMetreSeries || load.I1 == LoadType::RlcPerMetreParallel ||
                         load.I1 == LoadType::Conductivity;
  return perLength ? RangeKind::Distributed : RangeKind::Lumped;
}

SegmentRange RangeAfterSegmentation(RangeKind kind, SegmentRange before, std::span<const CountedWire> wires) {
  // The segments before each wire, in the old counting and in the new.
  std::vector<std::int64_t> was(wires.size() + 1, 0);
  std::vector<std::int64_t> now(wires.size() + 1, 0);
  for (std::size_t w = 0; w < wires.size(); ++w) {
    was[w + 1] = was[w] + std::max(wires[w].Before, 0);
    now[w + 1] = now[w] + std::max(wires[w].After, 0);
  }
  if (before.First < 1 || before.Last < before.First || before.Last > was.back()) return before;
  // The wire holding old segment s (a wire without segments holds none).
  const auto wireOf = [&was](std::int64_t s) {
    return static_cast<std::size_t>(std::lower_bound(was.begin() + 1, was.end(), s) - was.begin() - 1);
  };
  // Old boundary b (b segments counted) on wire w, as a new boundary: its place kept.
  const auto placed = [&](std::size_t w, double b) {
    const double t = (b - static_cast<double>(was[w])) / wires[w].Before;
    return static_cast<double>(now[w]) + t * wires[w].After;
  };
  const std::size_t w1 = wireOf(before.First);
  const std::size_t w2 = wireOf(before.Last);
  const std::int64_t lowest = now[w1] + 1;
  const std::int64_t highest = now[w2 + 1];
  if (highest < lowest) return before;  // its wires lost their segments
  const std::int64_t count = before.Last - before.First + 1;

  const bool wholeWires = before.First == was[w1] + 1 && before.Last == was[w2 + 1];
  if (wholeWires && (kind == RangeKind::Distributed || count > 1)) return {lowest, highest};

  std::int64_t first = 0;
  std::int64_t last = 0;
  if (kind == RangeKind::Distributed) {
    first = std::llround(placed(w1, static_cast<double>(before.First - 1))) + 1;
    last = std::llround(placed(w2, static_cast<double>(before.Last)));
    if (last < first) {  // now shorter than one segment: the segment at its middle
      const std::size_t w = wireOf(before.First + count / 2);
      const double middle = static_cast<double>(before.First - 1) + static_cast<double>(count) / 2.0;
      first = last = now[w] + SegmentAt((middle - static_cast<double>(was[w])) / wires[w].Before, wires[w].After);
    }
  } else {
    // The old middle: the centre of the middle segment of an odd count, the boundary between
    // the two middle segments of an even one.
    const double middle = static_cast<double>(before.First - 1) + static_cast<double>(count) / 2.0;
    const std::size_t w = wireOf(before.First + (count - 1) / 2);
    if (wires[w].After < 1) return before;
    if (count % 2 == 1) {
      const double t = (middle - static_cast<double>(was[w])) / wires[w].Before;
      first = now[w] + SegmentAt(t, wires[w].After) - count / 2;
    } else {
      first = std::llround(placed(w, middle)) - count / 2 + 1;
    }
    last = first + count - 1;
    if (last > highest) {
      first -= last - highest;
      last = highest;
    }
    if (first < lowest) {
      last = std::min(highest, last + (lowest - first));
      first = lowest;
    }
  }
  return {std::clamp(first, lowest, highest), std::clamp(last, lowest, highest)};
}

void MovedRanges::Add(int index, std::int32_t tag, SegmentRange before, SegmentRange after) {
  if (before != after) moved_.push_back({index, tag, before, after});
}

void MovedRanges::AddRefusal(std::string refusal) {
  if (!refusal.empty()) refusals_.push_back(std::move(refusal));
}

void MovedRanges::Append(const MovedRanges& other) {
  moved_.insert(moved_.end(), other.moved_.begin(), other.moved_.end());
  refusals_.insert(refusals_.end(), other.refusals_.begin(), other.refusals_.end());
}

std::string MovedRanges::Line() const {
  std::string line;
  for (const std::string& refusal : refusals_) line += (line.empty() ? "" : "; ") + refusal;
  if (moved_.empty()) return line;
  if (!line.empty()) line += ". ";
  line +=
      "Segmented again, the ranges of loads keep their total impedance (lumped) or their length along the wire (per "
      "metre): ";
  for (std::size_t m = 0; m < moved_.size(); ++m) {
    const Moved& moved = moved_[m];
    if (m > 0) line += "; ";
    const std::string on = moved.Tag == 0 ? std::string("the model") : FormatText("wire %d", moved.Tag);
    line += FormatText("load %d on segments %lld to %lld of %s (before %lld to %lld)", moved.Index + 1,
                       static_cast<long long>(moved.After.First), static_cast<long long>(moved.After.Last), on.c_str(),
                       static_cast<long long>(moved.Before.First), static_cast<long long>(moved.Before.Last));
  }
  return line;
}

}  // namespace vorlix
