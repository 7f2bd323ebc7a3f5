#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/files/pzl_fields.h"
#include "model/files/pzl_text.h"
#include "model/wires/real_wires.h"
#include "model/wires/segment_places.h"
#include "model/wires/stack_plan.h"
#include "platform/core/number_text.h"

namespace vorlix {

namespace {

// Every ground type and material of the model is read back as written: the text is
// also the program's own snapshot of the model, which must come back whole. Values
// beyond the model's lists read as free space and "No loss".
constexpr int kPzlMaterialCount = 9;  // "No loss" .. "St-Steel", then the user material
constexpr int kPzlGroundTypeCount = 5;
constexpr double kMissingStepRadius = 0.007;

// A malformed text: what is wrong and on which line (1-based; 0 for the text as a whole).
struct PzlError {
  int line;
  std::string detail;
};

[[noreturn]] void Fail(int index, std::string detail) { throw PzlError{index + 1, std::move(detail)}; }

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool IsSectionLabel(std::string_view line) {
  return line.starts_with("***") || line.starts_with("$$$") || line.starts_with("###");
}

// cos and sin of an angle in degrees, exact at the multiples of 90 degrees (a source of
// j1 V is written as 90 degrees and must come back as 0 + j1).
std::pair<double, double> CosSinDegrees(double degrees) {
  const double turn = std::fmod(degrees, 360.0);
  const double quarter = turn / 90.0;
  if (quarter == std::trunc(quarter)) {
    switch ((static_cast<int>(quarter) % 4 + 4) % 4) {
      case 0:
        return {1.0, 0.0};
      case 1:
        return {0.0, 1.0};
      case 2:
        return {-1.0, 0.0};
      default:
        return {0.0, -1.0};
    }
  }
  const double radians = turn * std::numbers::pi / 180.0;
  return {std::cos(radians), std::sin(radians)};
}

class PzlParser {
 public:
  PzlParser(const std::vector<std::string>& lines, ANTDEF& model) : lines_(lines), m_(model) {
    commentAt_ = Find(kPzlComment, static_cast<int>(lines_.size()));
    sectionsEnd_ = commentAt_ >= 0 ? commentAt_ : static_cast<int>(lines_.size());
  }

  // Reads everything; the comment is set when the text gets that far.
  void Parse(std::string& comment) {
    m_.SetName(lines_[0]);
    m_.ElementCount = 0;  // the text holds all of the model's lists but for lines and networks
    m_.SourceCount = 0;
    m_.LoadCount = 0;
    m_.LineCount = 0;
    m_.SecondTwoPortCount = 0;
    m_.TaperSetCount = 0;
    ReadFrequency();
    ReadSegmentation();
    ReadGround();
    if (!ReadTaperSets()) return;
    const bool allWires = ReadWires();
    // Positions name segments of the wires as they are segmented: by the count the text gives
    // a wire, else by the model's rule (a tapered wire by its set).
    m_.AutoSegment();
    KeepWrittenCounts();
    if (!allWires || !ReadSources() || !ReadLoads()) return;
    Stack();
    if (commentAt_ >= 1) {
      comment.clear();
      for (std::size_t i = static_cast<std::size_t>(commentAt_) + 1; i < lines_.size(); ++i)
        comment.append(lines_[i]).append("\r\n");
    }
  }

  // The memo line naming the sections every model text holds and this one does not (a file
  // cut short): the model stands as far as the text went. Empty for a text with all of them.
  std::string MissingSectionsNote() const {
    static constexpr std::pair<std::string_view, const char*> kSections[] = {{kPzlWires, "wire"},
                                                                             {kPzlSource, "source"},
                                                                             {kPzlLoad, "load"},
                                                                             {kPzlSegmentation, "segmentation"},
                                                                             {kPzlGround, "ground"}};
    std::vector<const char*> missing;
    for (const auto& [label, name] : kSections)
      if (Find(label) < 0) missing.push_back(name);
    if (missing.empty()) return {};
    std::string names = missing.front();
    for (std::size_t i = 1; i < missing.size(); ++i)
      names.append(i + 1 == missing.size() ? " or " : ", ").append(missing[i]);
    return FormatText("The file holds no %s section: the model is read as far as the file goes.", names.c_str());
  }

