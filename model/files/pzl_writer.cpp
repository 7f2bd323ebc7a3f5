#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "model/files/nec_deck.h"
#include "model/files/pzl_fields.h"
#include "model/files/pzl_text.h"
#include "model/text/number_format.h"
#include "model/wires/real_wires.h"
#include "model/wires/record_place.h"
#include "model/wires/stack_plan.h"
#include "platform/core/number_text.h"

namespace vorlix {

namespace {

constexpr std::string_view kSeparator = ",\t";
constexpr std::string_view kLineEnd = "\r\n";

// A value the reader multiplies by scale (1e-6 for microhenry, 1e-12 for picofarad),
// with the fewest digits that make the reader's product the same value again.
std::string ScaledNumber(double value, double scale) {
  const double scaled = value / scale;
  std::string best;
  for (const double candidate : {scaled, std::nextafter(scaled, -HUGE_VAL), std::nextafter(scaled, HUGE_VAL)}) {
    const std::string text = ShortestNumberText(candidate);
    if (candidate * scale == value && (best.empty() || text.size() < best.size())) best = text;
  }
  return best.empty() ? ShortestNumberText(scaled) : best;
}

// The phase of re + j im in degrees, exact on the axes (the reader's cosine and sine
// are exact there too).
double PhaseDegrees(double re, double im) {
  if (im == 0.0) return re < 0.0 ? 180.0 : 0.0;
  if (re == 0.0) return im < 0.0 ? -90.0 : 90.0;
  return std::atan2(im, re) * 180.0 / std::numbers::pi;
}

void AppendLine(std::string& text, const std::vector<std::string>& fields) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) text += kSeparator;
    text += fields[i];
  }
  text += kLineEnd;
}

std::string CardName(std::int32_t kind) {
  if (kind >= 1 && kind <= static_cast<std::int32_t>(kNecCardNames.size())) return std::string(kNecCardNames[kind - 1]);
  return FormatText("kind %d", kind);
}

// The wire (0-based) a source or load lies on and its segment there.
struct OnWire {
  int wire = 0;
  std::int32_t segment = 0;
};

// A source or load the text holds, and where.
struct PlacedRecord {
  int index = 0;  // into Sources or Loads
  OnWire on;
};

// What of the model the text holds: its wires and the sources and loads on them. A stack is
// its counts, which the text's wire header holds.
struct PzlContent {
  int wires = 0;
  std::vector<PlacedRecord> sources;
  std::vector<PlacedRecord> loads;
};

// Where the record at `reference` lies, or why the text cannot say. A tag names its wire, the
// text's wire of that number; tag 0 counts the model's calculated segments (record_place.h),
// which the text names by the wire and the segment on it.
struct RecordOnWire {
  std::optional<OnWire> on;
  std::string missing;  // where it would be, when it is on no wire
};
RecordOnWire RecordWire(const ANTDEF& model, int wires, const CRealWires& realWires,
                        const SegmentReference& reference) {
  if (reference.Tag != 0) {
    for (int e = 0; e < wires; ++e)
      if (model.Elements[e].I1 == reference.Tag) return {OnWire{e, reference.First}, {}};
    return {std::nullopt, FormatText("wire %d, which the model does not have", reference.Tag)};
  }
  const RecordPlace place = PlaceOf(realWires, reference);
  if (!place.Found()) return {std::nullopt, PlaceText(realWires, place)};
  const int element = realWires.Wires[static_cast<std::size_t>(place.First().RealWire)].Element;
  return {OnWire{element, place.First().First}, {}};
}

