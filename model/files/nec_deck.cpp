#include "model/files/nec_deck.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/core/number_text.h"

namespace vorlix {

namespace {

constexpr std::string_view kNumberCharacters = "0123456789eE+-.,";
constexpr int kGeometryIntegers = 2;
constexpr int kGeometryReals = 7;
constexpr int kControlIntegers = 4;
constexpr int kControlReals = 6;

bool IsGeometryKind(int kind) { return kind >= CardKind::GA && kind <= CardKind::SC; }

std::string_view WithoutLeadingBlanks(std::string_view line) {
  const std::size_t first = line.find_first_not_of(" \t");
  return first == std::string_view::npos ? std::string_view{} : line.substr(first);
}

char UpperCase(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The start of a line that is no card, for the message that refuses it.
std::string LineStart(std::string_view line) {
  constexpr std::size_t kShown = 12;
  const std::string_view text = WithoutLeadingBlanks(line);
  std::string shown(text.substr(0, kShown));
  if (text.size() > kShown) shown += "...";
  return shown;
}

// A field written as a word a number prints as when it is none ("nan", "inf", "-Infinity"):
// its letters would be read as separators, and the card would lose the value without a word.
std::optional<std::string> NotANumberWord(std::string_view line) {
  const std::string_view fields = line.size() > 2 ? line.substr(2) : std::string_view{};
  std::size_t at = 0;
  while (at < fields.size()) {
    const std::size_t begin = fields.find_first_not_of(" \t,", at);
    if (begin == std::string_view::npos) break;
    const std::size_t end = std::min(fields.find_first_of(" \t,", begin), fields.size());
    std::string word(fields.substr(begin, end - begin));
    for (char& c : word) c = UpperCase(c);
    const std::string_view bare = std::string_view(word).substr(word[0] == '+' || word[0] == '-' ? 1 : 0);
    if (bare == "NAN" || bare == "INF" || bare == "INFINITY") return std::string(fields.substr(begin, end - begin));
    at = end;
  }
  return std::nullopt;
}

// Integer fields take the integer part of the number; one outside the 32-bit range is refused.
std::optional<std::int32_t> TakeIntegerField(std::string& fields) {
  const std::optional<double> value = TakeNecField(fields);
  if (!value) return std::nullopt;
  const double whole = std::trunc(*value);
  if (whole < std::numeric_limits<std::int32_t>::min() || whole > std::numeric_limits<std::int32_t>::max())
    return std::nullopt;
  return static_cast<std::int32_t>(whole);
}

// Fills the record's integer fields I1.. and real fields F1.. from the card's fields (a
// NormalizeNecFields text); false when one is not a number.
bool ParseFields(std::string fields, int integers, int reals, ANTCARD& card) {
  std::int32_t* const integerFields[] = {&card.I1, &card.I2, &card.I3, &card.I4};
  double* const realFields[] = {&card.F1, &card.F2, &card.F3, &card.F4, &card.F5, &card.F6, &card.F7};
  for (int i = 0; i < integers; ++i) {
    const std::optional<std::int32_t> value = TakeIntegerField(fields);
    if (!value) return false;
    *integerFields[i] = *value;
  }
  for (int i = 0; i < reals; ++i) {
    const std::optional<double> value = TakeNecField(fields);
    if (!value) return false;
    *realFields[i] = *value;
  }
  return true;
}

// Geometry cards: I1, I2 and F1..F7; segment counts of wires, arcs and helices are odd.
bool ParseGeometryCard(const std::string& fields, ANTCARD& card) {
  if (!ParseFields(fields, kGeometryIntegers, kGeometryReals, card)) return false;
  const bool segmented = card.Kind == CardKind::GA || card.Kind == CardKind::GH || card.Kind == CardKind::GW;
  // A count below 0 stays as written, for the import to refuse.
  if (segmented && card.I2 >= 0 && card.I2 % 2 == 0 && card.I2 < std::numeric_limits<std::int32_t>::max()) card.I2 += 1;
  card.Flag = 0;
  return true;
}

// The segment count a wire, arc or helix card asks for, as its second field holds it.
std::optional<std::int32_t> SegmentsAsked(std::string fields, const ANTCARD& card) {
  if (card.Kind != CardKind::GA && card.Kind != CardKind::GH && card.Kind != CardKind::GW) return std::nullopt;
  if (!TakeNecField(fields)) return std::nullopt;
  const std::optional<double> asked = TakeNecField(fields);
  if (!asked || !(*asked >= 0.0 && *asked <= std::numeric_limits<std::int32_t>::max())) return std::nullopt;
  return static_cast<std::int32_t>(*asked);
}

// Control cards: I1..I4 and F1..F6.
bool ParseControlCard(const std::string& fields, ANTCARD& card) {
  if (!ParseFields(fields, kControlIntegers, kControlReals, card)) return false;
  card.Flag = 1;
  return true;
}

// The values a geometry card of this kind cannot do without: tag, segment count, ends and
// radius of a wire, arc or helix; the rotations and shift of a GM card (its last value,
// the first tag moved, may be left out: all are moved); the counts of GR and GX; the factor
// of GS; the taper of GC; the corners of the patch cards. A GW card whose GC card follows
// takes its radius from there. A missing value would silently read as 0.
int NeededGeometryValues(int kind, bool taperFollows) {
  switch (kind) {
    case CardKind::GW:
      return taperFollows ? 8 : 9;
    case CardKind::GH:
      return 9;
    case CardKind::GM:
    case CardKind::SP:
    case CardKind::SM:
      return 8;
    case CardKind::GA:
      return 6;
    case CardKind::GC:
    case CardKind::SC:
      return 5;
    case CardKind::GS:
      return 3;
    case CardKind::GR:
    case CardKind::GX:
      return 2;
    default:  // GE
      return 0;
  }
}

// Geometry cards cut off before their last needed value, and wires of radius 0 that are
// not tapered by the GC card right after them (they would be no conductor).
ModelFileResult CheckGeometryCards(const NecDeck& deck, const std::vector<int>& valueCounts,
                                   std::string_view fileName) {
  for (std::size_t c = 0; c < deck.cards.size(); ++c) {
    const ANTCARD& card = deck.cards[c];
    if (!IsGeometryKind(card.Kind)) continue;
    const int line = deck.lineNumbers[c];
    const bool taperFollows =
        card.Kind == CardKind::GW && c + 1 < deck.cards.size() && deck.cards[c + 1].Kind == CardKind::GC;
    const int needed = NeededGeometryValues(card.Kind, taperFollows);
    if (valueCounts[c] < needed)
      return InvalidFormat(
          fileName,
          FormatText("line %d: the %.2s card has %d of its %d values", line, card.Mnemonic, valueCounts[c], needed),
          line);
    if (card.Kind == CardKind::GW && card.F7 == 0.0 && !taperFollows)
      return InvalidFormat(fileName, FormatText("line %d: the GW card has radius 0 and no GC card follows", line),
                           line);
  }
  return ModelFileResult::Success();
}

}  // namespace

int NecCardIndex(std::string_view line) {
  const std::string_view card = WithoutLeadingBlanks(line);
  if (card.size() < 2) return -1;
  const char mnemonic[2] = {UpperCase(card[0]), UpperCase(card[1])};
  for (std::size_t i = 0; i < kNecCardNames.size(); ++i)
    if (kNecCardNames[i] == std::string_view(mnemonic, 2)) return static_cast<int>(i) + 1;
  return -1;
}

std::string NormalizeNecFields(std::string_view line) {
  std::string fields;
  fields.reserve(line.size() + 1);
  const std::string_view rest = line.size() > 2 ? line.substr(2) : std::string_view{};
  for (const char c : rest) {
    const bool separator = c == ',' || kNumberCharacters.find(c) == std::string_view::npos;
    if (separator) {
      if (!fields.empty() && fields.back() != ',') fields += ',';
    } else {
      fields += c;
    }
  }
  if (!fields.empty() && fields.back() != ',') fields += ',';
  return fields;
}

std::optional<double> TakeNecField(std::string& fields) {
  const std::size_t comma = fields.find(',');
  const std::string field = fields.substr(0, comma);
  fields.erase(0, comma == std::string::npos ? fields.size() : comma + 1);
  if (field.empty()) return 0.0;
  const std::optional<double> value = ParseDoubleText(field);
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return value;
}

ModelFileResult ParseNecDeck(const TextLines& lines, NecDeck& deck, std::string_view fileName) {
  NecDeck parsed;
  std::vector<int> valueCounts;  // parallel to the cards: the fields each card's line has
  for (std::size_t i = 0; i < lines.Count(); ++i) {
    const std::string_view line = WithoutLeadingBlanks(lines[i]);
    const int lineNumber = static_cast<int>(i) + 1;
    if (line.empty()) continue;
    const int kind = NecCardIndex(line);
    if (kind < 0)
      return InvalidFormat(
          fileName, FormatText("line %d: \"%s\" is no card the program knows", lineNumber, LineStart(line).c_str()),
          lineNumber);
    if (kind == CardKind::EN) break;  // what follows the deck's end is not part of it
    if (kind == CardKind::CM) {
      if (line.size() > 2) parsed.comment.append(line.substr(2)).append("\r\n");
      continue;
    }
    if (kind == CardKind::CE) continue;
    ANTCARD card;
    card.Mnemonic[0] = UpperCase(line[0]);
    card.Mnemonic[1] = UpperCase(line[1]);
    card.Kind = kind;
    if (const std::optional<std::string> word = NotANumberWord(line))
      return InvalidFormat(
          fileName,
          FormatText("line %d: \"%s\" in the %.2s card is not a number", lineNumber, word->c_str(), card.Mnemonic),
          lineNumber);
    const std::string fields = NormalizeNecFields(line);
    const bool parsedFields = IsGeometryKind(kind) ? ParseGeometryCard(fields, card) : ParseControlCard(fields, card);
    if (!parsedFields)
      return InvalidFormat(
          fileName,
          FormatText("line %d: a field of the %.2s card is not a number or out of range", lineNumber, card.Mnemonic),
          lineNumber);
    if (const std::optional<std::int32_t> asked = SegmentsAsked(fields, card); asked && *asked != card.I2) {
      parsed.notes.push_back(
          FormatText("line %d: the %.2s card's %d segments are taken as %d (a wire's segment "
                     "count is odd)",
                     lineNumber, card.Mnemonic, *asked, card.I2));
    }
    const std::optional<std::int32_t> asked = SegmentsAsked(fields, card);
    parsed.raisedBy.push_back(asked && *asked < card.I2 ? card.I2 - *asked : 0);
    parsed.cards.push_back(card);
    parsed.lineNumbers.push_back(lineNumber);
    valueCounts.push_back(static_cast<int>(std::count(fields.begin(), fields.end(), ',')));
  }
  if (ModelFileResult checked = CheckGeometryCards(parsed, valueCounts, fileName); !checked) return checked;
  deck = std::move(parsed);
  return ModelFileResult::Success();
}

ModelFileResult ReadNecFile(const std::string& path, NecDeck& deck) {
  TextLines lines;
  if (const FileResult loaded = lines.LoadFromFile(path); !loaded) return CannotLoad(path, loaded.message);
  if (lines.Empty()) return InvalidFormat(path, "the file has no lines");
  return ParseNecDeck(lines, deck, path);
}

}  // namespace vorlix