  // What the reading changed of what the text gives.
  const std::vector<std::string>& Notes() const { return notes_; }

 private:
  int Find(std::string_view label, int end) const {
    for (int i = 1; i < end; ++i)
      if (lines_[i] == label) return i;
    return -1;
  }
  int Find(std::string_view label) const { return Find(label, sectionsEnd_); }

  // The line at index as a record line: missing or a section label means a truncated text.
  std::string RecordLine(int index, const char* what) const {
    if (index < 0 || index >= sectionsEnd_ || IsSectionLabel(lines_[index]))
      Fail(std::min(index, sectionsEnd_), FormatText("%s line missing", what));
    return std::string(Trimmed(lines_[index]));
  }

  double Number(std::string& fields, int index, const char* what) const {
    const std::string field = NextField(fields);
    if (field.empty()) Fail(index, FormatText("%s missing", what));
    const std::optional<double> value = FieldNumber(field);
    if (!value) Fail(index, FormatText("%s \"%s\" is no number", what, field.c_str()));
    return *value;
  }
  std::optional<double> OptionalNumber(std::string& fields, int index, const char* what) const {
    const std::string field = NextField(fields);
    if (field.empty()) return std::nullopt;
    const std::optional<double> value = FieldNumber(field);
    if (!value) Fail(index, FormatText("%s \"%s\" is no number", what, field.c_str()));
    return value;
  }
  std::optional<std::int32_t> OptionalInteger(std::string& fields, int index, const char* what) const {
    const std::string field = NextField(fields);
    if (field.empty()) return std::nullopt;
    const std::optional<std::int32_t> value = FieldInteger(field);
    if (!value) Fail(index, FormatText("%s \"%s\" is no whole number", what, field.c_str()));
    return value;
  }
  std::int32_t Integer(std::string& fields, int index, const char* what) const {
    const std::optional<std::int32_t> value = OptionalInteger(fields, index, what);
    if (!value) Fail(index, FormatText("%s missing", what));
    return *value;
  }
  std::int32_t Count(std::string& fields, int index, const char* what, int capacity) const {
    const std::int32_t count = Integer(fields, index, what);
    if (count < 0 || count > capacity) Fail(index, FormatText("%s %d outside 0..%d", what, count, capacity));
    return count;
  }

  void ReadFrequency() {
    int star = -1;
    for (int i = 1; i < sectionsEnd_ && star < 0; ++i)
      if (Trimmed(lines_[i]) == "*") star = i;
    if (star < 0 || star + 1 >= sectionsEnd_) Fail(std::max(star + 1, 0), "frequency line missing");
    std::string fields(lines_[star + 1]);
    const double frequency = Number(fields, star + 1, "frequency");
    if (!(frequency > 0.0)) Fail(star + 1, "the frequency is not above 0");
    m_.SetDesignFrequency(frequency);
    m_.CalcFrequency = frequency;
  }

  void ReadSegmentation() {
    const int at = Find(kPzlSegmentation);
    std::string fields;
    if (at >= 0 && at + 1 < sectionsEnd_ && !IsSectionLabel(lines_[at + 1])) fields = Trimmed(lines_[at + 1]);
    if (fields.empty()) {
      m_.DM1 = 800;
      m_.DM2 = 80;
      m_.EC = 2;
      m_.SC = 2.0;
      return;
    }
    const int index = at + 1;
    const std::optional<std::int32_t> dm1 = OptionalInteger(fields, index, "DM1");
    const std::optional<std::int32_t> dm2 = OptionalInteger(fields, index, "DM2");
    const std::optional<double> sc = OptionalNumber(fields, index, "SC");
    const std::optional<std::int32_t> ec = OptionalInteger(fields, index, "EC");
    SetSegmentationSettings(m_, dm1, dm2, ec, sc);
  }

