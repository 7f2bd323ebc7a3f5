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

std::string TooManyWiresText() { return std::string(ProgramText(TextGroup::ModelMessages, kTooManyWiresMessage)); }

std::string SegmenterErrorText(const CalcWireSegmenter& segmenter, const ANTDEF& model, int realWire) {
  switch (segmenter.error()) {
    case CalcWireError::TooManyWires:
      return TooManyWiresText();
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
  return {};
}

CalcWireOutcome Failed(CalcWireOutcome build, std::string message) {
  build.Ok = false;
  build.Messages.push_back(std::move(message));
  return build;
}

}  // namespace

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
  model.CalcWireCount = 0;
  model.ElementCount = 0;

  // A cut-off real-wire store or more real wires than elements would calculate only a
  // part of the antenna.
  const int count = realWires.Count;
  if (realWires.Overflowed || count < 0 || count > static_cast<int>(realWires.Wires.size()) ||
      count > static_cast<int>(model.Elements.size())) {
    return Failed(std::move(build), TooManyWiresText());
  }
  for (int i = 0; i < count; ++i) CopyRealWireToCard(realWires.Wires[i], model.Elements[i]);
  model.ElementCount = count;

  CalcWireSegmenter segmenter(model);
  const int sets = std::clamp<int>(model.TaperSetCount, 0, kTaperSetCapacity);
  for (int i = 0; i < count; ++i) {
    const REALWIRE& wire = realWires.Wires[i];
    if (wire.Enabled != 1) continue;
    if (model.CalcWireCount >= kCalcWireCapacity) return Failed(std::move(build), TooManyWiresText());
    segmenter.SetOriginTag(wire.OriginTag);

    const ANTCARD& card = model.Elements[i];
    bool segmented = true;
    if (wire.Radius >= 0.0) {
      segmented = segmenter.SegmentWire(i, card);
    } else {
      const auto setEnd = model.TaperSets.begin() + sets;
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
        build.Ok = false;
      }
    }
    if (!segmented) return Failed(std::move(build), SegmenterErrorText(segmenter, model, i));
  }
  return build;
}

}  // namespace vorlix
