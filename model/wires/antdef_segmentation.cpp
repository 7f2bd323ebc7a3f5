// ANTDEF::AutoSegment and ANTDEF::SegmentTaperedWire.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "model/records/antdef.h"
#include "model/wires/segmentation.h"
#include "model/wires/wire_pieces.h"
#include "platform/core/number_text.h"

namespace vorlix {

namespace {

// Segments of one taper piece: about DM2 per wavelength, odd, no shorter than 4 radii.
int TaperPieceSegments(double length, double radius, int dm2, double wavelength) {
  int n = TruncToInt(dm2 * length / wavelength + 0.5);
  if (n % 2 == 0) n = n > 4 ? n - 1 : n + 1;
  if (4.0 * radius > length / n) {
    n = TruncToInt(length / (4.0 * radius));
    if (n % 2 == 0) n = n > 2 ? n - 1 : n + 1;
  }
  return n;
}

}  // namespace

namespace {

// The rule's count of a plain wire from DM2 per wavelength alone: odd, at least 3.
int Dm2SegmentCount(const ANTDEF& model, double length) {
  int n = TruncToInt(model.DM2 * length / model.Wavelength);
  if (n % 2 == 0) ++n;
  if (n == 1) n = 3;
  return n;
}

// Whether DM2's segments of a plain wire are shorter than 4 radii: the radius then decides its
// count, as many segments as keep them that long.
bool RadiusBound(const ANTDEF& model, const ANTCARD& wire) {
  const double length = CardLength(wire);
  return length / Dm2SegmentCount(model, length) < 4.0 * wire.F7;
}

}  // namespace

int RuleSegmentCount(const ANTDEF& model, const ANTCARD& wire) {
  const double radius = wire.F7;
  if (radius < 0.0) {
    std::array<ANTCARD, kTaperPieceCapacity> split;
    int pieces = 0;
    return model.SplitTaperedWire(wire, split, pieces);
  }
  const double length = CardLength(wire);
  if (RadiusBound(model, wire)) return std::max(3, TruncToInt(length / (4.0 * radius)));
  return Dm2SegmentCount(model, length);
}

std::string RadiusBoundCountLine(const ANTDEF& model) {
  const ANTCARD* first = nullptr;
  int more = 0;
  for (int e = 0; e < model.UsedElementCount(); ++e) {
    const ANTCARD& wire = model.Elements[static_cast<std::size_t>(e)];
    if (wire.Kind != CardKind::GW || !(wire.F7 > 0.0) || !RadiusBound(model, wire) ||
        wire.I2 != RuleSegmentCount(model, wire))
      continue;
    if (first == nullptr)
      first = &wire;
    else
      ++more;
  }
  if (first == nullptr) return {};
  const double length = CardLength(*first);
  const int dm2 = Dm2SegmentCount(model, length);
  std::string line = FormatText(
      "Wire %d: %d segments of %.3g m, no shorter than 4 times its radius, as the rule cuts them; DM2 = %d per "
      "wavelength at %s MHz would cut %d of %.3g m.",
      first->I1, first->I2, length / first->I2, model.DM2, ShortestNumberText(model.DesignFrequency).c_str(), dm2,
      length / dm2);
  if (more > 0) line += FormatText(" %d more %s cut so too.", more, more == 1 ? "wire is" : "wires are");
  return line;
}

std::vector<std::int32_t> SegmentationOf(const ANTDEF& model) {
  std::vector<std::int32_t> segmentation;
  for (const ANTCARD& wire : std::span(model.Elements).first(model.UsedElementCount()))
    if (wire.Kind == CardKind::GW) segmentation.push_back(wire.I2);
  return segmentation;
}

int ANTDEF::AutoSegment(SegmentedWires which) {
  const int elements = UsedElementCount();
  int withoutSegments = 0;
  for (int e = 0; e < elements; ++e) {
    ANTCARD& wire = Elements[e];
    if (wire.Kind != CardKind::GW) continue;
    if (which == SegmentedWires::Uncounted && (wire.I2 >= 1 || wire.F7 < 0.0)) continue;
    int n = 0;
    if (wire.F7 >= 0.0) {
      n = RuleSegmentCount(*this, wire);
    } else {
      int pieces = 0;
      n = SegmentTaperedWire(e, pieces);
    }
    wire.I2 = n;
    if (n <= 0) ++withoutSegments;
  }
  return withoutSegments;
}

int ANTDEF::SegmentTaperedWire(int elementIndex, int& pieces) {
  const int elements = UsedElementCount();
  if (elementIndex < 0 || elementIndex >= elements) return 0;
  return SplitTaperedWire(Elements[static_cast<std::size_t>(elementIndex)], TaperPieces, pieces);
}

int ANTDEF::SplitTaperedWire(const ANTCARD& wire, std::array<ANTCARD, kTaperPieceCapacity>& split, int& pieces) const {
  const int sets = std::clamp<int>(TaperSetCount, 0, kTaperSetCapacity);
  if (sets == 0) return 0;
  const double wireLength = CardLength(wire);
  const double radius = wire.F7;
  if (TruncToInt(-radius * 1000.0) <= 0) return 0;
  const auto setEnd = TaperSets.begin() + sets;
  const auto found =
      std::find_if(TaperSets.begin(), setEnd, [radius](const TAPERSET& set) { return set.MatchesRadius(radius); });
  if (found == setEnd) return 0;
  const TAPERSET& set = *found;
  const bool endToEnd = (set.Mode & TAPERSET::kEndToEnd) != 0;
  const double weight = endToEnd ? 1.0 : 2.0;  // symmetric steps lie on both sides of the centre

  // Steps 1 .. j-1 are in use; the list ends at the marker, at a length of 0 (an unused
  // entry) or after the tenth entry, never at whatever an unused entry still holds.
  double covered = set.Lengths[0];
  int j = 1;
  while (j < kTaperStepCount && set.Lengths[j] > 0.0 && set.Lengths[j] < kTaperEndMarker) {
    covered += weight * set.Lengths[j];
    ++j;
  }
  const auto restRadius = [&set](int step) {
    return step < kTaperStepCount && set.Lengths[step] > 0.0 ? set.Radii[step] : set.Radii[step - 1];
  };

  // Drop outer steps until the rest is not negative.
  double rest = (wireLength - covered) / weight;
  while (rest < 0.0 && j > 0) {
    --j;
    covered = j == 0 ? 0.0 : covered - weight * set.Lengths[j];
    rest = (wireLength - covered) / weight;
  }

  std::array<WirePiece, kTaperPieceCapacity> list = {};
  int count = 0;
  if (j == 0 || set.Lengths[0] <= 0.0) {
    // The wire is shorter than the first length (or the set has none): one piece of its own.
    list[count++] = {wireLength, set.Radii[0]};
  } else {
    const WirePiece restPiece{rest, restRadius(j)};
    if (!endToEnd) {
      if (rest > 0.0) list[count++] = restPiece;
      for (int step = j - 1; step >= 1; --step) list[count++] = {set.Lengths[step], set.Radii[step]};
    }
    list[count++] = {set.Lengths[0], set.Radii[0]};
    for (int step = 1; step <= j - 1; ++step) list[count++] = {set.Lengths[step], set.Radii[step]};
    if (rest > 0.0) list[count++] = restPiece;
  }

  // Each piece is clipped to a wire's capacity; so is their sum, which would otherwise
  // overflow for a density of billions per wavelength.
  std::int64_t total = 0;
  for (int k = 0; k < count; ++k) {
    ANTCARD& piece = split[static_cast<std::size_t>(k)];
    piece = ANTCARD{};
    piece.Kind = CardKind::GW;
    piece.I1 = wire.I1;
    piece.I2 = TaperPieceSegments(list[k].Length, list[k].Radius, DM2, Wavelength);
    total += piece.I2;
  }
  LayPiecesAlongWire(wire, std::span(list).first(static_cast<std::size_t>(count)), split);
  pieces = count;
  return static_cast<int>(std::min<std::int64_t>(total, kWireSegmentCapacity));
}

}  // namespace vorlix
