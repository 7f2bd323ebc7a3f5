#pragma once
// Field helpers of the ".pzl" text format: lines of fields separated by commas or tabs,
// numbers possibly preceded by labels, and wire positions such as "w3c", "w2b+1", "w4e".
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/records/antcard.h"
#include "model/records/antdef.h"

namespace vorlix {

// Cuts the next field off the line, without the blanks around it. Tabs count as commas and
// runs of separators as one; the field of an empty line is empty. The field is taken as
// typed: "zz7" stays "zz7", which is no number, so a reader never takes a number the text
// does not hold.
std::string NextField(std::string& line);

// A field as a finite number; nothing for an empty field or text that is no number.
std::optional<double> FieldNumber(std::string_view field);
// A field as an integer: digits, or a number with no fraction, within 32 bits.
std::optional<std::int32_t> FieldInteger(std::string_view field);

// A wire position: "w", the wire number, one letter (c centre, b begin, e end) and an
// optional signed offset in segments from that point. Tag 0 when the number is missing,
// kind 0 when the letter is.
struct PzlPosition {
  std::int32_t tag = 0;
  std::int32_t kind = 0;  // PositionKind, 0 none
  std::int32_t offset = 0;
};
// Nothing when the wire number or the offset has more digits than an integer holds.
std::optional<PzlPosition> ParsePosition(std::string_view text);

// 0 for |x| < 1e-6 (rounding dust in coordinates), else x.
double ZeroIfTiny(double x);

// The segmentation settings as both model readers take them: DM1 from 100, DM2 from 40,
// EC from 2 up to the segments all calculation wires hold, SC above 1 up to 3. A value
// that is missing or outside takes the text format's default for it (100, 40, 2, 2.0).
void SetSegmentationSettings(ANTDEF& model, std::optional<std::int32_t> dm1, std::optional<std::int32_t> dm2,
                             std::optional<std::int32_t> ec, std::optional<double> sc);

}  // namespace vorlix
