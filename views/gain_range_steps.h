#pragma once
// The steps of the gain-range arrows of the 2-D far-field window. The linear range is
// relative power and moves in steps of 0.1 inside 0 to 1; the dB range moves its top or
// bottom by 1 dB while the span is at most 10 dB and otherwise snaps to multiples of 5 dB,
// keeps a span of at least 1 dB and stays within -100 to 100 dB.
namespace vorlix {

enum class RangeEnd { Top, Bottom };

struct GainRange {
  double Lo = 0.0;
  double Hi = 0.0;
};

// Each step changes the range in place and returns true when the picture must be drawn
// again; a refused step returns false (the linear bottom may still be pulled below the top).
bool StepLinearRange(GainRange& range, RangeEnd end, bool up);
bool StepDbRange(GainRange& range, RangeEnd end, bool up);

}  // namespace vorlix
