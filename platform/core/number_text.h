#pragma once
// Numbers as text in the C locale, whatever the user's locale: files and settings
// always use "." as the decimal point.
#include <optional>
#include <string>
#include <string_view>

namespace vorlix {

// printf-style formatting into a std::string (the process runs with LC_NUMERIC "C").
std::string FormatText(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The shortest text that reads back as the same double ("0.0008", "13", "1.724").
std::string ShortestNumberText(double value);
// The same for a value kept as a float: the digits the float holds ("75.3" of 75.3f, whose
// double reads 75.30000305175781).
std::string ShortestFloatText(float value);

// Strict readers: the whole text (leading and trailing blanks allowed) must be a number.
std::optional<double> ParseDoubleText(std::string_view text);
std::optional<long long> ParseIntegerText(std::string_view text);

}  // namespace vorlix
