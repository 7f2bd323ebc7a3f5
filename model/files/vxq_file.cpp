/*
 * Writes and reads the model file image: a version word, a fixed-size header whose fields sit at
 * the offsets below, then fixed-size card records and the comment. ModelFileBytes fills a zeroed
 * header with PutAt, clamps every count to its list's capacity and appends the records in the
 * order the order word picks. ReadModelFileBytes walks the image with ImageReader, checks the
 * header counts before any list is read, fills a copy of the model and runs the Check functions on
 * it. Only a fully read image replaces the caller's model, after RederivePositions has segmented
 * it again. SaveModelFile and LoadModelFile add the disk I/O, and writer and reader must keep the
 * same offsets and record order.
 */
#include "model/files/vxq_file.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <type_traits>

#include "model/files/pzl_fields.h"
#include "model/records/ground_constants.h"
#include "model/records/wire_conductivity.h"
#include "model/wires/held_places.h"
#include "model/wires/own_segment_counts.h"
#include "model/wires/real_wires.h"
#include "model/wires/stack_plan.h"
#include "platform/core/number_text.h"
#include "platform/core/text_lines.h"

namespace vorlix {

namespace {

// Header offsets.
constexpr std::size_t kNameOffset = 0;
constexpr std::size_t kCommentLengthOffset = 128;
// A word that was always 0: 1 when the wires' segment counts are the model's own (a deck's),
// which the reader keeps; 0 when the reader segments the model again for its frequency.
constexpr std::size_t kSegmentationWordOffset = 132;
// The reader compares the word with ==, so any value other than 1 (the 0 of a zero-filled header
// included) means the model is segmented again.
constexpr std::int32_t kOwnSegmentCounts = 1;
constexpr std::size_t kElementCountOffset = 136;
constexpr std::size_t kSourceCountOffset = 140;
constexpr std::size_t kLoadCountOffset = 144;
constexpr std::size_t kSecondTwoPortCountOffset = 148;
constexpr std::size_t kLineCountOffset = 152;
constexpr std::size_t kTaperRecordCountOffset = 156;
constexpr std::size_t kOrderWordOffset = 160;
// The writer stores the same word at both offsets; the reader looks only at this copy and never at
// the word at kOrderWordOffset.
constexpr std::size_t kOrderWordCopyOffset = 168;  // the copy the reader uses
constexpr std::size_t kFrequencyOffset = 256;
constexpr std::size_t kEnvironmentOffset = 280;
// The environment block ends exactly at the header's end, so a change to the size of ENVDEF stops
// the build instead of shifting the file layout.
static_assert(kEnvironmentOffset + sizeof(ENVDEF) == kVxqHeaderSize);

// Each taper set travels as three records, each carrying three lengths and three radii.
constexpr int kTaperRecordsPerSet = 3;
constexpr int kStoredTaperSteps = 9;  // three records of three steps; the tenth step is not stored
constexpr int kMaxGroundType = GroundType::RealSN;
constexpr int kMaxMaterial = 8;  // the user material

template <typename T>
void PutAt(std::string& bytes, std::size_t offset, const T& value) {
  static_assert(std::is_trivially_copyable_v<T>);
  std::memcpy(bytes.data() + offset, &value, sizeof(T));
}

template <typename T>
T GetAt(std::string_view bytes, std::size_t offset) {
  static_assert(std::is_trivially_copyable_v<T>);
  T value;
  std::memcpy(&value, bytes.data() + offset, sizeof(T));
  return value;
}

template <typename T>
void Append(std::string& bytes, const T& value) {
  static_assert(std::is_trivially_copyable_v<T>);
  bytes.append(reinterpret_cast<const char*>(&value), sizeof(T));
}

// Clamps a count into 0..capacity (-3 becomes 0, a count above capacity becomes capacity), so the
// writer never indexes past a list or writes a negative count.
int CheckedCount(std::int32_t count, std::size_t capacity) {
  return std::clamp<int>(count, 0, static_cast<int>(capacity));
}

// Fields of the card not set here keep their defaults; the reader takes back only I1, I2, I3, F1
// and F3.
ANTCARD StackRecord(const ANTDEF& model) {
  ANTCARD record;
  record.Kind = CardKind::StackRecord;
  record.I1 = model.HorizontalStackCount;
  record.I2 = model.VerticalStackCount;
  record.I3 = model.StackMode;
  record.F1 = model.HorizontalStackSpacing;
  record.F3 = model.VerticalStackSpacing;
  return record;
}

// part 0..2 selects steps 3*part to 3*part+2, so part 2 carries steps 6, 7 and 8. Mode and Id go
// into all three records, but the reader takes them only from part 0.
ANTCARD TaperRecord(const TAPERSET& set, int part) {
  ANTCARD record;
  record.Kind = CardKind::TaperSetRecord;
  record.I1 = set.Mode;
  record.F7 = set.Id;
  const int step = kTaperRecordsPerSet * part;
  record.F1 = set.Lengths[step];
  record.F2 = set.Lengths[step + 1];
  record.F3 = set.Lengths[step + 2];
  record.F4 = set.Radii[step];
  record.F5 = set.Radii[step + 1];
  record.F6 = set.Radii[step + 2];
  return record;
}

// The reader passes I1, I2, I3 and F1 to SetSegmentationSettings in this same order.
ANTCARD SegmentationRecord(const ANTDEF& model) {
  ANTCARD record;
  record.Kind = CardKind::SegmentationRecord;
  record.I1 = model.DM1;
  record.I2 = model.DM2;
  record.I3 = model.EC;
  record.F1 = model.SC;
  return record;
}

// Reads the image front to back; every read checks that the bytes are there.
class ImageReader {
 public:
  explicit ImageReader(std::string_view bytes) : bytes_(bytes) {}

