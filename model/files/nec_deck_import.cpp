#include "model/files/nec_deck_import.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "model/program/program_model_defaults.h"
#include "model/records/excitation.h"
#include "model/records/ground_constants.h"
#include "model/records/wire_conductivity.h"
#include "model/wires/real_wires.h"
#include "model/wires/record_place.h"
#include "platform/core/number_text.h"

namespace vorlix {

namespace {

constexpr double kDefaultNecFrequency = 300.0;  // MHz, for a deck without FR card
constexpr std::int32_t kLastNecLoadType = LoadType::Conductivity;
constexpr std::int32_t kLastPatchShape = 3;  // SP: arbitrary, rectangle, triangle, quadrilateral

// A card that points at segments of a tag, or of the whole structure for tag 0
// (record_place.h); checked once the deck's wires are built. Its record's fields of the first
// and the last segment (none for a point) in the scratch model, which keeps its records in place.
struct CardSegments {
  SegmentReference reference;
  int line;
  std::int32_t* first;
  std::int32_t* last;
};

// A GM card that moves or copies from a first tag on: a wire before it must carry the tag.
struct FirstTagReference {
  long long tag;
  int element;
  int line;
};

struct CardLine {
  ANTCARD card;
  int line;
};

// What one import gathers as it reads the cards in order; the model is the scratch one.
struct DeckImport {
  ANTDEF& model;
  std::string_view fileName;
  std::vector<std::string> notes;
  std::vector<CardSegments> segments;
  std::vector<std::int32_t> raised;  // per element: what the reading added to its segment count
  std::vector<FirstTagReference> firstTags;
  std::optional<CardLine> ground;  // the last GN card
  std::vector<CardLine> media;     // the GD cards, in order
  bool hasFrequency = false;

