/*
 * Splits a model text line into fields, reads them as numbers, whole numbers or wire positions,
 * and bounds the segmentation settings. A reader calls NextField again and again on one line,
 * which shortens it each time, and hands each field to FieldNumber, FieldInteger or ParsePosition.
 * A missing or unreadable value comes back as an empty field or an empty optional.
 */
#include "model/files/pzl_fields.h"

#include <cctype>
#include <cmath>
#include <limits>

#include "platform/core/number_text.h"

namespace vorlix {

namespace {

// Nine digits reach at most 999999999, below the 32-bit limit of 2147483647, so the multiply-add
// in TakeDigits cannot overflow.
constexpr int kMaxDigits = 9;  // fits in 32 bits

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Collects digits from position i on; nothing when there are too many.
std::optional<std::int32_t> TakeDigits(std::string_view text, std::size_t& i) {
  // With no digit at all, the result is 0 and i is unchanged; this is how a missing wire number
  // becomes tag 0.
  std::int32_t value = 0;
  int digits = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i) {
    if (++digits > kMaxDigits) return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

}  // namespace

std::string NextField(std::string& line) {
  // The search restarts where it erased, so ",,," shrinks to "," before the field is cut.
  for (char& c : line)
    if (c == '\t') c = ',';
  for (std::size_t at = line.find(",,"); at != std::string::npos; at = line.find(",,", at)) line.erase(at, 1);
  if (line.empty()) return {};
  std::string field;
  const std::size_t comma = line.find(',');
  if (comma == std::string::npos) {
    field = std::move(line);
    line.clear();
  } else {
    field = line.substr(0, comma);
    line.erase(0, comma + 1);
  }
  const std::size_t first = field.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return field.substr(first, field.find_last_not_of(' ') - first + 1);
}

std::optional<double> FieldNumber(std::string_view field) {
  const std::optional<double> value = ParseDoubleText(field);
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return value;
}

std::optional<std::int32_t> FieldInteger(std::string_view field) {
  // Integer text is tried first. Otherwise a whole number such as "3.0" gives 3, while "3.5" or a
  // value beyond 32 bits gives nothing.
  if (const std::optional<long long> whole = ParseIntegerText(field)) {
    if (*whole < std::numeric_limits<std::int32_t>::min() || *whole > std::numeric_limits<std::int32_t>::max())
      return std::nullopt;
    return static_cast<std::int32_t>(*whole);
  }
  const std::optional<double> value = FieldNumber(field);
  if (!value || std::trunc(*value) != *value || *value < std::numeric_limits<std::int32_t>::min() ||
      *value > std::numeric_limits<std::int32_t>::max())
    return std::nullopt;
  return static_cast<std::int32_t>(*value);
}

std::optional<PzlPosition> ParsePosition(std::string_view text) {
  PzlPosition position;
  // The first character is skipped whatever it is, and an unknown letter below is still consumed
  // with kind 0.
  std::size_t i = text.empty() ? 0 : 1;  // the "w"
  const std::optional<std::int32_t> tag = TakeDigits(text, i);
  if (!tag) return std::nullopt;
  position.tag = *tag;
  if (i < text.size() && std::isalpha(static_cast<unsigned char>(text[i]))) {
    switch (std::tolower(static_cast<unsigned char>(text[i]))) {
      case 'c':
        position.kind = PositionKind::Centre;
        break;
      case 'b':
        position.kind = PositionKind::Begin;
        break;
      case 'e':
        position.kind = PositionKind::End;
        break;
      default:
        break;
    }
    ++i;
  }
  if (i < text.size()) {
    bool negative = false;
    // Any non-digit here counts as the sign and only '-' negates: "w2b+1" gives tag 2, Begin,
    // offset 1, and "w3e-2" gives offset -2.
    if (!IsDigit(text[i])) {
      negative = text[i] == '-';
      ++i;
    }
    const std::optional<std::int32_t> offset = TakeDigits(text, i);
    if (!offset) return std::nullopt;
    position.offset = negative ? -*offset : *offset;
  }
  return position;
}

double ZeroIfTiny(double x) { return std::fabs(x) < 1e-6 ? 0.0 : x; }

void SetSegmentationSettings(ANTDEF& model, std::optional<std::int32_t> dm1, std::optional<std::int32_t> dm2,
                             std::optional<std::int32_t> ec, std::optional<double> sc) {
  // Each setting falls back on its own: a dm1 of 99 gives 100, an sc of 1.0 gives 2.0, and an sc
  // of 3.0 is kept.
  model.DM1 = dm1 && *dm1 > 99 ? *dm1 : 100;
  model.DM2 = dm2 && *dm2 > 39 ? *dm2 : 40;
  model.SC = sc && *sc > 1.0 && *sc <= 3.0 ? *sc : 2.0;
  // More end segments than all calculation wires hold could never be calculated.
  model.EC = ec && *ec > 1 && *ec <= kCalcSegmentCapacity ? *ec : 2;
}

}  // namespace vorlix
