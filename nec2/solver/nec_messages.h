#pragma once
// The NEC-2 message table and the lines the driver writes for a failure. The writer that
// filled the error record decides which texts are used (each writer's record is shown in
// engine_error_lines), so every placeholder gets its value and no line is empty.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "nec2/geometry/engine_error.h"

namespace vorlix {

inline constexpr int kEngineErrorTextCount = 37;

// The engine's 37 message texts, typos kept; entry 28 is one text with three placeholders.
extern const std::array<std::string_view, kEngineErrorTextCount> engine_error_texts;

namespace nec_text {
inline constexpr int interrupted = 36;  // "CALCULATION IS INTERRUPTED"
}  // namespace nec_text

// The step of the driver that received the failure.
enum class nec_failure_step { geometry, source, load, two_port, run };

// The memo lines for a failure reported through record at the given step. load_index is
// the 0-based position of the refused load or two-port record; load_tag its tag. A run
// failure with cancelled set is the one line "CALCULATION IS INTERRUPTED".
std::vector<std::string> engine_error_lines(const EngineErrorRecord& record, nec_failure_step step,
                                            bool cancelled = false, int load_index = 0, int load_tag = 0);

// A text with its %d placeholders filled in order (missing values read as none: the
// caller passes as many as the text holds).
std::string format_engine_text(std::string_view text, std::initializer_list<int> values);

}  // namespace vorlix
