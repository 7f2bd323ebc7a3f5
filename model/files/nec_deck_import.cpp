#include "model/files/nec_deck_import.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <vector>

#include "model/program/program_model_defaults.h"
#include "model/records/excitation.h"
#include "platform/core/number_text.h"

namespace vorlix {

namespace {

constexpr double kDefaultNecFrequency = 300.0;  // MHz, for a deck without FR card
constexpr std::int32_t kLastNecLoadType = LoadType::Conductivity;
// The ground constants a real ground can have, as the ground dialog and the settings take
// them: sea water is about 81 and 5 S/m; beyond these no ground exists, and the run's record
// (single precision) could not even hold a value such as 1e300.
constexpr double kMinGroundPermittivity = 1.0;
constexpr double kMaxGroundPermittivity = 1000.0;
constexpr double kMaxGroundConductivity = 1e4;  // S/m
constexpr std::int32_t kLastPatchShape = 3;     // SP: arbitrary, rectangle, triangle, quadrilateral

// What the import checks once all cards are placed: the segments cards point at,
// segments first..last of the tag, or of the whole structure for tag 0.
struct SegmentReference {
  std::int32_t tag;
  std::int32_t first;
  std::int32_t last;
  bool zeroMeansAll;  // LD: a first segment 0 loads every segment of the tag
  int line;
};

// The segments of each tag, counted on through all wires of that tag, and of the whole
// structure, as the deck's wires, arcs and helices give them.
struct SegmentCounts {
  std::map<std::int32_t, std::int64_t> ofTag;
  std::int64_t total = 0;
};

SegmentCounts CountSegments(const ANTDEF& model) {
  SegmentCounts counts;
  for (int e = 0; e < model.ElementCount; ++e) {
    const ANTCARD& element = model.Elements[e];
    if (element.Kind != CardKind::GW && element.Kind != CardKind::GA && element.Kind != CardKind::GH) continue;
    const std::int64_t segments = std::max<std::int32_t>(element.I2, 0);
    counts.total += segments;
    if (model.ElementTags[e] > 0) counts.ofTag[model.ElementTags[e]] += segments;
  }
  return counts;
}

// The reference's failure with its line, or success when its segments are all there.
ModelFileResult CheckReference(const SegmentReference& reference, const SegmentCounts& counts,
                               std::string_view fileName) {
  const bool whole = reference.tag == 0;
  const auto tag = counts.ofTag.find(reference.tag);
  if (!whole && tag == counts.ofTag.end())
    return InvalidFormat(fileName, FormatText("line %d: no wire has the tag %d", reference.line, reference.tag),
                         reference.line);
  const std::int64_t segments = whole ? counts.total : tag->second;
  std::optional<std::int32_t> missing;
  if (reference.zeroMeansAll && reference.first == 0) {
    if (whole && reference.last > segments) missing = reference.last;  // tag 0: segments 1..last
  } else if (reference.first < 1) {
    missing = reference.first;
  } else if (reference.last > segments) {
    missing = reference.last;
  }
  if (!missing) return ModelFileResult::Success();
  const long long has = segments;
  const std::string detail = whole ? FormatText("line %d: no segment %d in the structure, which has %lld segments",
                                                reference.line, *missing, has)
                                   : FormatText("line %d: no segment %d on the tag %d, which has %lld segments",
                                                reference.line, *missing, reference.tag, has);
  return InvalidFormat(fileName, detail, reference.line);
}

// The GN card's ground constants, when its ground is a real one (IPERF 0 or 2) and they lie
// outside what a ground can be; else nothing.
std::optional<std::string> UnphysicalGround(const ANTCARD& gn, int line) {
  if (gn.I1 != 0 && gn.I1 != 2) return std::nullopt;
  if (!(gn.F1 >= kMinGroundPermittivity && gn.F1 <= kMaxGroundPermittivity))
    return FormatText("line %d: GN card with a relative permittivity of %g, outside %g..%g", line, gn.F1,
                      kMinGroundPermittivity, kMaxGroundPermittivity);
  if (!(gn.F2 >= 0.0 && gn.F2 <= kMaxGroundConductivity))
    return FormatText("line %d: GN card with a conductivity of %g S/m, outside 0..%g", line, gn.F2,
                      kMaxGroundConductivity);
  return std::nullopt;
}

// The segment counts and numbers a card holds. They are bounded as the ".vxq" reader
// bounds them, so the arithmetic on them cannot overflow.
std::vector<std::int32_t> SegmentFields(const ANTCARD& card) {
  switch (card.Kind) {
    case CardKind::GA:
    case CardKind::GW:
    case CardKind::GH:
      return {card.I2};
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

bool AddGroundMedium(ANTDEF& model) {
  if (model.Env.MediaMax < 0 || model.Env.MediaMax >= kGroundMediaCapacity) return false;
  model.Env.Media[model.Env.MediaMax] = GroundMedium{13.0, 0.005, 0.0, 0.0};
  ++model.Env.MediaMax;
  return true;
}

void ScaleCards(ANTDEF& model, double factor) {
  const int count = std::clamp<int>(model.ElementCount, 0, static_cast<int>(model.Elements.size()));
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
  // A new model rather than the given one reset: a reset keeps the ground type, the radial
  // screen, the other media, the material and the change flags, none of which a deck's
  // model may take from the model before it.
  ANTDEF scratch;
  ApplyStartupEnvironmentDefaults(scratch.Env);
  scratch.Reset();
  scratch.Origin = kOriginNecImport;
  scratch.ElementCount = 0;
  scratch.SourceCount = 0;
  scratch.LoadCount = 0;
  scratch.LineCount = 0;

  std::vector<SegmentReference> references;
  std::vector<std::string> notes = deck.notes;
  bool copiesTags = false;  // GM, GR or GX cards make tags no card names
  bool hasFrequency = false;
  for (std::size_t c = 0; c < deck.cards.size(); ++c) {
    const ANTCARD& card = deck.cards[c];
    const int line = c < deck.lineNumbers.size() ? deck.lineNumbers[c] : 0;
    auto full = [&](const char* list, int capacity) {
      return InvalidFormat(fileName, FormatText("line %d: more than %d %s", line, capacity, list), line);
    };
    auto addElement = [&](std::uint8_t flag, std::int32_t tag) {
      if (scratch.ElementCount >= kElementCapacity) return false;
      ANTCARD& element = scratch.Elements[scratch.ElementCount];
      element = card;
      element.Flag = flag;
      if (element.Kind == CardKind::GW) {
        element.I6 = element.I2 & 0xFFFE;
        if (element.I6 == 0) element.I6 = 2;
      }
      scratch.ElementTags[scratch.ElementCount] = tag;
      ++scratch.ElementCount;
      return true;
    };

    for (const std::int32_t value : SegmentFields(card)) {
      if (!WithinSegmentCapacity(value))
        return InvalidFormat(fileName,
                             FormatText("line %d: segment count or number %d outside -%d..%d", line, value,
                                        kWireSegmentCapacity, kWireSegmentCapacity),
                             line);
    }

    bool placed = true;
    switch (card.Kind) {
      case CardKind::GA:
      case CardKind::GW:
        placed = addElement(1, card.I1);
        break;
      case CardKind::GH:
        placed = addElement(card.Flag, card.I1);
        break;
      case CardKind::GM:
        placed = addElement(1, -1);
        if (placed) ++scratch.ImportedGmCount;
        copiesTags = true;
        break;
      case CardKind::GR:
        placed = addElement(card.Flag, -1);
        if (placed) ++scratch.ImportedGrCount;
        copiesTags = true;
        break;
      case CardKind::GX:
        placed = addElement(card.Flag, -1);
        if (placed) ++scratch.ImportedGxCount;
        copiesTags = true;
        break;
      case CardKind::SP:
        if (card.I2 < 0 || card.I2 > kLastPatchShape)
          return InvalidFormat(
              fileName, FormatText("line %d: SP patch shape %d outside 0..%d", line, card.I2, kLastPatchShape), line);
        placed = addElement(card.Flag, -1);
        break;
      case CardKind::GC:
      case CardKind::SM:
      case CardKind::SC:
        placed = addElement(card.Flag, -1);
        break;
      case CardKind::GS:
        ScaleCards(scratch, card.F1 == 0.0 ? 1.0 : card.F1);
        break;
      case CardKind::EK:
        scratch.Env.KernelFlag = card.I1;
        break;
      case CardKind::EX:
        if (scratch.SourceCount >= kSourceCapacity) return full("EX cards", kSourceCapacity);
        scratch.Sources[scratch.SourceCount++] = card;
        if (IsVoltageSource(card)) references.push_back({card.I2, card.I3, card.I3, false, line});
        break;
      case CardKind::FR:
        if (!(card.F1 > 0.0))
          return InvalidFormat(fileName, FormatText("line %d: FR card without a frequency above 0", line), line);
        scratch.DesignFrequency = card.F1;
        scratch.CalcFrequency = card.F1;
        hasFrequency = true;
        // The model holds one frequency; a sweep is not cut short without a word.
        if (card.I2 > 1)
          notes.push_back(FormatText("line %d: the deck asks for %d frequencies from %s MHz; the model takes the first",
                                     line, card.I2, ShortestNumberText(card.F1).c_str()));
        break;
      case CardKind::GD:
        if (!AddGroundMedium(scratch)) return full("ground media", kGroundMediaCapacity);
        break;
      case CardKind::GN:
        if (const std::optional<std::string> unphysical = UnphysicalGround(card, line))
          return InvalidFormat(fileName, *unphysical, line);
        SetGroundFromCard(scratch, card);
        break;
      case CardKind::LD:
        if (card.I1 < 0 || card.I1 > kLastNecLoadType)
          return InvalidFormat(fileName,
                               FormatText("line %d: LD type %d outside 0..%d", line, card.I1, kLastNecLoadType), line);
        if (scratch.LoadCount >= kLoadCapacity) return full("LD cards", kLoadCapacity);
        scratch.Loads[scratch.LoadCount++] = card;
        // A last segment left out (or below the first) loads the first alone.
        references.push_back({card.I2, card.I3, std::max(card.I3, card.I4), true, line});
        break;
      case CardKind::NT:
      case CardKind::TL:
        if (scratch.LineCount >= kLineCapacity) return full("TL and NT cards", kLineCapacity);
        scratch.Lines[scratch.LineCount++] = card;
        references.push_back({card.I1, card.I2, card.I2, false, line});
        references.push_back({card.I3, card.I4, card.I4, false, line});
        break;
      case CardKind::GE:
        break;  // the end of the geometry: the cards after it say the rest
      default:
        // Requests of output (patterns, near fields, prints) and run options the program
        // sets itself.
        notes.push_back(FormatText("line %d: the %.2s card is skipped; the program sets what it asks for itself", line,
                                   card.Mnemonic));
        break;
    }
    if (!placed) return full("geometry cards", kElementCapacity);
  }

  if (!scratch.HasWireLike()) return InvalidFormat(fileName, "the deck has no wire (no GW, GA or GH card)");

  if (!copiesTags) {
    const SegmentCounts counts = CountSegments(scratch);
    for (const SegmentReference& reference : references)
      if (ModelFileResult checked = CheckReference(reference, counts, fileName); !checked) return checked;
  }

  if (!hasFrequency) {
    scratch.DesignFrequency = kDefaultNecFrequency;
    scratch.CalcFrequency = kDefaultNecFrequency;
  }
  if (scratch.CalcFrequency == 0.0) scratch.CalcFrequency = scratch.DesignFrequency;
  scratch.Wavelength = kSpeedOfLight / scratch.CalcFrequency;

  // A final pure shift along Z of the whole structure is the antenna's added height.
  if (scratch.ElementCount > 0) {
    ANTCARD& last = scratch.Elements[scratch.ElementCount - 1];
    const bool pureZShift = last.Kind == CardKind::GM && last.I1 == 0 && last.I2 == 0 && last.F1 == 0.0 &&
                            last.F2 == 0.0 && last.F3 == 0.0 && last.F4 == 0.0 && last.F5 == 0.0 && last.F7 == 0.0;
    if (pureZShift) {
      scratch.Env.AntHeight += last.F6;
      last = ANTCARD{};
      --scratch.ElementCount;
      --scratch.ImportedGmCount;
    }
  }

  scratch.Origin = kOriginNecImport;
  model = scratch;
  comment += deck.comment;
  ModelFileResult result = ModelFileResult::Success();
  result.notes = std::move(notes);
  return result;
}

}  // namespace vorlix