  void ReadGround() {
    const int at = Find(kPzlGround);
    if (at < 0 || at + 1 >= sectionsEnd_ || IsSectionLabel(lines_[at + 1])) return;
    const int index = at + 1;
    std::string fields(Trimmed(lines_[index]));
    if (fields.empty()) return;
    const std::int32_t ground = Integer(fields, index, "ground type");
    m_.Env.GroundType = ground >= 0 && ground < kPzlGroundTypeCount ? ground : GroundType::FreeSpace;
    m_.Env.AntHeight = OptionalNumber(fields, index, "added height").value_or(0.0);
    const std::optional<std::int32_t> material = OptionalInteger(fields, index, "material");
    m_.Env.Material = material && *material >= 0 && *material < kPzlMaterialCount ? *material : 0;
    if (!material) return;
    if (const std::optional<double> z0r = OptionalNumber(fields, index, "Z0 R")) {
      // 0 stands for the usual 50 Ohm; below it no SWR has a meaning.
      constexpr double kLargestZ0 = std::numeric_limits<float>::max();  // the record's float
      if (!(*z0r >= 0.0 && *z0r <= kLargestZ0))
        Fail(index, FormatText("Z0 R of %g Ohm outside 0..%g", *z0r, kLargestZ0));
      m_.Env.Z0R = *z0r == 0.0 ? 50.0f : static_cast<float>(*z0r);
      const std::int32_t azimuth =
          OptionalInteger(fields, index, "azimuth range").value_or(FrontBackAzimuthRange(m_.Env.FrontBackRanges));
      const std::int32_t vertical =
          OptionalInteger(fields, index, "vertical range").value_or(FrontBackVerticalRange(m_.Env.FrontBackRanges));
      m_.Env.FrontBackRanges = PackFrontBackRanges(azimuth, vertical);
      if (const std::optional<double> z0jx = OptionalNumber(fields, index, "Z0 jX"))
        m_.Env.Z0jX = static_cast<float>(*z0jx);
    }
  }

  // False when an empty line ends the text here.
  bool ReadTaperSets() {
    const int at = Find(kPzlTaper);
    if (at < 0) return true;
    std::string fields = RecordLine(at + 1, "taper set count");
    if (fields.empty()) return false;
    const std::int32_t count = Count(fields, at + 1, "taper set count", kTaperSetCapacity);
    m_.TaperSetCount = 0;
    for (int k = 0; k < count; ++k) {
      const int index = at + 2 + k;
      fields = RecordLine(index, "taper set");
      if (fields.empty()) return false;
      TAPERSET set;
      set.Id = Number(fields, index, "taper set id");
      set.Mode = Integer(fields, index, "taper set mode");
      set.Radii.fill(kMissingStepRadius);
      for (int step = 0; step < kTaperStepCount; ++step) {
        const std::optional<double> length = OptionalNumber(fields, index, "step length");
        if (!length) break;
        set.Lengths[step] = *length;
        set.Radii[step] = OptionalNumber(fields, index, "step radius").value_or(kMissingStepRadius);
      }
      m_.TaperSets[k] = set;
      m_.TaperSetCount = k + 1;
    }
    return true;
  }