// Empty when the text can hold the model, else why not.
std::string CollectContent(const ANTDEF& model, PzlContent& content) {
  const int elements = model.ElementCount;
  for (int e = 0; e < elements; ++e) {
    const ANTCARD& element = model.Elements[e];
    if (element.Kind != CardKind::GW)
      return FormatText("element %d is a %s card; the text form holds straight wires only", e + 1,
                        CardName(element.Kind).c_str());
  }
  content.wires = elements;
  // The reader refuses a stack whose copies do not fit the model: the text would not open.
  if (IsStacked(model))
    if (const std::optional<StackLimitExcess> excess =
            StackLimitExceeded(model.HorizontalStackCount, model.VerticalStackCount, ContentsOf(model, elements)))
      return "stack: " + StackLimitText(*excess);
  if (!PlanStack(model, elements))
    return FormatText("%lld stacked copies exceed the model's wires, sources or loads",
                      static_cast<long long>(model.HorizontalStackCount) * model.VerticalStackCount);
  if (model.LineCount > 0 || model.SecondTwoPortCount > 0)
    return "the text form holds no transmission lines or networks";

  // The real wires a record on tag 0 is counted through, built from a copy: the build places
  // the records of the model it is given.
  const auto built = std::make_unique<ANTDEF>(model);
  const auto realWires = std::make_unique<CRealWires>();
  TextLines summary;
  BuildRealWires(*realWires, *built, summary);

  for (int s = 0; s < model.SourceCount; ++s) {
    const ANTCARD& source = model.Sources[s];
    const RecordOnWire at = RecordWire(model, elements, *realWires, SourceReference(source));
    if (!at.on) return FormatText("source %d is on %s", s + 1, at.missing.c_str());
    if (source.I1 != 0) return FormatText("source %d is no voltage source", s + 1);
    content.sources.push_back({s, *at.on});
  }
  for (int l = 0; l < model.LoadCount; ++l) {
    const ANTCARD& load = model.Loads[l];
    if (load.I1 != LoadType::RlcParallel && load.I1 != LoadType::ResistanceReactance && load.I1 != LoadType::ValueTable)
      return FormatText("load %d is of a type (%d) the text form does not hold", l + 1, load.I1);
    // The text gives a parallel RLC load L, C and the coil's Q, and the reader no
    // parallel resistor: a load with one would come back without it.
    if (load.I1 == LoadType::RlcParallel && load.F1 != 0.0)
      return FormatText("load %d is a parallel RLC load with a resistor, which the text form does not hold", l + 1);
    // The text gives a load one segment: a range, or a whole wire (a first segment of 0),
    // would come back as one segment.
    const bool table = load.I1 == LoadType::ValueTable;
    if (load.I3 == 0) {
      const std::string covered = load.I2 != 0            ? FormatText("every segment of wire %d", load.I2)
                                  : !table && load.I4 > 0 ? FormatText("segments 1 to %d of the model", load.I4)
                                                          : std::string("every wire");
      return FormatText("load %d covers %s; the text form holds one segment per load", l + 1, covered.c_str());
    }
    if (!table && load.I4 > load.I3)
      return FormatText("load %d covers segments %d to %d; the text form holds one segment per load", l + 1, load.I3,
                        load.I4);
    const RecordOnWire at = RecordWire(model, elements, *realWires, SegmentReference{load.I2, load.I3, load.I3});
    if (!at.on) return FormatText("load %d is on %s", l + 1, at.missing.c_str());
    content.loads.push_back({l, *at.on});
  }
  return {};
}

int WireSegments(const ANTCARD& wire) { return std::max(wire.I2, 0); }

// "w", the wire number, the letter of the point whose segment is the record's (its first,
// middle or last), else the middle's with the offset of the record's segment from it.
std::string PositionText(int wireNumber, const ANTCARD& wire, std::int32_t segment) {
  const int n = WireSegments(wire);
  char letter = 'c';
  int base = n / 2 + 1;
  if (segment != base && segment == 1) {
    letter = 'b';
    base = 1;
  } else if (segment != base && segment == n) {
    letter = 'e';
    base = n;
  }
  std::string text = FormatText("w%d%c", wireNumber, letter);
  // A wire without segments (a tapered wire without its set) has no segment to name.
  const int offset = n > 0 && segment > 0 ? segment - base : 0;
  if (offset != 0) text += FormatText("%+d", offset);
  return text;
}

// "2", "2 and 5", "2, 3 and 5".
std::string NumberList(const std::vector<int>& numbers) {
  std::string text;
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    if (i > 0) text += i + 1 == numbers.size() ? " and " : ", ";
    text += std::to_string(numbers[i]);
  }
  return text;
}

// "source 2 is", "sources 2 and 3 are".
std::string Named(const char* noun, const std::vector<int>& numbers) {
  return FormatText("%s%s %s %s", noun, numbers.size() > 1 ? "s" : "", NumberList(numbers).c_str(),
                    numbers.size() > 1 ? "are" : "is");
}

