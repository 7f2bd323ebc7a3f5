#include "model/files/nec_deck_import.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "platform/core/number_text.h"

namespace vorlix {

namespace {

constexpr double kDefaultNecFrequency = 300.0;  // MHz, for a deck without FR card
constexpr std::int32_t kLastNecLoadType = LoadType::Conductivity;

// What the import checks once all cards are placed: the tags cards refer to.
struct TagReference {
  std::int32_t tag;
  int line;
};

bool IsVoltageSource(const ANTCARD& ex) { return ex.I1 == 0 || ex.I1 == 5; }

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
    double* const f[] = {&card.F1, &card.F2, &card.F3, &card.F4, &card.F5, &card.F6};
    auto scale = [&f, factor](int first, int last) {
      for (int i = first; i <= last; ++i) *f[i - 1] *= factor;
    };
    switch (card.Kind) {
      case CardKind::GW:
      case CardKind::GH:
      case CardKind::SP:
      case CardKind::SM:
        scale(1, 6);
        break;
      case CardKind::GA:
        scale(1, 1);
        break;
      case CardKind::GM:
        scale(4, 6);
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
  ANTDEF scratch = model;
  scratch.Reset();
  scratch.Origin = kOriginNecImport;
  scratch.ElementCount = 0;
  scratch.SourceCount = 0;
  scratch.LoadCount = 0;
  scratch.LineCount = 0;

  std::vector<TagReference> references;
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
      case CardKind::GC:
      case CardKind::SP:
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
        if (IsVoltageSource(card)) references.push_back({card.I2, line});
        break;
      case CardKind::FR:
        if (!(card.F1 > 0.0))
          return InvalidFormat(fileName, FormatText("line %d: FR card without a frequency above 0", line), line);
        scratch.DesignFrequency = card.F1;
        scratch.CalcFrequency = card.F1;
        hasFrequency = true;
        break;
      case CardKind::GD:
        if (!AddGroundMedium(scratch)) return full("ground media", kGroundMediaCapacity);
        break;
      case CardKind::GN:
        SetGroundFromCard(scratch, card);
        break;
      case CardKind::LD:
        if (card.I1 < 0 || card.I1 > kLastNecLoadType)
          return InvalidFormat(fileName,
                               FormatText("line %d: LD type %d outside 0..%d", line, card.I1, kLastNecLoadType), line);
        if (scratch.LoadCount >= kLoadCapacity) return full("LD cards", kLoadCapacity);
        scratch.Loads[scratch.LoadCount++] = card;
        references.push_back({card.I2, line});
        break;
      case CardKind::NT:
      case CardKind::TL:
        if (scratch.LineCount >= kLineCapacity) return full("TL and NT cards", kLineCapacity);
        scratch.Lines[scratch.LineCount++] = card;
        references.push_back({card.I1, line});
        references.push_back({card.I3, line});
        break;
      default:
        break;
    }
    if (!placed) return full("geometry cards", kElementCapacity);
  }

  if (!copiesTags) {
    std::set<std::int32_t> tags;
    for (int e = 0; e < scratch.ElementCount; ++e)
      if (scratch.ElementTags[e] > 0) tags.insert(scratch.ElementTags[e]);
    for (const TagReference& reference : references) {
      // Tag 0 numbers the segments of the whole structure.
      if (reference.tag == 0 || tags.contains(reference.tag)) continue;
      return InvalidFormat(fileName, FormatText("line %d: no wire has the tag %d", reference.line, reference.tag),
                           reference.line);
    }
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
  return ModelFileResult::Success();
}

}  // namespace vorlix