  bool ReadWires() {
    const int at = Find(kPzlWires);
    if (at < 0) return false;
    std::string fields = RecordLine(at + 1, "wire header");
    if (fields.empty()) return false;
    const std::int32_t count = Count(fields, at + 1, "wire count", kModelWireCapacity);
    if (fields.empty()) {
      m_.StackMode = 0;
      m_.HorizontalStackCount = 1;
      m_.VerticalStackCount = 1;
    } else {
      const int index = at + 1;
      m_.HorizontalStackCount = OptionalInteger(fields, index, "horizontal stack count").value_or(0);
      m_.VerticalStackCount = OptionalInteger(fields, index, "vertical stack count").value_or(0);
      m_.HorizontalStackSpacing = OptionalNumber(fields, index, "horizontal spacing").value_or(0.0);
      m_.VerticalStackSpacing = OptionalNumber(fields, index, "vertical spacing").value_or(0.0);
      m_.StackMode = OptionalInteger(fields, index, "stack mode").value_or(0);
      if (m_.HorizontalStackCount < 1 || m_.VerticalStackCount < 1) {
        m_.HorizontalStackCount = 1;
        m_.VerticalStackCount = 1;
      }
    }
    m_.ElementCount = 0;
    for (int i = 0; i < count; ++i) {
      const int index = at + 2 + i;
      fields = RecordLine(index, "wire");
      if (fields.empty()) return false;
      ANTCARD wire;
      wire.Kind = CardKind::GW;
      wire.I1 = i + 1;
      double* const coordinates[] = {&wire.F1, &wire.F2, &wire.F3, &wire.F4, &wire.F5, &wire.F6};
      for (double* coordinate : coordinates) *coordinate = ZeroIfTiny(Number(fields, index, "coordinate"));
      wire.F7 = Number(fields, index, "radius");
      wire.Flag = wire.F7 != 0.0 ? 1 : 0;
      // The segment count as written (none, or 0 and below, which name no count: the model's
      // rule gives it); a second count (the pair form) is only checked.
      const std::int32_t segments = OptionalInteger(fields, index, "segments").value_or(0);
      if (segments > kWireSegmentCapacity)
        Fail(index, FormatText("%d segments, beyond %d", segments, kWireSegmentCapacity));
      OptionalInteger(fields, index, "second segment count");
      written_.push_back({i, index, segments});
      wire.I2 = segments;
      m_.Elements[i] = wire;
      m_.ElementTags[i] = i + 1;
      m_.ElementCount = i + 1;
    }
    return true;
  }

  // A count the text gives a wire of a radius (not a taper set's id) is its count, as the
  // model keeps counts: odd, an even one raised by one, which the notes say.
  void KeepWrittenCounts() {
    for (const WrittenCount& written : written_) {
      ANTCARD& wire = m_.Elements[static_cast<std::size_t>(written.wire)];
      if (written.segments <= 0 || wire.F7 < 0.0) continue;
      wire.I2 = written.segments | 1;
      if (wire.I2 != written.segments)
        notes_.push_back(FormatText("line %d: wire %d's %d segments are taken as %d (a wire's segment count is odd)",
                                    written.line + 1, written.wire + 1, written.segments, wire.I2));
    }
  }

  // Segments of the wire with the 1-based number, as the text or the model's rule gave them.
  int WireSegments(int wire) const { return std::max(m_.Elements[wire - 1].I2, 0); }

  // Splits a source or load line into its position and the fields after it.
  PzlPosition Position(std::string& fields, int index) const {
    std::erase(fields, ' ');
    for (char& c : fields)
      if (c == '\t') c = ',';
    const std::size_t comma = fields.find(',');
    const std::string text = fields.substr(0, comma);
    fields.erase(0, comma == std::string::npos ? fields.size() : comma + 1);
    fields.erase(0, fields.find_first_not_of(','));  // ",\t" after the position is one separator
    const std::optional<PzlPosition> position = ParsePosition(text);
    if (!position) Fail(index, FormatText("position \"%s\" cannot be read", text.c_str()));
    if (position->tag < 1 || position->tag > m_.ElementCount)
      Fail(index, FormatText("position \"%s\": the model has no wire %d", text.c_str(), position->tag));
    return *position;
  }