// What of the model the text has no field for, one line each; empty when the text holds it all.
std::vector<std::string> TextlessLines(const ANTDEF& model, const PzlContent& content) {
  std::vector<std::string> lines;
  const ENVDEF& env = model.Env;
  const GroundMedium& medium = env.Media[0];
  const int media = std::clamp(env.MediaMax, 1, kGroundMediaCapacity);
  const bool screen = env.MediaType != 0;
  if (env.GroundType >= GroundType::Mininec &&
      (medium.Dieleciric != kNewModelGround.Dieleciric || medium.Conductivity != kNewModelGround.Conductivity ||
       media > 1 || screen)) {
    std::string held = "permittivity " + ShortestNumberText(medium.Dieleciric) + " and conductivity " +
                       ShortestNumberText(medium.Conductivity) + " S/m";
    if (media > 1) held += media == 2 ? std::string(", 1 further medium") : FormatText(", %d further media", media - 1);
    if (screen) held += FormatText(", a radial screen of %d radials", env.RadialCount);
    lines.push_back("The text holds no ground constants: the model's real ground (" + held +
                    ") is not in it; read from a .pzl file, the text runs over permittivity " +
                    ShortestNumberText(kNewModelGround.Dieleciric) + " and conductivity " +
                    ShortestNumberText(kNewModelGround.Conductivity) + " S/m.");
  }
  if (env.KernelFlag == kExtendedKernel)
    lines.emplace_back(
        "The text holds no kernel: the model's extended kernel is not in it; read from a .pzl file, the text takes "
        "the thin-wire kernel.");
  std::vector<int> sources, loads, wires;
  for (const PlacedRecord& s : content.sources)
    if (model.Sources[s.index].Flag == 0) sources.push_back(s.index + 1);
  for (const PlacedRecord& l : content.loads)
    if (model.Loads[l.index].Flag == 0) loads.push_back(l.index + 1);
  if (!sources.empty())
    lines.push_back("The text holds no source's tick: " + Named("source", sources) +
                    " unticked in the model and ticked in the text.");
  if (!loads.empty())
    lines.push_back("The text holds no load's tick: " + Named("load", loads) +
                    " unticked in the model and ticked in the text.");
  for (int e = 0; e < content.wires; ++e) {
    const ANTCARD& wire = model.Elements[e];
    if (wire.Flag == 0 && wire.F7 != 0.0) wires.push_back(wire.I1);
  }
  if (!wires.empty())
    lines.push_back("The text marks a wire that is no conductor only by a radius of 0: " + Named("wire", wires) +
                    " no conductor (\"Conductor\" unticked) in the model and a conductor in the text.");
  return lines;
}

}  // namespace

void KeepTextlessSettings(const ENVDEF& from, ENVDEF& to) {
  to.MediaMax = from.MediaMax;
  to.MediaType = from.MediaType;
  to.RadialCount = from.RadialCount;
  to.RadialRadius = from.RadialRadius;
  to.Media = from.Media;
  to.KernelFlag = from.KernelFlag;
}

ModelFileResult ModelToPzlText(std::string& text, ANTDEF& model, std::string_view comment,
                               const std::optional<ControlValues>& controls) {
  if (controls) ApplyControlValues(model, *controls);
  return WritePzlText(text, model, comment);
}

