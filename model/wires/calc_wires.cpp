/*
 * Builds the MININEC calculation wires from the real wires. BuildCalcWiresCore copies every real
 * wire into the model's element cards, so element i is real wire i. It then hands each enabled
 * wire to one CalcWireSegmenter, which appends to model.CalcWires. Wires with a negative radius
 * are split by the taper set that matches that radius. Problems are gathered as message texts in a
 * CalcWireOutcome, and BuildCalcWires shows each one in an info box before returning Ok.
 */
#include "model/wires/calc_wires.h"

#include <algorithm>
#include <string>

#include "model/text/message_helpers.h"
#include "model/text/number_format.h"
#include "model/text/text_table.h"
#include "model/wires/calc_wire_segmenter.h"
#include "model/wires/segment_limits.h"
#include "platform/core/number_text.h"

namespace vorlix {

namespace {

constexpr int kTooManyWiresMessage = 0;  // "Too mauch wires!"
constexpr int kNoTaperSetMessage = 8;    // "No description for this R(Taper wire set)"

// The real-wire fields an element record carries; the record's other fields stay.
void CopyRealWireToCard(const REALWIRE& wire, ANTCARD& card) {
  card.Kind = wire.Kind;
  card.I1 = wire.Tag;
  card.I2 = wire.Segments;
  card.I3 = wire.OriginTag;
  card.I4 = wire.SegmentSetting;
  card.F1 = wire.X1;
  card.F2 = wire.Y1;
  card.F3 = wire.Z1;
  card.F4 = wire.X2;
  card.F5 = wire.Y2;
  card.F6 = wire.Z2;
  card.F7 = wire.Radius;
  card.Flag = wire.Enabled != 0 ? 1 : 0;
}

// The program's own text, and beside it the limit the model went beyond.
std::string TooManyWiresText(const std::string& limit) {
  return std::string(ProgramText(TextGroup::ModelMessages, kTooManyWiresMessage)) + " " + limit;
}

// More real wires than the elements hold, or a real-wire build that was cut off.
std::string TooManyRealWiresText(const CRealWires& realWires) {
  // Copy-group overflow is reported first. Otherwise a cut-off real-wire store states only its
  // capacity, and any other case states the larger of Count and WireTotal.
  if (realWires.Overflow == WireStore::CopyGroups)
    return TooManyWiresText(
        FormatText("The model has more than %d GM cards, more than the program holds.", kCopyGroupCapacity));
  const std::string made = realWires.Overflow == WireStore::RealWires
                               ? FormatText("more than %d", kRealWireCapacity)
                               : std::to_string(std::max(realWires.Count, realWires.WireTotal));
  return TooManyWiresText(
      FormatText("The model makes %s wires (copies and the pieces of arcs and helices included); MININEC "
                 "calculates at most %d.",
                 made.c_str(), kCalcWireCapacity));
}

// realWire is 0-based and is shown 1-based. TooManyWires reports the model's whole wire count
// instead of that wire.
std::string SegmenterErrorText(CalcWireError error, const CalcWireSegmenter& segmenter, const ANTDEF& model,
                               const CRealWires& realWires, int realWire) {
  switch (error) {
    case CalcWireError::TooManyWires:
      return TooManyWiresText(
          FormatText("MININEC divides the model's %d wires into wires of its own, graded toward their ends, more "
                     "than the %d it calculates: use fewer wires, or NEC-2.",
                     realWires.Count, kCalcWireCapacity));
    case CalcWireError::RadiusTooLarge:
      return RadiusBeyondMethodText(realWire + 1, segmenter.errorRadius(), model.Wavelength);
    case CalcWireError::BadGradedSettings:
      return FormatText(
          "Segmentation: EC = %d and SC = %s cannot grade the segments (EC must be at least 1, SC above 1).", model.EC,
          FloatToText3(model.SC).c_str());
    case CalcWireError::GradingTooFine:
      return FormatText(
          "Wire %d: DM1 = %d, EC = %d and SC = %s grade the segments too finely: the ends would need more than "
          "the %d calculation wires the model holds.",
          realWire + 1, model.DM1, model.EC, FloatToText3(model.SC).c_str(), kCalcWireCapacity);
    case CalcWireError::None:
      break;
  }
  // CalcWireError::None gives an empty message.
  return {};
}

// The outcome is taken by value, so messages gathered before the failure are kept and this one
// comes last.
CalcWireOutcome Failed(CalcWireOutcome build, std::string message) {
  build.Ok = false;
  build.Messages.push_back(std::move(message));
  return build;
}

}  // namespace

// Lets a real wire use the card-based SplitTaperWire by filling a fresh card with its fields.
int SplitTaperWireView(TaperSplit& pieces, const ANTDEF& model, const TAPERSET& set, const REALWIRE& wire) {
  ANTCARD card;
  CopyRealWireToCard(wire, card);
  return SplitTaperWire(pieces, model, set, card);
}

bool BuildCalcWires(ANTDEF& model, const CRealWires& realWires) {
  const CalcWireOutcome build = BuildCalcWiresCore(model, realWires);
  ShowCalcWireMessages(build);
  return build.Ok;
}

void ShowCalcWireMessages(const CalcWireOutcome& build) {
  for (const std::string& message : build.Messages) InfoBox("%s", message.c_str());
}

CalcWireOutcome BuildCalcWiresCore(ANTDEF& model, const CRealWires& realWires) {
  CalcWireOutcome build;
  // Both counts are reset before any check, so an early failure leaves the model with no elements
  // and no calculation wires.
  model.CalcWireCount = 0;
  model.ElementCount = 0;

  // A cut-off real-wire store or more real wires than elements would calculate only a
  // part of the antenna.
  const int count = realWires.Count;
  // Bounding count by both arrays keeps Wires[i] and Elements[i] in range in the loops below.
  if (realWires.Overflowed() || count < 0 || count > static_cast<int>(realWires.Wires.size()) ||
      count > static_cast<int>(model.Elements.size())) {
    return Failed(std::move(build), TooManyRealWiresText(realWires));
  }
  for (int i = 0; i < count; ++i) CopyRealWireToCard(realWires.Wires[i], model.Elements[i]);
  model.ElementCount = count;

  CalcWireSegmenter segmenter(model);
  // Clamped so a stored set count outside 0..kTaperSetCapacity never searches past TaperSets.
  const int sets = std::clamp<int>(model.TaperSetCount, 0, kTaperSetCapacity);
  for (int i = 0; i < count; ++i) {
    const REALWIRE& wire = realWires.Wires[i];
    // Wires with Enabled other than 1 keep their element card but get no calculation wires.
    if (wire.Enabled != 1) continue;
    // A full array is caught before the next wire starts, and it is reported with the TooManyWires
    // text.
    if (model.CalcWireCount >= kCalcWireCapacity)
      return Failed(std::move(build), SegmenterErrorText(CalcWireError::TooManyWires, segmenter, model, realWires, i));
    // Each AddCalcWire stamps the current tag, so it must be set before this wire's pieces are
    // laid.
    segmenter.SetOriginTag(wire.OriginTag);

    const ANTCARD& card = model.Elements[i];
    bool segmented = true;
    if (wire.Radius >= 0.0) {
      segmented = segmenter.SegmentWire(i, card);
    } else {
      const auto setEnd = model.TaperSets.begin() + sets;
      // The first set whose MatchesRadius accepts the negative radius is used.
      const auto set = std::find_if(model.TaperSets.begin(), setEnd,
                                    [&wire](const TAPERSET& s) { return s.MatchesRadius(wire.Radius); });
      if (set != setEnd) {
        segmented = segmenter.SegmentTaperWire(*set, i, card);
      } else {
        // The wire is still segmented as a plain wire so the others can be shown; the
        // build as a whole fails.
        build.Messages.push_back(
            FormatText("R = %s  %s ", FloatToText6(wire.Radius * 1000.0).c_str(),
                       std::string(ProgramText(TextGroup::ModelMessages, kNoTaperSetMessage)).c_str()));
        segmented = segmenter.SegmentWire(i, card);
        // The loop goes on, so later wires are still segmented and the outcome ends with Ok false.
        build.Ok = false;
      }
    }
    // The segmenter keeps its first error and refuses further work, so the build stops here with
    // that error's text.
    if (!segmented)
      return Failed(std::move(build), SegmenterErrorText(segmenter.error(), segmenter, model, realWires, i));
  }
  return build;
}

}  // namespace vorlix
