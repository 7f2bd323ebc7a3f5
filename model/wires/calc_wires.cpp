#include "model/wires/calc_wires.h"

#include <algorithm>
#include <limits>
#include <string>

#include "model/text/message_helpers.h"
#include "model/text/number_format.h"
#include "model/text/text_table.h"
#include "model/wires/calc_wire_segmenter.h"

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

void ShowTooManyWires() {
  InfoBox("%s", std::string(ProgramText(TextGroup::ModelMessages, kTooManyWiresMessage)).c_str());
}

void ShowSegmenterError(const CalcWireSegmenter& segmenter, const ANTDEF& model, int realWire) {
  switch (segmenter.error()) {
    case CalcWireError::TooManyWires:
      ShowTooManyWires();
      break;
    case CalcWireError::RadiusTooLarge:
      InfoBox("Wire %d: R = %s mm is not less than half the wavelength (%s m).", realWire + 1,
              FloatToText6(segmenter.errorRadius() * 1000.0).c_str(), FloatToText3(model.Wavelength).c_str());
      break;
    case CalcWireError::BadGradedSettings:
      InfoBox("Segmentation: EC = %d and SC = %s cannot grade the segments (EC must be at least 1, SC above 1).",
              model.EC, FloatToText3(model.SC).c_str());
      break;
    case CalcWireError::None:
      break;
  }
}

}  // namespace

int SplitTaperWireView(TaperSplit& pieces, const ANTDEF& model, const TAPERSET& set, const REALWIRE& wire) {
  ANTCARD card;
  CopyRealWireToCard(wire, card);
  return SplitTaperWire(pieces, model, set, card);
}

bool BuildCalcWires(ANTDEF& model) { return BuildCalcWires(model, TheRealWires); }

bool BuildCalcWires(ANTDEF& model, const CRealWires& realWires) {
  bool result = true;
  model.LowestZ = std::numeric_limits<double>::max();
  model.CalcWireCount = 0;
  model.ElementCount = 0;

  // A cut-off real-wire store or more real wires than elements would calculate only a
  // part of the antenna.
  const int count = realWires.Count;
  if (realWires.Overflowed || count < 0 || count > static_cast<int>(realWires.Wires.size()) ||
      count > static_cast<int>(model.Elements.size())) {
    ShowTooManyWires();
    return false;
  }
  for (int i = 0; i < count; ++i) CopyRealWireToCard(realWires.Wires[i], model.Elements[i]);
  model.ElementCount = count;

  CalcWireSegmenter segmenter(model);
  const int sets = std::clamp<int>(model.TaperSetCount, 0, kTaperSetCapacity);
  for (int i = 0; i < count; ++i) {
    const REALWIRE& wire = realWires.Wires[i];
    if (wire.Enabled != 1) continue;
    if (model.CalcWireCount >= kCalcWireCapacity) {
      ShowTooManyWires();
      return false;
    }
    segmenter.SetOriginTag(wire.OriginTag);
    model.LowestZ = std::min({model.LowestZ, wire.Z1, wire.Z2});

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
        InfoBox("R = %s  %s ", FloatToText6(wire.Radius * 1000.0).c_str(),
                std::string(ProgramText(TextGroup::ModelMessages, kNoTaperSetMessage)).c_str());
        segmented = segmenter.SegmentWire(i, card);
        result = false;
      }
    }
    if (!segmented) {
      ShowSegmenterError(segmenter, model, i);
      return false;
    }
  }
  return result;
}

}  // namespace vorlix