ModelFileResult WritePzlText(std::string& text, const ANTDEF& model, std::string_view comment) {
  PzlContent content;
  if (const std::string why = CollectContent(model, content); !why.empty())
    return ModelFileResult::Failure("The model cannot be written as text: " + why + ".");

  std::string out(model.NameText());
  out += kLineEnd;
  out += "*";
  out += kLineEnd;
  AppendLine(out, {ShortestNumberText(model.DesignFrequency)});

  out += kPzlWires;
  out += kLineEnd;
  if (IsStacked(model))
    AppendLine(out, {std::to_string(content.wires), std::to_string(model.HorizontalStackCount),
                     std::to_string(model.VerticalStackCount), ShortestNumberText(model.HorizontalStackSpacing),
                     ShortestNumberText(model.VerticalStackSpacing), std::to_string(model.StackMode)});
  else
    AppendLine(out, {std::to_string(content.wires)});
  for (int e = 0; e < content.wires; ++e) {
    const ANTCARD& wire = model.Elements[e];
    AppendLine(out, {ShortestNumberText(wire.F1), ShortestNumberText(wire.F2), ShortestNumberText(wire.F3),
                     ShortestNumberText(wire.F4), ShortestNumberText(wire.F5), ShortestNumberText(wire.F6),
                     ShortestNumberText(wire.F7), IntToTextPair(wire.I2)});
  }

  out += kPzlSource;
  out += kLineEnd;
  AppendLine(out, {std::to_string(content.sources.size()), std::to_string(model.SourcesFlag)});
  for (const auto& [s, on] : content.sources) {
    const ANTCARD& source = model.Sources[s];
    AppendLine(out, {PositionText(on.wire + 1, model.Elements[on.wire], on.segment),
                     ShortestNumberText(PhaseDegrees(source.F1, source.F2)),
                     ShortestNumberText(std::hypot(source.F1, source.F2))});
  }

  out += kPzlLoad;
  out += kLineEnd;
  AppendLine(out, {std::to_string(content.loads.size()), std::to_string(model.LoadsFlag)});
  for (const auto& [l, on] : content.loads) {
    const ANTCARD& load = model.Loads[l];
    std::vector<std::string> fields = {PositionText(on.wire + 1, model.Elements[on.wire], on.segment)};
    if (load.I1 == LoadType::RlcParallel) {
      fields.insert(fields.end(),
                    {"0", ScaledNumber(load.F2, 1e-6), ScaledNumber(load.F3, 1e-12), ShortestNumberText(load.F4)});
    } else if (load.I1 == LoadType::ResistanceReactance) {
      fields.insert(fields.end(), {"1", ShortestNumberText(load.F1), ShortestNumberText(load.F2)});
    } else {
      const LoadValueTable& table = model.LoadTables[l];
      const int rows = std::clamp<int>(load.I4, 0, kLoadTableRowCapacity);
      std::string pairs;
      for (int row = 0; row < rows; ++row) {
        if (row > 0) pairs += ",";
        pairs += ShortestNumberText(table.FirstColumn[row]) + "," + ShortestNumberText(table.SecondColumn[row]);
      }
      fields.push_back("2");
      if (rows > 0) fields.push_back(pairs);
    }
    AppendLine(out, fields);
  }

  out += kPzlSegmentation;
  out += kLineEnd;
  AppendLine(out, {std::to_string(model.DM1), std::to_string(model.DM2), ShortestNumberText(model.SC),
                   std::to_string(model.EC)});

  out += kPzlGround;
  out += kLineEnd;
  const ENVDEF& env = model.Env;
  AppendLine(out, {std::to_string(env.GroundType), ShortestNumberText(env.AntHeight), std::to_string(env.Material),
                   ShortestNumberText(env.Z0R), std::to_string(FrontBackAzimuthRange(env.FrontBackRanges)),
                   std::to_string(FrontBackVerticalRange(env.FrontBackRanges)), ShortestNumberText(env.Z0jX)});

  if (model.TaperSetCount > 0) {
    out += kPzlTaper;
    out += kLineEnd;
    const int sets = std::clamp<int>(model.TaperSetCount, 0, kTaperSetCapacity);
    AppendLine(out, {std::to_string(sets)});
    for (int t = 0; t < sets; ++t) {
      const TAPERSET& set = model.TaperSets[t];
      std::vector<std::string> fields = {ShortestNumberText(set.Id), std::to_string(set.Mode)};
      for (int step = 0; step < kTaperStepCount && set.Lengths[step] != 0.0; ++step) {
        fields.push_back(ShortestNumberText(set.Lengths[step]));
        fields.push_back(ShortestNumberText(set.Radii[step]));
      }
      AppendLine(out, fields);
    }
  }

  if (!comment.empty()) {
    out += kPzlComment;
    out += kLineEnd;
    out += comment;
  }
  text = std::move(out);
  ModelFileResult written = ModelFileResult::Success();
  written.notes = TextlessLines(model, content);
  return written;
}

}  // namespace vorlix