  // Never wraps, because Take advances offset_ only after checking that the bytes are there.
  std::size_t Left() const { return bytes_.size() - offset_; }

  // On failure neither offset_ nor out changes, so a failed read consumes nothing.
  bool Take(std::size_t size, std::string_view& out) {
    if (Left() < size) return false;
    out = bytes_.substr(offset_, size);
    offset_ += size;
    return true;
  }

  template <typename T>
  bool Read(T& value) {
    std::string_view raw;
    if (!Take(sizeof(T), raw)) return false;
    std::memcpy(&value, raw.data(), sizeof(T));
    return true;
  }

 private:
  std::string_view bytes_;
  std::size_t offset_ = 0;
};

// Counts of the header, each checked against its list's capacity.
struct HeaderCounts {
  // Each field is the raw int32 from the header, so negative values are possible until CheckCounts
  // has run.
  std::int32_t commentLength = 0;
  std::int32_t elements = 0;
  std::int32_t sources = 0;
  std::int32_t loads = 0;
  std::int32_t secondTwoPorts = 0;
  std::int32_t lines = 0;
  std::int32_t taperRecords = 0;
  // Taken from the order word's copy, the one the reader uses.
  std::int32_t orderWord = 0;
};

// Empty when all is well, else what is wrong.
std::string CheckCounts(const HeaderCounts& counts) {
  struct Limit {
    const char* what;
    std::int32_t value;
    int capacity;
  };
  const Limit limits[] = {
      {"comment length", counts.commentLength, kVxqCommentCapacity},
      {"element count", counts.elements, kElementCapacity},
      {"source count", counts.sources, kSourceCapacity},
      {"load count", counts.loads, kLoadCapacity},
      {"second two-port count", counts.secondTwoPorts, kSecondTwoPortCapacity},
      {"line count", counts.lines, kLineCapacity},
      {"taper record count", counts.taperRecords, kTaperSetCapacity * kTaperRecordsPerSet},
  };
  for (const Limit& limit : limits) {
    if (limit.value < 0 || limit.value > limit.capacity)
      return FormatText("header: %s %d outside 0..%d", limit.what, limit.value, limit.capacity);
  }
  if (counts.taperRecords % kTaperRecordsPerSet != 0)
    return FormatText("header: taper record count %d is not a multiple of 3", counts.taperRecords);
  if (counts.orderWord != kVxqElementsFirst && counts.orderWord != kVxqSourcesFirst)
    return FormatText("header: record order word %d is neither 1 nor 2", counts.orderWord);
  return {};
}

// Segment counts of wires and the segment numbers of sources, loads, lines and networks
// within what one wire can hold, so arithmetic on them cannot overflow.
std::string CheckSegmentNumbers(const ANTDEF& model) {
  // Only wire-like elements carry a segment count in I2; a line or network is checked at both of
  // its ends, I2 and I4. Messages number every record from 1.
  const auto outside = [](std::int32_t value) { return !WithinSegmentCapacity(value); };
  for (int e = 0; e < model.ElementCount; ++e) {
    const ANTCARD& element = model.Elements[e];
    if (model.IsWireLike(e) && outside(element.I2))
      return FormatText("element %d: %d segments (at most %d)", e + 1, element.I2, kWireSegmentCapacity);
  }
  for (int s = 0; s < model.SourceCount; ++s)
    if (outside(model.Sources[s].I3)) return FormatText("source %d: segment %d", s + 1, model.Sources[s].I3);
  for (int l = 0; l < model.LoadCount; ++l)
    if (outside(model.Loads[l].I3)) return FormatText("load %d: segment %d", l + 1, model.Loads[l].I3);
  for (int t = 0; t < model.LineCount; ++t) {
    const ANTCARD& line = model.Lines[t];
    if (outside(line.I2) || outside(line.I4))
      return FormatText("line or network %d: segments %d and %d", t + 1, line.I2, line.I4);
  }
  return {};
}

// Only the seven reals are checked; the integer fields can hold no value that is not finite.
bool FiniteReals(const ANTCARD& card) {
  for (const double value : {card.F1, card.F2, card.F3, card.F4, card.F5, card.F6, card.F7})
    if (!std::isfinite(value)) return false;
  return true;
}

std::string CheckEnvironment(const ENVDEF& env) {
  // The range checks come first because MediaMax bounds the loop below and indexes Media.
  if (env.GroundType < 0 || env.GroundType > kMaxGroundType)
    return FormatText("header: ground type %d outside 0..%d", env.GroundType, kMaxGroundType);
  if (env.MediaMax < 0 || env.MediaMax > kGroundMediaCapacity)
    return FormatText("header: ground media count %d outside 0..%d", env.MediaMax, kGroundMediaCapacity);
  if (env.Material < 0 || env.Material > kMaxMaterial)
    return FormatText("header: material %d outside 0..%d", env.Material, kMaxMaterial);
  if (!std::isfinite(env.AntHeight) || !std::isfinite(env.RadialRadius) || !std::isfinite(env.Z0R) ||
      !std::isfinite(env.Z0jX))
    return "header: the environment block holds a number that is not finite";
  // Every slot, in use or not: a count raised later (in the file or the ground dialog) or a
  // summary of the first medium would take its values.
  for (int m = 0; m < kGroundMediaCapacity; ++m) {
    const GroundMedium& medium = env.Media[m];
    if (!std::isfinite(medium.Dieleciric) || !std::isfinite(medium.Conductivity) || !std::isfinite(medium.Coord) ||
        !std::isfinite(medium.Height))
      return FormatText("header: ground medium %d holds a number that is not finite", m + 1);
  }
  // Physical plausibility is judged only for the media the count puts in use.
  for (int m = 0; m < env.MediaMax; ++m) {
    const GroundMedium& medium = env.Media[m];
    // A medium never given (0 and 0: a deck over perfect ground leaves it so) is no ground.
    if (medium.Dieleciric == 0.0 && medium.Conductivity == 0.0) continue;
    if (const std::string why = UnphysicalGroundConstants(medium.Dieleciric, medium.Conductivity); !why.empty())
      return FormatText("header: ground medium %d with %s", m + 1, why.c_str());
  }
  return {};
}

// A transmission line without impedance has no admittance: no engine can calculate it.
std::string CheckLineImpedances(const ANTDEF& model) {
  // Only TL records are checked; F1 holds their Z0, and records of other kinds pass.
  for (int t = 0; t < model.LineCount; ++t) {
    const ANTCARD& line = model.Lines[t];
    if (line.Kind == CardKind::TL && line.F1 == 0.0)
      return FormatText("line or network %d: a transmission line with a Z0 of 0 Ohm", t + 1);
  }
  return {};
}

// A wire-conductivity load no run can use. A conductivity of 0 is none given yet (a new load
// turned into a conductivity load keeps its R of 0): the window made it, the file opens, and
// a run refuses it until the load has one. A value that is no number is refused as every
// such record is.
std::string CheckConductivityLoads(const ANTDEF& model) {
  for (int l = 0; l < model.LoadCount; ++l) {
    const ANTCARD& load = model.Loads[l];
    // A load that is no conductivity load, or whose conductivity is 0 or not finite, is left to
    // the rules given above.
    if (load.I1 != LoadType::Conductivity || load.F1 == 0.0 || !std::isfinite(load.F1)) continue;
    if (const std::string fault = WireConductivityFault(load.F1); !fault.empty())
      return FormatText("load %d: %s", l + 1, fault.c_str());
  }
  return {};
}

// The segment at fraction f of a tapered wire's segments; a fraction outside the wire
// (or none at all) stays on the wire.
std::int32_t SegmentAtFraction(int segments, double f) {
  const double segment = std::floor(segments * f + 0.5);
  if (!(segment >= 0.0)) return 0;
  return static_cast<std::int32_t>(std::min<double>(segment, segments));
}

// The wire whose tag the record carries in I2 (sources and loads).
bool OnWire(const ANTCARD& record, const ANTCARD& wire) { return record.I2 == wire.I1; }

// Segment counts and positions are derived again after a load: tapered wires get the
// segment count of their set, and the records on them the segment of their stored position;
// then the whole model is segmented for its frequency, unless its segment counts are its own
// (a plain wire whose count is below 1, none a run can take, gets the rule's even then), each
// record keeping its place. The memo's lines for ranges that became other records and for
// records no number places any longer.
std::vector<std::string> RederivePositions(ANTDEF& model, bool ownSegmentCounts) {
  for (int e = 0; e < model.ElementCount; ++e) {
    ANTCARD& wire = model.Elements[e];
    if (wire.Kind != CardKind::GW) continue;
    // A negative F7 marks a GW as tapered here; its segment count comes from its taper set, not
    // from the file.
    if (wire.F7 < 0.0) {
      int pieces = 0;
      wire.I2 = model.SegmentTaperedWire(e, pieces);
      const int segments = wire.I2;
      // Each source and load on this wire is placed again from the fraction it keeps in F7, now
      // that the wire's segment count may have changed.
      for (int s = 0; s < model.SourceCount; ++s) {
        ANTCARD& source = model.Sources[s];
        if (OnWire(source, wire)) source.I3 = SegmentAtFraction(segments, source.F7);
      }
      for (int l = 0; l < model.LoadCount; ++l) {
        ANTCARD& load = model.Loads[l];
        if (OnWire(load, wire)) load.I3 = SegmentAtFraction(segments, load.F7);
      }
    }
  }
  HeldPlaces::Outcome segmented;
  // The default outcome holds no notes, so a model that keeps its own counts and needs no
  // segmenting returns only what the tapered wires left.
  if (!ownSegmentCounts) {
    segmented = AutoSegmentHoldingPlaces(model);
  } else if (std::any_of(model.Elements.begin(), model.Elements.begin() + model.ElementCount, [](const ANTCARD& wire) {
               return wire.Kind == CardKind::GW && wire.F7 >= 0.0 && wire.I2 < 1;
             })) {
    segmented = AutoSegmentHoldingPlaces(model, SegmentedWires::Uncounted);
  }
  // Notes come in this order: the segmenting's own notes, one line for the moved records, then one
  // line for each parked record.
  std::vector<std::string> notes = std::move(segmented.notes);
  if (!segmented.moved.Empty()) notes.push_back(segmented.moved.Line());
  for (const ParkedRecord& parked : segmented.parked) notes.push_back(parked.text);
  return notes;
}

}  // namespace

std::string ModelFileBytes(const ANTDEF& model, std::string_view comment, std::int32_t orderWord) {
  // Any word other than kVxqSourcesFirst is written as kVxqElementsFirst, so the image always
  // holds one of the two orders the reader accepts.
  if (orderWord != kVxqSourcesFirst) orderWord = kVxqElementsFirst;
  const int elements = CheckedCount(model.ElementCount, model.Elements.size());
  const int sources = CheckedCount(model.SourceCount, model.Sources.size());
  const int loads = CheckedCount(model.LoadCount, model.Loads.size());
  const int secondTwoPorts = CheckedCount(model.SecondTwoPortCount, model.SecondTwoPorts.size());
  const int lines = CheckedCount(model.LineCount, model.Lines.size());
  const int taperSets = CheckedCount(model.TaperSetCount, model.TaperSets.size());
  const std::size_t commentLength = std::min<std::size_t>(comment.size(), kVxqCommentCapacity);

  // Zero-filled, so unused header bytes and the segmentation word stay 0 unless they are set
  // below.
  std::string header(kVxqHeaderSize, '\0');
  const std::string_view name = model.NameText();  // zero-terminated and zero-padded
  // At most Name.size() - 1 bytes are copied, so the name's last byte in the header stays 0; the
  // reader forces that same byte to 0.
  std::memcpy(header.data() + kNameOffset, name.data(), std::min(name.size(), model.Name.size() - 1));
  PutAt(header, kCommentLengthOffset, static_cast<std::int32_t>(commentLength));
  // Counts the rule would replace (a deck's, or those a model text gave) are kept by the file:
  // a save never changes the segments the model opens with again.
  if (model.Origin == kOriginNecImport || !OwnSegmentCounts(model).empty())
    PutAt(header, kSegmentationWordOffset, kOwnSegmentCounts);
  PutAt(header, kElementCountOffset, static_cast<std::int32_t>(elements));
  PutAt(header, kSourceCountOffset, static_cast<std::int32_t>(sources));
  PutAt(header, kLoadCountOffset, static_cast<std::int32_t>(loads));
  PutAt(header, kSecondTwoPortCountOffset, static_cast<std::int32_t>(secondTwoPorts));
  PutAt(header, kLineCountOffset, static_cast<std::int32_t>(lines));
  // Whole sets are stored, three records each, so this count is always a multiple of three, as
  // CheckCounts demands.
  PutAt(header, kTaperRecordCountOffset, static_cast<std::int32_t>(kTaperRecordsPerSet * taperSets));
  PutAt(header, kOrderWordOffset, orderWord);
  PutAt(header, kOrderWordCopyOffset, orderWord);
  PutAt(header, kFrequencyOffset, model.DesignFrequency);
  PutAt(header, kEnvironmentOffset, model.Env);

  std::string bytes;
  Append(bytes, kVxqVersion);
  bytes += header;
  Append(bytes, StackRecord(model));
  auto appendRecords = [&bytes](const auto& records, int count) {
    for (int i = 0; i < count; ++i) Append(bytes, records[i]);
  };
  // The reader picks the same order from the copy of the order word, so both copies must agree
  // with the order used here.
  if (orderWord == kVxqElementsFirst) {
    appendRecords(model.Elements, elements);
    appendRecords(model.Sources, sources);
  } else {
    appendRecords(model.Sources, sources);
    appendRecords(model.Elements, elements);
  }
  for (int t = 0; t < taperSets; ++t)
    for (int part = 0; part < kTaperRecordsPerSet; ++part) Append(bytes, TaperRecord(model.TaperSets[t], part));
  // A value-table load is followed at once by its table; the reader reads a table only after a
  // load of that type.
  for (int l = 0; l < loads; ++l) {
    Append(bytes, model.Loads[l]);
    if (model.Loads[l].I1 == LoadType::ValueTable) Append(bytes, model.LoadTables[l]);
  }
  appendRecords(model.SecondTwoPorts, secondTwoPorts);
  appendRecords(model.Lines, lines);
  Append(bytes, SegmentationRecord(model));
  // The comment is written raw, without a terminator; its length is known only from the header.
  bytes.append(comment.substr(0, commentLength));
  return bytes;
}

ModelFileResult SaveModelFile(const ANTDEF& model, const std::string& path, std::string_view comment,
                              std::int32_t orderWord) {
  // Unlike ModelFileBytes, which turns an unknown word into kVxqElementsFirst, a save refuses it.
  if (orderWord != kVxqElementsFirst && orderWord != kVxqSourcesFirst)
    return ModelFileResult::Failure(
        FormatText("Cannot write file %s: record order word %d is neither 1 nor 2.", path.c_str(), orderWord));
  const FileResult written = WriteFileReplacing(path, ModelFileBytes(model, comment, orderWord));
  // The message printed to stderr is fixed; the caller gets the write's own message.
  if (!written) {
    std::fputs("Cannot open output file.\n", stderr);
    return ModelFileResult::Failure(written.message);
  }
  return ModelFileResult::Success();
}

ModelFileResult ReadModelFileBytes(ANTDEF& model, std::string_view bytes, std::string& comment,
                                   std::string_view fileName) {
  auto invalid = [fileName](std::string detail, int record = 0) {
    return InvalidFormat(fileName, std::move(detail), record);
  };
  ImageReader in(bytes);

  std::int32_t version = 0;
  if (!in.Read(version)) return invalid("the file is shorter than its version word");
  if (version != kVxqVersion) return invalid(FormatText("unknown version word %d", version));

  std::string_view header;
  // Every header field is read from this view at its fixed offset, so none of those reads can run
  // past the image.
  if (!in.Take(kVxqHeaderSize, header)) return invalid("the header is truncated");
  HeaderCounts counts;
  counts.commentLength = GetAt<std::int32_t>(header, kCommentLengthOffset);
  counts.elements = GetAt<std::int32_t>(header, kElementCountOffset);
  counts.sources = GetAt<std::int32_t>(header, kSourceCountOffset);
  counts.loads = GetAt<std::int32_t>(header, kLoadCountOffset);
  counts.secondTwoPorts = GetAt<std::int32_t>(header, kSecondTwoPortCountOffset);
  counts.lines = GetAt<std::int32_t>(header, kLineCountOffset);
  counts.taperRecords = GetAt<std::int32_t>(header, kTaperRecordCountOffset);
  counts.orderWord = GetAt<std::int32_t>(header, kOrderWordCopyOffset);
  const bool ownSegmentCounts = GetAt<std::int32_t>(header, kSegmentationWordOffset) == kOwnSegmentCounts;
  // The counts are checked before any list is read, so the list reads below stay within each
  // list's capacity.
  if (std::string problem = CheckCounts(counts); !problem.empty()) return invalid(problem);
  const double frequency = GetAt<double>(header, kFrequencyOffset);
  // Written so that NaN, the infinities, 0 and negative frequencies are all refused.
  if (!std::isfinite(frequency) || frequency <= 0.0)
    return invalid(FormatText("header: design frequency %g MHz is not above 0", frequency));
  const ENVDEF env = GetAt<ENVDEF>(header, kEnvironmentOffset);
  if (std::string problem = CheckEnvironment(env); !problem.empty()) return invalid(problem);

  // All reading goes into this copy; the caller's model stays as it was until the assignment at
  // the end.
  ANTDEF scratch = model;
  std::memcpy(scratch.Name.data(), header.data() + kNameOffset, scratch.Name.size());
  scratch.Name.back() = '\0';
  scratch.SetDesignFrequency(frequency);
  scratch.CalcFrequency = frequency;
  scratch.Env = env;

  // The stack record is record 1; the counter numbers every record in the order it is read.
  int record = 0;           // 1-based number of the card record being read
  int nonFiniteRecord = 0;  // the first record with a real that is no number or infinite
  // The counter advances before the read, so a truncated record is reported with its own number. A
  // non-finite real does not stop reading: only the first such record is noted, and it is reported
  // after the whole image has been read.
  auto readRecord = [&in, &record, &nonFiniteRecord](ANTCARD& card) {
    ++record;
    if (!in.Read(card)) return false;
    if (nonFiniteRecord == 0 && !FiniteReals(card)) nonFiniteRecord = record;
    return true;
  };
  auto truncated = [&invalid, &record](const char* what) {
    return invalid(FormatText("record %d (%s) is truncated", record, what), record);
  };

  ANTCARD stack;
  if (!readRecord(stack)) return truncated("stack record");
  // Both stack counts must be at least 1. The product is formed in 64 bits, so two large counts
  // cannot overflow: 3 x 4 gives 12 copies, which must not exceed kElementCapacity.
  if (stack.Kind != CardKind::StackRecord || stack.I1 < 1 || stack.I2 < 1)
    return invalid(FormatText("record %d: not a stack record of two counts of at least 1", record), record);
  // Every stacked copy is at least one wire of the model.
  if (static_cast<std::int64_t>(stack.I1) * stack.I2 > kElementCapacity)
    return invalid(FormatText("record %d: %d x %d stacked copies exceed the %d elements of a model", record, stack.I1,
                              stack.I2, kElementCapacity),
                   record);
  scratch.HorizontalStackCount = stack.I1;
  scratch.VerticalStackCount = stack.I2;
  scratch.StackMode = stack.I3;
  scratch.HorizontalStackSpacing = stack.F1;
  scratch.VerticalStackSpacing = stack.F3;
  // Set to the order word for now; a file that marks its own segment counts replaces this with
  // kOriginNecImport further on.
  scratch.Origin = counts.orderWord;

  auto readList = [&readRecord](auto& records, int count) {
    for (int i = 0; i < count; ++i)
      if (!readRecord(records[i])) return false;
    return true;
  };
  const bool elementsFirst = counts.orderWord == kVxqElementsFirst;
  if (elementsFirst && !readList(scratch.Elements, counts.elements)) return truncated("element");
  if (!readList(scratch.Sources, counts.sources)) return truncated("source");
  if (!elementsFirst && !readList(scratch.Elements, counts.elements)) return truncated("element");
  scratch.ElementCount = counts.elements;
  scratch.SourceCount = counts.sources;
  // The tag table is built again from the records: the tag in I1 for a GW, GA or GH, -1 for any
  // other element.
  for (int e = 0; e < scratch.ElementCount; ++e) {
    const ANTCARD& element = scratch.Elements[e];
    const bool wireLike = element.Kind == CardKind::GW || element.Kind == CardKind::GA || element.Kind == CardKind::GH;
    scratch.ElementTags[e] = wireLike ? element.I1 : -1;
  }

  scratch.TaperSetCount = counts.taperRecords / kTaperRecordsPerSet;
  for (int r = 0; r < counts.taperRecords; ++r) {
    ANTCARD card;
    if (!readRecord(card)) return truncated("taper-set record");
    if (card.Kind != CardKind::TaperSetRecord)
      return invalid(FormatText("record %d: kind %d where a taper-set record belongs", record, card.Kind), record);
    // Record r belongs to set r / 3 as part r % 3: r = 5 fills set 1, steps 6 to 8.
    TAPERSET& set = scratch.TaperSets[r / kTaperRecordsPerSet];
    const int part = r % kTaperRecordsPerSet;
    if (part == 0) {
      set.Mode = card.I1;
      set.Id = card.F7;
    }
    const int step = kTaperRecordsPerSet * part;
    // The nine stored steps must fit the arrays of a set; any step after them keeps the value it
    // had in the model copy.
    static_assert(kStoredTaperSteps <= kTaperStepCount);
    set.Lengths[step] = card.F1;
    set.Lengths[step + 1] = card.F2;
    set.Lengths[step + 2] = card.F3;
    set.Radii[step] = card.F4;
    set.Radii[step + 1] = card.F5;
    set.Radii[step + 2] = card.F6;
  }

  for (int l = 0; l < counts.loads; ++l) {
    if (!readRecord(scratch.Loads[l])) return truncated("load");
    if (scratch.Loads[l].I1 != LoadType::ValueTable) continue;
    // The row count in I4 is checked before the table is read, because it bounds the finiteness
    // loop that follows.
    if (scratch.Loads[l].I4 < 0 || scratch.Loads[l].I4 > kLoadTableRowCapacity)
      return invalid(FormatText("record %d: value table of %d rows (at most %d)", record, scratch.Loads[l].I4,
                                kLoadTableRowCapacity),
                     record);
    // The table is read whole whatever its row count, but only its first I4 rows are checked for
    // values that are not finite.
    if (!in.Read(scratch.LoadTables[l])) return truncated("load value table");
    const LoadValueTable& table = scratch.LoadTables[l];
    for (int row = 0; row < scratch.Loads[l].I4 && nonFiniteRecord == 0; ++row)
      if (!std::isfinite(table.FirstColumn[row]) || !std::isfinite(table.SecondColumn[row])) nonFiniteRecord = record;
  }
  scratch.LoadCount = counts.loads;
  // Without loads the flag keeps the value it had in the model copy.
  if (counts.loads > 0) scratch.LoadsFlag = 1;
  if (!readList(scratch.SecondTwoPorts, counts.secondTwoPorts)) return truncated("second two-port");
  scratch.SecondTwoPortCount = counts.secondTwoPorts;
  if (!readList(scratch.Lines, counts.lines)) return truncated("line or network");
  scratch.LineCount = counts.lines;
  // Run only once all lists are in, because they check sources, loads and lines against the
  // model's records.
  if (std::string problem = CheckSegmentNumbers(scratch); !problem.empty()) return invalid(problem);
  if (std::string problem = CheckLineImpedances(scratch); !problem.empty()) return invalid(problem);
  if (std::string problem = CheckConductivityLoads(scratch); !problem.empty()) return invalid(problem);

  ANTCARD segmentation;
  if (!readRecord(segmentation)) return truncated("segmentation record");
  if (segmentation.Kind != CardKind::SegmentationRecord)
    return invalid(FormatText("record %d: kind %d where the segmentation record belongs", record, segmentation.Kind),
                   record);
  SetSegmentationSettings(scratch, segmentation.I1, segmentation.I2, segmentation.I3, segmentation.F1);

  std::string_view commentBytes;
  // The comment length was already checked to lie in 0..kVxqCommentCapacity. Bytes after the
  // comment are not read.
  if (!in.Take(static_cast<std::size_t>(counts.commentLength), commentBytes))
    return invalid(FormatText("the comment of %d bytes is truncated", counts.commentLength));

  // Only a fully read image reaches this point, so a truncation is reported before a value that is
  // not finite.
  if (nonFiniteRecord != 0)
    return invalid(FormatText("record %d holds a number that is not finite", nonFiniteRecord), nonFiniteRecord);

  if (ownSegmentCounts) scratch.Origin = kOriginNecImport;
  FoldHeldStackCopies(scratch);  // as the records were written, before their places are derived
  // A refusal here names record 1, the stack record.
  if (IsStacked(scratch))
    if (const std::optional<StackLimitExcess> excess = StackLimitExceeded(
            scratch.HorizontalStackCount, scratch.VerticalStackCount, ContentsOf(scratch, StackTagStep(scratch))))
      return invalid("stack: " + StackLimitText(*excess), 1);
  ModelFileResult read = ModelFileResult::Success();
  read.notes = RederivePositions(scratch, ownSegmentCounts);
  // The only place where the caller's model and comment change.
  model = scratch;
  comment.assign(commentBytes);
  return read;
}

ModelFileResult LoadModelFile(ANTDEF& model, const std::string& path, std::string& comment) {
  std::error_code error;
  std::ifstream file;
  // A directory is never opened, so the file stays closed and the check below reports that it
  // cannot be loaded.
  if (!std::filesystem::is_directory(path, error)) file.open(path, std::ios::binary);
  std::ostringstream buffer;
  if (file) buffer << file.rdbuf();
  if (!file.is_open() || file.bad()) {
    std::fputs("Cannot open input file.\n", stderr);
    return CannotLoad(path);
  }
  // The path names the file in any failure message of the reader.
  return ReadModelFileBytes(model, buffer.view(), comment, path);
}

}  // namespace vorlix
