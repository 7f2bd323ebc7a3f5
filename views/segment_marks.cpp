/*
 * Lists the segment ends the view marks for the chosen engine. For MININEC it builds the
 * calculation wires on a copy of the model at the run frequency and divides each evenly by its
 * segment count. For NEC-2 it walks the enabled real wires, marking each arc or helix piece as one
 * segment and splitting taper wires into their pieces first. Both paths stop at
 * kSegmentMarkCapacity.
 */
#include "views/segment_marks.h"

#include <algorithm>
#include <memory>

#include "model/records/run_frequency.h"
#include "model/wires/calc_wires.h"
#include "model/wires/taper_split.h"
#include "views/antenna_view_geometry.h"

namespace vorlix {

namespace {

WirePoint Between(const WirePoint& a, const WirePoint& b, double t) {
  return {a.X + (b.X - a.X) * t, a.Y + (b.Y - a.Y) * t, a.Z + (b.Z - a.Z) * t};
}

// A count below 1 is treated as 1; count 4 gives ends at fractions 0, 0.25, 0.5, 0.75 and 1. Marks
// stop once the list holds kSegmentMarkCapacity.
void AddEvenSegments(std::vector<SegmentMark>& out, const WirePoint& a, const WirePoint& b, int count) {
  count = std::max(count, 1);
  for (int k = 0; k < count; ++k) {
    if (static_cast<int>(out.size()) >= kSegmentMarkCapacity) return;
    out.push_back({Between(a, b, static_cast<double>(k) / count), Between(a, b, static_cast<double>(k + 1) / count)});
  }
}

// MININEC's calculation wires, built from the real wires shown at the calculation frequency
// as a run builds them, on a copy: the drawing never changes the model.
void AddMininecSegments(std::vector<SegmentMark>& out, const ANTDEF& model, const CRealWires& realWires) {
  auto work = std::make_unique<ANTDEF>(model);
  const double frequency = RunFrequency(*work);
  // A zero, negative or NaN run frequency gives no marks.
  if (!(frequency > 0.0)) return;
  work->Wavelength = kSpeedOfLight / frequency;
  (void)BuildCalcWiresCore(*work, realWires);  // what it built before a problem is drawn
  // The count is held within the built vector, so a larger CalcWireCount cannot index past it.
  const int count = std::clamp(work->CalcWireCount, 0, static_cast<int>(work->CalcWires.size()));
  for (int i = 0; i < count; ++i) {
    const CALCWIRE& w = work->CalcWires[static_cast<std::size_t>(i)];
    AddEvenSegments(out, {w.X1, w.Y1, w.Z1}, {w.X2, w.Y2, w.Z2}, w.SegmentCount);
  }
}

void AddNec2Segments(std::vector<SegmentMark>& out, const ANTDEF& model, const CRealWires& realWires) {
  const int wires = realWires.UsedWireCount();
  for (int i = 0; i < wires; ++i) {
    const REALWIRE& w = realWires.Wires[static_cast<std::size_t>(i)];
    // Disabled wires are not marked.
    if (w.Enabled == 0) continue;
    if (w.Kind == CardKind::GA || w.Kind == CardKind::GH) {
      out.push_back({w.End1(), w.End2()});  // each piece of an arc or helix is one segment
      continue;
    }
    // A negative radius names a taper set; when no set is found the wire is divided evenly.
    const TAPERSET* set = w.Radius < 0.0 ? model.FindTaperSet(w.Radius) : nullptr;
    if (set == nullptr) {
      AddEvenSegments(out, w.End1(), w.End2(), w.Segments);
      continue;
    }
    TaperSplit pieces;
    // The number of pieces is held at kTaperSplitCapacity.
    const int count = std::min(SplitTaperWireView(pieces, model, *set, w), kTaperSplitCapacity);
    for (int k = 0; k < count; ++k) {
      const ANTCARD& piece = pieces[static_cast<std::size_t>(k)];
      AddEvenSegments(out, {piece.F1, piece.F2, piece.F3}, {piece.F4, piece.F5, piece.F6}, piece.I2);
    }
  }
  // Arc and helix pieces are added without the capacity check, so the list is cut back here.
  if (static_cast<int>(out.size()) > kSegmentMarkCapacity) out.resize(kSegmentMarkCapacity);
}

}  // namespace

std::vector<SegmentMark> EngineSegments(const ANTDEF& model, const CRealWires& realWires, bool mininec) {
  std::vector<SegmentMark> segments;
  if (mininec) {
    AddMininecSegments(segments, model, realWires);
  } else {
    AddNec2Segments(segments, model, realWires);
  }
  return segments;
}

}  // namespace vorlix