  // The segment a position names and its centre.
  struct Placement {
    std::int32_t segment;
    std::int32_t kind;
    double fraction;  // the centre of the segment
  };
  Placement Place(const PzlPosition& position, int index) const {
    const int n = WireSegments(position.tag);
    Placement placement{n / 2 + 1, PositionKind::Centre, 0.0};
    if (position.kind == PositionKind::Begin) placement = {1, PositionKind::Begin, 0.0};
    if (position.kind == PositionKind::End) placement = {n, PositionKind::End, 0.0};
    if (position.offset != 0) {
      const std::int64_t segment = static_cast<std::int64_t>(placement.segment) + position.offset;
      if (segment < 1 || segment > n)
        Fail(index, FormatText("segment %lld is not on wire %d of %d segments", static_cast<long long>(segment),
                               position.tag, n));
      placement.segment = static_cast<std::int32_t>(segment);
    }
    placement.fraction = SegmentPlace(placement.segment, n);
    return placement;
  }

  bool ReadSources() {
    const int at = Find(kPzlSource);
    if (at < 0) return false;
    std::string fields = RecordLine(at + 1, "source header");
    if (fields.empty()) return false;
    // As many sources as the model holds, so that every model the writer renders reads back.
    const std::int32_t count = Count(fields, at + 1, "source count", kSourceCapacity);
    m_.SourcesFlag = OptionalInteger(fields, at + 1, "sources flag").value_or(0) != 0 ? 1 : 0;
    m_.SourceCount = 0;
    for (int i = 0; i < count; ++i) {
      const int index = at + 2 + i;
      fields = RecordLine(index, "source");
      if (fields.empty()) return false;
      const PzlPosition position = Position(fields, index);
      const double phase = Number(fields, index, "phase");
      const double magnitude = Number(fields, index, "magnitude");
      const Placement placement = Place(position, index);
      ANTCARD source;
      source.Kind = CardKind::EX;
      source.I2 = position.tag;
      source.I3 = placement.segment;
      source.I6 = placement.kind;
      const auto [cosine, sine] = CosSinDegrees(phase);
      source.F1 = magnitude * cosine;
      source.F2 = magnitude * sine;
      source.F7 = placement.fraction;
      source.Flag = 1;
      m_.Sources[i] = source;
      m_.SourceCount = i + 1;
    }
    return true;
  }

  bool ReadLoads() {
    const int at = Find(kPzlLoad);
    if (at < 0) return false;
    std::string fields = RecordLine(at + 1, "load header");
    if (fields.empty()) return false;
    const std::int32_t count = Count(fields, at + 1, "load count", kLoadCapacity);
    const bool flag = OptionalInteger(fields, at + 1, "loads flag").value_or(0) != 0;
    m_.LoadsFlag = flag || count > 0 ? 1 : 0;
    m_.LoadCount = 0;
    for (int i = 0; i < count; ++i) {
      const int index = at + 2 + i;
      fields = RecordLine(index, "load");
      if (fields.empty()) return false;
      const PzlPosition position = Position(fields, index);
      const std::int32_t fileType = Integer(fields, index, "load type");
      const Placement placement = Place(position, index);
      ANTCARD load;
      load.Kind = CardKind::LD;
      load.I2 = position.tag;
      load.I3 = placement.segment;
      load.I4 = placement.segment;
      load.I6 = placement.kind;
      load.F7 = placement.fraction;
      load.Flag = static_cast<std::uint8_t>(m_.LoadsFlag);
      LoadValueTable& table = m_.LoadTables[i];
      switch (fileType) {
        case 0:
          load.I1 = LoadType::RlcParallel;
          load.F2 = Number(fields, index, "L") * 1e-6;
          load.F3 = Number(fields, index, "C") * 1e-12;
          load.F4 = OptionalNumber(fields, index, "Q").value_or(0.0);
          break;
        case 1:
          load.I1 = LoadType::ResistanceReactance;
          load.F1 = Number(fields, index, "R");
          load.F2 = Number(fields, index, "X");
          break;
        case 2: {
          load.I1 = LoadType::ValueTable;
          table.FirstColumn.fill(0.0);
          table.SecondColumn.fill(0.0);
          int rows = 0;
          while (const std::optional<double> first = OptionalNumber(fields, index, "table value")) {
            if (rows == kLoadTableRowCapacity)
              Fail(index, FormatText("more than %d value pairs", kLoadTableRowCapacity));
            table.FirstColumn[rows] = *first;
            table.SecondColumn[rows] = Number(fields, index, "second table value");
            ++rows;
          }
          load.I4 = rows;
          break;
        }
        default:
          Fail(index, FormatText("unknown load type %d", fileType));
      }
      m_.Loads[i] = load;
      m_.LoadCount = i + 1;
    }
    return true;
  }