  ModelFileResult Refuse(int line, std::string detail) const {
    return InvalidFormat(fileName, std::move(detail), line);
  }
  ModelFileResult Full(int line, const char* list, int capacity) const {
    return Refuse(line, FormatText("line %d: more than %d %s", line, capacity, list));
  }
};

using CardHandler = ModelFileResult (*)(DeckImport&, const ANTCARD&, int line);

// A dimension beyond this has no square: the length of a wire and the distances the engines
// compute from it would be infinite.
constexpr double kLargestDimension = 1e150;  // m

// The values of a geometry card the structure's points come from: its coordinates, lengths,
// the radii of an arc or a helix, a patch's area. A wire's radius is none of them: a
// preparation refuses one of half the wavelength or more, naming the wire.
std::vector<double> Dimensions(const ANTCARD& card) {
  switch (card.Kind) {
    case CardKind::GW:
    case CardKind::GH:
    case CardKind::SP:
    case CardKind::SM:
    case CardKind::SC:
      return {card.F1, card.F2, card.F3, card.F4, card.F5, card.F6};
    case CardKind::GA:
      return {card.F1};
    case CardKind::GM:
      return {card.F4, card.F5, card.F6};
    default:
      return {};
  }
}

// The first dimension of a geometry card beyond kLargestDimension (or no number); none when
// every one is within it.
std::optional<double> BeyondLargestDimension(const ANTCARD& card) {
  for (const double value : Dimensions(card))
    if (!(std::fabs(value) <= kLargestDimension)) return value;
  return std::nullopt;
}

ModelFileResult AddElement(DeckImport& import, const ANTCARD& card, int line, std::uint8_t flag, std::int32_t tag) {
  ANTDEF& model = import.model;
  if (const std::optional<double> value = BeyondLargestDimension(card))
    return import.Refuse(line, FormatText("line %d: the %.2s card has a dimension of %s m, beyond %g m, where the "
                                          "lengths computed from it are infinite",
                                          line, card.Mnemonic, ShortestNumberText(*value).c_str(), kLargestDimension));
  if (model.ElementCount >= kElementCapacity) return import.Full(line, "geometry cards", kElementCapacity);
  ANTCARD& element = model.Elements[static_cast<std::size_t>(model.ElementCount)];
  element = card;
  element.Flag = flag;
  if (element.Kind == CardKind::GW) {
    element.I6 = element.I2 & 0xFFFE;
    if (element.I6 == 0) element.I6 = 2;
  }
  model.ElementTags[static_cast<std::size_t>(model.ElementCount)] = tag;
  ++model.ElementCount;
  return ModelFileResult::Success();
}

// What of a wire, arc or helix no structure can be made of, in the card's words; none
// when it is a conductor of some length.
std::optional<std::string> DegenerateWire(const ANTCARD& card, int line) {
  const double radius = card.Kind == CardKind::GA ? card.F4 : card.F7;
  // A GW card of radius 0 takes its radii from the GC card after it (the reader checked it).
  const bool tapered = card.Kind == CardKind::GW && radius == 0.0;
  if (!tapered && !(radius > 0.0))
    return FormatText("line %d: the %.2s card has a wire radius of %s m; a wire's radius is above 0", line,
                      card.Mnemonic, ShortestNumberText(radius).c_str());
  if (card.Kind == CardKind::GH && (card.F1 == 0.0 || card.F2 == 0.0))
    return FormatText("line %d: the GH card has a turn spacing of %s m and a length of %s m; a helix needs both", line,
                      ShortestNumberText(card.F1).c_str(), ShortestNumberText(card.F2).c_str());
  if (card.Kind == CardKind::GA && std::fabs(card.F3 - card.F2) > 360.0)
    return FormatText("line %d: the GA card's arc runs from %s to %s degrees, more than a full turn", line,
                      ShortestNumberText(card.F2).c_str(), ShortestNumberText(card.F3).c_str());
  return std::nullopt;
}

ModelFileResult ReadWire(DeckImport& import, const ANTCARD& card, int line) {
  if (const std::optional<std::string> fault = DegenerateWire(card, line)) return import.Refuse(line, *fault);
  // A helix is a conductor as a wire is; its flag byte stays as read.
  return AddElement(import, card, line, card.Kind == CardKind::GH ? card.Flag : 1, card.I1);
}

ModelFileResult ReadCopies(DeckImport& import, const ANTCARD& card, int line) {
  ANTDEF& model = import.model;
  if (card.Kind != CardKind::GX && card.I2 < (card.Kind == CardKind::GR ? 1 : 0))
    return import.Refuse(line, FormatText("line %d: the %.2s card asks for %d %s", line, card.Mnemonic, card.I2,
                                          card.Kind == CardKind::GR ? "positions in a turn" : "copies"));
  const bool gm = card.Kind == CardKind::GM;
  if (ModelFileResult added = AddElement(import, card, line, gm ? 1 : card.Flag, -1); !added) return added;
  if (gm) {
    ++model.ImportedGmCount;
    // A first tag beyond every tag names no wire either (0 or below: all wires).
    const double firstTag = std::min(std::trunc(card.F7), 1e18);
    if (firstTag > 0.0) import.firstTags.push_back({static_cast<long long>(firstTag), model.ElementCount - 1, line});
  } else {
    ++(card.Kind == CardKind::GR ? model.ImportedGrCount : model.ImportedGxCount);
  }
  return ModelFileResult::Success();
}

ModelFileResult ReadPatch(DeckImport& import, const ANTCARD& card, int line) {
  if (card.Kind == CardKind::SP && (card.I2 < 0 || card.I2 > kLastPatchShape))
    return import.Refuse(line, FormatText("line %d: SP patch shape %d outside 0..%d", line, card.I2, kLastPatchShape));
  return AddElement(import, card, line, card.Flag, -1);  // SP, SM, SC as read
}

// The radius taper of the GW card before it (the reader checked that one comes first).
ModelFileResult ReadTaper(DeckImport& import, const ANTCARD& card, int line) {
  return AddElement(import, card, line, card.Flag, -1);
}

// A factor of 0 is none (1). A negative one would make every radius negative, which the model
// reads as a taper-set number, and turn every patch inside out; one that takes a dimension
// beyond kLargestDimension leaves no structure to calculate.
ModelFileResult ReadScale(DeckImport& import, const ANTCARD& card, int line) {
  const double factor = card.F1 == 0.0 ? 1.0 : card.F1;
  if (!(factor > 0.0))
    return import.Refuse(line, FormatText("line %d: the GS card's scale factor %s is negative; a factor is above 0 "
                                          "(0 means 1)",
                                          line, ShortestNumberText(card.F1).c_str()));
  ANTDEF& model = import.model;
  ScaleCards(model, factor);
  for (int e = 0; e < model.ElementCount; ++e) {
    const ANTCARD& element = model.Elements[static_cast<std::size_t>(e)];
    if (const std::optional<double> value = BeyondLargestDimension(element))
      return import.Refuse(
          line, FormatText("line %d: the GS card's scale factor %s takes a dimension of a %.2s card to %s, beyond "
                           "%g, where the lengths computed from it are infinite",
                           line, ShortestNumberText(card.F1).c_str(), element.Mnemonic,
                           ShortestNumberText(*value).c_str(), kLargestDimension));
  }
  return ModelFileResult::Success();
}

ModelFileResult ReadKernel(DeckImport& import, const ANTCARD& card, int) {
  import.model.Env.KernelFlag = card.I1;
  return ModelFileResult::Success();
}

ModelFileResult ReadSource(DeckImport& import, const ANTCARD& card, int line) {
  ANTDEF& model = import.model;
  if (model.SourceCount >= kSourceCapacity) return import.Full(line, "EX cards", kSourceCapacity);
  ANTCARD& source = model.Sources[static_cast<std::size_t>(model.SourceCount++)];
  source = card;
  if (IsVoltageSource(card)) import.segments.push_back({SourceReference(card), line, &source.I3, nullptr});
  return ModelFileResult::Success();
}

ModelFileResult ReadFrequency(DeckImport& import, const ANTCARD& card, int line) {
  if (!(card.F1 > 0.0)) return import.Refuse(line, FormatText("line %d: FR card without a frequency above 0", line));
  import.model.SetDesignFrequency(card.F1);
  import.model.CalcFrequency = card.F1;
  import.hasFrequency = true;
  // The model holds one frequency; a sweep is not cut short without a word.
  if (card.I2 > 1)
    import.notes.push_back(
        FormatText("line %d: the deck asks for %d frequencies from %s MHz; the model takes the first", line, card.I2,
                   ShortestNumberText(card.F1).c_str()));
  return ModelFileResult::Success();
}

// The ground constants of a GN card (a real ground's, IPERF 0 or 2) or a GD card's medium,
// when they lie outside what a ground can be; else nothing.
std::optional<std::string> UnphysicalMedium(const char* card, double permittivity, double conductivity, int line) {
  if (const std::string why = UnphysicalGroundConstants(permittivity, conductivity); !why.empty())
    return FormatText("line %d: %s card with %s", line, card, why.c_str());
  return std::nullopt;
}

bool RealGroundCard(const ANTCARD& gn) { return gn.I1 == 0 || gn.I1 == 2; }

ModelFileResult ReadGround(DeckImport& import, const ANTCARD& card, int line) {
  if (!RealGroundCard(card)) {
    import.ground = CardLine{card, line};
    return ModelFileResult::Success();
  }
  if (const std::optional<std::string> unphysical = UnphysicalMedium("GN", card.F1, card.F2, line))
    return import.Refuse(line, *unphysical);
  // With radials (NRADL above 0) F3 and F4 are the screen's radius and its wires'; without,
  // F3 to F6 may give a second medium as a GD card does.
  if (card.I2 > 0 && !(card.F3 > 0.0 && card.F4 > 0.0))
    return import.Refuse(
        line, FormatText("line %d: GN card with %d radials reaching %s m, of wires of radius %s m; "
                         "a radial screen needs both above 0",
                         line, card.I2, ShortestNumberText(card.F3).c_str(), ShortestNumberText(card.F4).c_str()));
  if (card.I2 <= 0 && card.F3 != 0.0) {
    if (const std::optional<std::string> unphysical = UnphysicalMedium("GN", card.F3, card.F4, line))
      return import.Refuse(line, *unphysical);
  }
  import.ground = CardLine{card, line};
  return ModelFileResult::Success();
}

ModelFileResult ReadMedium(DeckImport& import, const ANTCARD& card, int line) {
  if (const std::optional<std::string> unphysical = UnphysicalMedium("GD", card.F1, card.F2, line))
    return import.Refuse(line, *unphysical);
  import.media.push_back({card, line});
  return ModelFileResult::Success();
}

ModelFileResult ReadLoad(DeckImport& import, const ANTCARD& card, int line) {
  ANTDEF& model = import.model;
  if (card.I1 < 0 || card.I1 > kLastNecLoadType)
    return import.Refuse(line, FormatText("line %d: LD type %d outside 0..%d", line, card.I1, kLastNecLoadType));
  if (card.I1 == LoadType::Conductivity) {
    if (const std::string fault = WireConductivityFault(card.F1); !fault.empty())
      return import.Refuse(line, FormatText("line %d: LD card with %s", line, fault.c_str()));
  }
  // A last segment of 0 (left blank) loads the first alone; one below the first is a range
  // written backwards, whose meaning the card does not tell.
  if (card.I4 != 0 && card.I4 < card.I3)
    return import.Refuse(line, FormatText("line %d: the LD card's range runs backwards, from segment %d to %d: "
                                          "write its first segment first",
                                          line, card.I3, card.I4));
  if (model.LoadCount >= kLoadCapacity) return import.Full(line, "LD cards", kLoadCapacity);
  ANTCARD& load = model.Loads[static_cast<std::size_t>(model.LoadCount++)];
  load = card;
  import.segments.push_back({LoadReference(card), line, &load.I3, &load.I4});
  return ModelFileResult::Success();
}

ModelFileResult ReadTwoPort(DeckImport& import, const ANTCARD& card, int line) {
  ANTDEF& model = import.model;
  if (model.LineCount >= kLineCapacity) return import.Full(line, "TL and NT cards", kLineCapacity);
  ANTCARD& twoPort = model.Lines[static_cast<std::size_t>(model.LineCount++)];
  twoPort = card;
  import.segments.push_back({TwoPortEndReference(card, 0), line, &twoPort.I2, nullptr});
  import.segments.push_back({TwoPortEndReference(card, 1), line, &twoPort.I4, nullptr});
  return ModelFileResult::Success();
}

ModelFileResult EndGeometry(DeckImport&, const ANTCARD&, int) {
  return ModelFileResult::Success();  // the end of the geometry: the cards after it say the rest
}

// Requests of output (patterns, near fields, prints) and run options the program sets itself.
ModelFileResult SkipCard(DeckImport& import, const ANTCARD& card, int line) {
  import.notes.push_back(
      FormatText("line %d: the %.2s card is skipped; the program sets what it asks for itself", line, card.Mnemonic));
  return ModelFileResult::Success();
}

// By card kind, in the order of kNecCardNames.
constexpr std::array<CardHandler, kNecCardNames.size()> kCardHandlers = {
    SkipCard,      SkipCard,   ReadWire,   EndGeometry, ReadWire,  ReadCopies, ReadCopies, ReadScale,   ReadWire,
    ReadTaper,     ReadCopies, ReadPatch,  ReadPatch,   ReadPatch, SkipCard,   ReadKernel, SkipCard,    ReadSource,
    ReadFrequency, ReadMedium, ReadGround, SkipCard,    ReadLoad,  SkipCard,   SkipCard,   ReadTwoPort, SkipCard,
    SkipCard,      SkipCard,   SkipCard,   ReadTwoPort, SkipCard,  SkipCard};

// The segment numbers a card holds (below 0 some are codes). They are bounded as the ".vxq"
// reader bounds them, so the arithmetic on them cannot overflow.
std::vector<std::int32_t> SegmentNumbers(const ANTCARD& card) {
  switch (card.Kind) {
    case CardKind::EX:
      return {card.I3};
    case CardKind::LD:
      return {card.I3, card.I4};
    case CardKind::NT:
    case CardKind::TL:
      return {card.I2, card.I4};
    default:
      return {};
  }
}

ModelFileResult ReadCard(DeckImport& import, const ANTCARD& card, int line) {
  // A wire's segment count is never below 0 (no total or segment number could follow from it),
  // and bounded as the segment numbers are.
  const bool wire = card.Kind == CardKind::GW || card.Kind == CardKind::GA || card.Kind == CardKind::GH;
  if (wire && (card.I2 < 0 || card.I2 > kWireSegmentCapacity))
    return import.Refuse(line, FormatText("line %d: the %.2s card asks for %d segments; a wire has 0 to %d", line,
                                          card.Mnemonic, card.I2, kWireSegmentCapacity));
  for (const std::int32_t value : SegmentNumbers(card)) {
    if (!WithinSegmentCapacity(value))
      return import.Refuse(line, FormatText("line %d: segment number %d outside -%d..%d", line, value,
                                            kWireSegmentCapacity, kWireSegmentCapacity));
  }
  if (card.Kind < 1 || card.Kind > static_cast<int>(kCardHandlers.size())) return SkipCard(import, card, line);
  return kCardHandlers[static_cast<std::size_t>(card.Kind - 1)](import, card, line);
}

// ---- after the cards -------------------------------------------------------------------

// The segments each real wire held in the deck, before the reading raised its element's even
// count: a wire its count as written; an arc or helix as many pieces as the deck gave it, so
// the pieces the reading added (its last ones) hold none. A piece k >= 1 of an arc or helix
// holds -(k + 1) and its first piece the count; the pieces of one arc follow each other.
std::vector<std::int64_t> DeckSegments(const CRealWires& wires, int count, const std::vector<std::int32_t>& raised) {
  std::vector<std::int64_t> deck(static_cast<std::size_t>(count), 0);
  std::int64_t pieces = 0;  // of the arc or helix the last first piece began
  for (int r = 0; r < count; ++r) {
    const REALWIRE& wire = wires.Wires[static_cast<std::size_t>(r)];
    const bool piece = wire.Kind == CardKind::GA || wire.Kind == CardKind::GH;
    if (piece && wire.Segments > 0) pieces = wire.Segments;
    const int held = SegmentsOfRealWire(wire);
    const std::size_t element = static_cast<std::size_t>(wire.Element);
    const std::int32_t added = held > 0 && element < raised.size() ? raised[element] : 0;
    std::int64_t& segments = deck[static_cast<std::size_t>(r)];
    if (added == 0) {
      segments = held;
    } else if (!piece) {
      segments = held - added;
    } else {
      const std::int64_t number = wire.Segments > 0 ? 1 : -static_cast<std::int64_t>(wire.Segments);
      segments = number <= pieces - added ? 1 : 0;
    }
  }
  return deck;
}

// Each segment number names a segment of the deck as written, counted through the wires of its
// tag (tag 0: through every wire): the same segment of the same wire once the even counts before
// it are raised, as a wire's own segment keeps its number on it. A number on tag 0 beyond the
// deck's segments is refused with its card's line.
ModelFileResult RenumberRaisedSegments(DeckImport& import) {
  if (std::none_of(import.raised.begin(), import.raised.end(), [](std::int32_t r) { return r != 0; }))
    return ModelFileResult::Success();
  const auto wires = std::make_unique<CRealWires>();
  const auto built = std::make_unique<ANTDEF>(import.model);
  TextLines summary;
  BuildRealWires(*wires, *built, summary);
  if (wires->Overflowed()) return ModelFileResult::Success();  // the run refuses it, naming the limit
  const int count = std::clamp<int>(wires->AntennaCount, 0, wires->Count);
  const std::vector<std::int64_t> deck = DeckSegments(*wires, count, import.raised);
  for (CardSegments& card : import.segments) {
    SegmentReference& reference = card.reference;
    const std::int32_t tag = reference.Tag;
    const bool fromZero = reference.ZeroMeansAll && reference.First == 0;
    if (fromZero && (tag != 0 || reference.Last == 0)) continue;  // a whole tag, every wire
    // The segments before each wire of the counting, in the deck and in the model.
    std::vector<std::int64_t> deckBefore(1, 0);
    std::vector<std::int64_t> modelBefore(1, 0);
    for (std::size_t r = 0; r < static_cast<std::size_t>(count); ++r) {
      if (tag != 0 && wires->Wires[r].Tag != tag) continue;
      deckBefore.push_back(deckBefore.back() + deck[r]);
      modelBefore.push_back(modelBefore.back() + SegmentsOfRealWire(wires->Wires[r]));
    }
    const std::int64_t deckTotal = deckBefore.back();
    const std::int64_t asked = std::max<std::int64_t>(reference.First, reference.Last);
    if (asked > deckTotal) {
      if (tag != 0) continue;  // refused by the check of the places
      return import.Refuse(card.line,
                           FormatText("line %d: no segment %lld in the structure, which has %lld segments", card.line,
                                      static_cast<long long>(asked), static_cast<long long>(deckTotal)));
    }
    if (reference.First < 1 && !fromZero) continue;  // refused by the check of the places
    // The model's number of deck segment `number` (1..deckTotal).
    const auto renumbered = [&](std::int64_t number) {
      const auto after = std::lower_bound(deckBefore.begin() + 1, deckBefore.end(), number);
      const std::size_t r = static_cast<std::size_t>(after - deckBefore.begin()) - 1;
      return modelBefore[r] + (number - deckBefore[r]);
    };
    const std::int32_t first = fromZero ? 0 : static_cast<std::int32_t>(renumbered(reference.First));
    const std::int32_t last = static_cast<std::int32_t>(renumbered(reference.Last));
    if (first == reference.First && last == reference.Last) continue;
    // Tag 0 counts the deck's and the model's segments; a tag those of its own wires.
    const std::string deckOf = tag == 0 ? std::string("of the deck") : FormatText("of wire %d in the deck", tag);
    const std::string modelOf = tag == 0 ? std::string("of the model") : std::string("of it in the model");
    import.notes.push_back(
        first == last || fromZero || card.last == nullptr
            ? FormatText("line %d: segment %d %s is segment %d %s, where the wires before it have odd segment counts",
                         card.line, fromZero ? reference.Last : reference.First, deckOf.c_str(),
                         fromZero ? last : first, modelOf.c_str())
            : FormatText("line %d: segments %d to %d %s are segments %d to %d %s, where the wires before them have "
                         "odd segment counts",
                         card.line, reference.First, reference.Last, deckOf.c_str(), first, last, modelOf.c_str()));
    if (!fromZero) *card.first = first;
    if (card.last != nullptr && (fromZero || *card.last >= reference.First)) *card.last = last;
    reference.First = first;
    reference.Last = last;
  }
  return ModelFileResult::Success();
}

// The card's failure with its line, or success when its segments are all there.
ModelFileResult CheckReference(const DeckImport& import, const CardSegments& card, const CRealWires& wires) {
  const RecordPlace place = PlaceOf(wires, card.reference);
  const int line = card.line;
  const long long has = place.SegmentsCounted;
  switch (place.Fault) {
    case PlaceFault::None:
      return ModelFileResult::Success();
    case PlaceFault::NoWire:
    case PlaceFault::NotCalculated:
      return import.Refuse(line, FormatText("line %d: no wire has the tag %d", line, card.reference.Tag));
    case PlaceFault::SegmentOffTag:
      return import.Refuse(line, FormatText("line %d: no segment %lld on the tag %d, which has %lld segments", line,
                                            static_cast<long long>(OffendingSegment(place)), card.reference.Tag, has));
    case PlaceFault::SegmentOffModel:
      break;
  }
  return import.Refuse(line, FormatText("line %d: no segment %lld in the structure, which has %lld segments", line,
                                        static_cast<long long>(OffendingSegment(place)), has));
}

// Every card that points at a segment or a tag, against the wires the deck builds: those of
// the one expansion of the structure cards, which the view draws and the engines calculate.
ModelFileResult CheckReferences(const DeckImport& import) {
  const auto wires = std::make_unique<CRealWires>();
  const auto built = std::make_unique<ANTDEF>(import.model);  // the build places sources and loads
  TextLines summary;
  BuildRealWires(*wires, *built, summary);
  if (wires->Overflowed()) return ModelFileResult::Success();  // the run refuses it, naming the limit
  for (const FirstTagReference& reference : import.firstTags) {
    const int before =
        reference.element > 0 ? wires->ElementWireEnd[static_cast<std::size_t>(reference.element - 1)] : 0;
    const auto first = wires->Wires.begin();
    if (std::none_of(first, first + before, [&](const REALWIRE& wire) { return wire.Tag == reference.tag; }))
      return import.Refuse(reference.line, FormatText("line %d: the GM card moves from the tag %lld, which no wire "
                                                      "before it has",
                                                      reference.line, reference.tag));
  }
  for (const CardSegments& card : import.segments)
    if (ModelFileResult checked = CheckReference(import, card, *wires); !checked) return checked;
  return ModelFileResult::Success();
}

// A GD card's medium, or a GN card's second one (F3 to F6 when it has no radials): relative
// permittivity, conductivity, the distance of the boundary from the origin where the media
// meet (NEC-2's CLT) and how far below the first the medium's surface lies (CHT).
struct MediumValues {
  double permittivity, conductivity, boundary, depth;
  int line;
  const char* card;
};

std::vector<MediumValues> DeckMedia(const DeckImport& import) {
  std::vector<MediumValues> media;
  if (import.ground && import.ground->card.I2 <= 0 && import.ground->card.F3 != 0.0) {
    const ANTCARD& gn = import.ground->card;
    media.push_back({gn.F3, gn.F4, gn.F5, gn.F6, import.ground->line, "GN"});
  }
  for (const CardLine& gd : import.media)
    media.push_back({gd.card.F1, gd.card.F2, gd.card.F3, gd.card.F4, gd.line, "GD"});
  return media;
}

// Places the deck's further media after the first: each reaches from the boundary its card
// gives to the next one. A boundary the model cannot hold is named in a note: one at or
// inside the origin (the model's 0 means "no boundary"), and one other than the radial
// screen's edge, where a screen ends the first medium.
ModelFileResult PlaceMedia(DeckImport& import) {
  ENVDEF& env = import.model.Env;
  for (const MediumValues& medium : DeckMedia(import)) {
    if (env.MediaMax >= kGroundMediaCapacity) return import.Full(medium.line, "ground media", kGroundMediaCapacity);
    GroundMedium& before = env.Media[static_cast<std::size_t>(env.MediaMax - 1)];
    const bool screenEdge = env.MediaType != 0 && env.MediaMax == 1;
    const double boundary = screenEdge ? before.Coord : medium.boundary;
    if (medium.boundary != boundary || !(boundary > 0.0)) {
      const std::string instead =
          screenEdge
              ? FormatText("medium 1 reaches to the radial screen's edge, %s m", ShortestNumberText(boundary).c_str())
              : FormatText("medium %d reaches everywhere, and medium %d nowhere", env.MediaMax, env.MediaMax + 1);
      import.notes.push_back(FormatText("line %d: the %s card's boundary at %s m is not taken: %s", medium.line,
                                        medium.card, ShortestNumberText(medium.boundary).c_str(), instead.c_str()));
    }
    if (boundary > 0.0) before.Coord = boundary;
    env.Media[static_cast<std::size_t>(env.MediaMax)] =
        GroundMedium{medium.permittivity, medium.conductivity, 0.0, 0.0 - medium.depth};
    ++env.MediaMax;
  }
  return ModelFileResult::Success();
}

// The last GN card's ground, with its radial screen, then the further media.
ModelFileResult ApplyGround(DeckImport& import) {
  ENVDEF& env = import.model.Env;
  if (import.ground) {
    const ANTCARD& gn = import.ground->card;
    SetGroundFromCard(import.model, gn);
    if (RealGroundCard(gn) && gn.I2 > 0) {
      env.MediaType = 1;  // the media's boundaries are circles about the origin
      env.RadialCount = gn.I2;
      env.RadialRadius = gn.F4;
      env.Media[0].Coord = gn.F3;  // the screen covers the first medium
    } else if (gn.I2 > 0) {
      import.notes.push_back(
          FormatText("line %d: the GN card's radial screen is not taken: a screen lies on a real "
                     "ground only",
                     import.ground->line));
    }
  }
  return PlaceMedia(import);
}

void SetFrequencies(DeckImport& import) {
  ANTDEF& model = import.model;
  if (!import.hasFrequency) {
    model.SetDesignFrequency(kDefaultNecFrequency);
    model.CalcFrequency = kDefaultNecFrequency;
    import.notes.push_back(FormatText("the deck has no FR card: the model takes %s MHz",
                                      ShortestNumberText(kDefaultNecFrequency).c_str()));
  }
}

// A final pure shift along Z of the whole structure is the antenna's added height.
void FoldTrailingShift(ANTDEF& model) {
  if (model.ElementCount <= 0) return;
  ANTCARD& last = model.Elements[static_cast<std::size_t>(model.ElementCount - 1)];
  const bool pureZShift = last.Kind == CardKind::GM && last.I1 == 0 && last.I2 == 0 && last.F1 == 0.0 &&
                          last.F2 == 0.0 && last.F3 == 0.0 && last.F4 == 0.0 && last.F5 == 0.0 && last.F7 == 0.0;
  if (!pureZShift) return;
  model.Env.AntHeight += last.F6;
  last = ANTCARD{};
  --model.ElementCount;
  --model.ImportedGmCount;
}

// The line a note is about ("line 12: ..."); notes without one come last.
int NoteLine(const std::string& note) {
  int line = 0;
  return std::sscanf(note.c_str(), "line %d:", &line) == 1 ? line : std::numeric_limits<int>::max();
}

// A new model rather than the given one reset: a reset keeps the ground type, the radial
// screen, the other media, the material and the change flags, none of which a deck's model
// may take from the model before it.
void StartDeckModel(ANTDEF& scratch) {
  ApplyStartupEnvironmentDefaults(scratch.Env);
  scratch.Reset();
  scratch.Origin = kOriginNecImport;
  scratch.ElementCount = 0;
  scratch.SourceCount = 0;
  scratch.LoadCount = 0;
  scratch.LineCount = 0;
}

}  // namespace

void SetGroundFromCard(ANTDEF& model, const ANTCARD& gn) {
  switch (gn.I1) {
    case -1:
      model.Env.GroundType = GroundType::FreeSpace;
      break;
    case 0:
      model.Env.GroundType = GroundType::RealFast;
      break;
    case 2:
      model.Env.GroundType = GroundType::RealSN;
      break;
    default:
      model.Env.GroundType = GroundType::Perfect;
      break;
  }
  const bool real = model.Env.GroundType == GroundType::RealFast || model.Env.GroundType == GroundType::RealSN;
  model.Env.Media[0].Dieleciric = real ? gn.F1 : 0.0;
  model.Env.Media[0].Conductivity = real ? gn.F2 : 0.0;
  model.Env.MediaMax = 1;
}

void ScaleCards(ANTDEF& model, double factor) {
  const int count = model.UsedElementCount();
  for (int e = 0; e < count; ++e) {
    ANTCARD& card = model.Elements[e];
    double* const f[] = {&card.F1, &card.F2, &card.F3, &card.F4, &card.F5, &card.F6, &card.F7};
    auto scale = [&f, factor](int first, int last) {
      for (int i = first; i <= last; ++i) *f[i - 1] *= factor;
    };
    switch (card.Kind) {
      case CardKind::GW:  // ends and radius (0: the GC record after it holds the radii)
      case CardKind::GH:  // turn spacing, length, the four helix radii and the wire radius
        scale(1, 7);
        break;
      case CardKind::GA:  // arc radius and wire radius; the angles stay
        scale(1, 1);
        scale(4, 4);
        break;
      case CardKind::GC:  // the two radii; the length ratio stays
        scale(2, 3);
        break;
      case CardKind::GM:
        scale(4, 6);
        break;
      case CardKind::SP:
        scale(1, 3);
        if (card.I2 == 0) {
          card.F6 *= factor * factor;  // an arbitrary patch: centre, normal angles and area
        } else {
          scale(4, 6);
        }
        break;
      case CardKind::SM:
        scale(1, 6);
        break;
      case CardKind::SC: {
        scale(1, 3);
        const bool afterSc = e > 0 && model.Elements[e - 1].Kind == CardKind::SC;
        if (card.I2 == 3 || afterSc) scale(4, 6);
        break;
      }
      default:
        break;
    }
  }
}

ModelFileResult BuildFromNecCards(ANTDEF& model, const NecDeck& deck, std::string& comment, std::string_view fileName) {
  const auto scratch = std::make_unique<ANTDEF>();
  StartDeckModel(*scratch);
  DeckImport import{*scratch, fileName, deck.notes, {}, {}, {}, {}, {}, false};
  for (std::size_t c = 0; c < deck.cards.size(); ++c) {
    const int line = c < deck.lineNumbers.size() ? deck.lineNumbers[c] : 0;
    const std::int32_t elements = scratch->ElementCount;
    if (ModelFileResult read = ReadCard(import, deck.cards[c], line); !read) return read;
    if (scratch->ElementCount > elements) import.raised.push_back(c < deck.raisedBy.size() ? deck.raisedBy[c] : 0);
  }
  if (!scratch->HasWireLike()) return InvalidFormat(fileName, "the deck has no wire (no GW, GA or GH card)");
  if (ModelFileResult renumbered = RenumberRaisedSegments(import); !renumbered) return renumbered;
  if (ModelFileResult checked = CheckReferences(import); !checked) return checked;
  if (ModelFileResult placed = ApplyGround(import); !placed) return placed;
  SetFrequencies(import);
  FoldTrailingShift(*scratch);
  scratch->Origin = kOriginNecImport;
  model = *scratch;
  comment += deck.comment;
  ModelFileResult result = ModelFileResult::Success();
  result.notes = std::move(import.notes);
  std::stable_sort(result.notes.begin(), result.notes.end(),
                   [](const std::string& a, const std::string& b) { return NoteLine(a) < NoteLine(b); });
  return result;
}

}  // namespace vorlix