  // The stack is its counts: the model holds one copy. One beyond the stack's limits cannot be
  // drawn or calculated.
  void Stack() {
    if (!IsStacked(m_)) return;
    if (const std::optional<StackLimitExcess> excess =
            StackLimitExceeded(m_.HorizontalStackCount, m_.VerticalStackCount, ContentsOf(m_, StackTagStep(m_))))
      Fail(Find(kPzlWires) + 1, "stack: " + StackLimitText(*excess));
  }

  // The segment count a wire's line gives (0: none), for the wire 0-based on line `line`
  // (0-based).
  struct WrittenCount {
    int wire;
    int line;
    std::int32_t segments;
  };

  const std::vector<std::string>& lines_;
  ANTDEF& m_;
  std::vector<WrittenCount> written_;
  std::vector<std::string> notes_;
  int commentAt_ = -1;
  int sectionsEnd_ = 0;
};

}  // namespace

// Section lines may be written with any text between their marks; give them their
// names. Line 1 is the name and may itself begin with '*'.
void RelabelSections(std::vector<std::string>& lines) {
  static constexpr std::string_view kStarSections[] = {kPzlWires, kPzlSource, kPzlLoad, kPzlSegmentation, kPzlGround};
  int stars = 0;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    std::string& line = lines[i];
    if (line.starts_with("###")) {
      line = kPzlComment;
      return;
    }
    if (line.starts_with("$$$")) {
      line = kPzlTaper;
    } else if (line.starts_with("*")) {
      ++stars;
      if (stars >= 2 && stars <= 6) line = kStarSections[stars - 2];
    }
  }
}

PzlTextResult ParsePzlText(ANTDEF& model, const TextLines& lines, std::string& comment, std::string_view sourceName) {
  PzlTextResult result{ReadPzlText(model, lines, comment, sourceName)};
  if (result) result.RunFrequency = model.CalcFrequency;
  return result;
}

std::string RunFrequencyText(double frequencyMHz) {
  if (frequencyMHz == 0.0) return "14.15";
  return FormatText("%.3lf", frequencyMHz);
}

ModelFileResult ReadPzlText(ANTDEF& model, const TextLines& lines, std::string& comment, std::string_view sourceName) {
  if (lines.Empty()) return InvalidFormat(sourceName, "the text has no lines");
  std::vector<std::string> relabelled = lines.Lines();
  RelabelSections(relabelled);
  ANTDEF scratch = model;
  std::string newComment = comment;
  ModelFileResult result = ModelFileResult::Success();
  try {
    PzlParser parser(relabelled, scratch);
    parser.Parse(newComment);
    result.notes = parser.Notes();
    if (std::string missing = parser.MissingSectionsNote(); !missing.empty())
      result.notes.push_back(std::move(missing));
  } catch (const PzlError& error) {
    return InvalidFormat(sourceName, FormatText("line %d: %s", error.line, error.detail.c_str()), error.line);
  }
  scratch.Modified = 0;
  scratch.Origin = kOriginBuilt;
  model = scratch;
  comment = std::move(newComment);
  return result;
}

PzlTextResult ParsePzlText(ANTDEF& model, std::string_view text, std::string& comment, std::string_view sourceName) {
  TextLines lines;
  lines.SetText(text);
  return ParsePzlText(model, lines, comment, sourceName);
}

ModelFileResult ReadPzlText(ANTDEF& model, std::string_view text, std::string& comment, std::string_view sourceName) {
  TextLines lines;
  lines.SetText(text);
  return ReadPzlText(model, lines, comment, sourceName);
}

}  // namespace vorlix
