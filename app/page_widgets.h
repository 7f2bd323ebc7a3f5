#pragma once
// Small builders the editing pages share: a named number edit with its tag and an arrow
// pair, and the limits an arrow step chosen by the caret is held to.
#include <algorithm>

#include "platform/gui/numeric_edit.h"
#include "platform/gui/up_down_pair.h"

namespace vorlix {

NumericEdit* MakePageEdit(QWidget* parent, const char* name, int tag, NumericEdit::Keys keys);
UpDownPair* MakePageArrows(QWidget* parent, const char* name);

// A caret step limited to at most 10 and at least the edit's smallest step.
inline double LimitedArrowStep(double step, double smallest) { return std::clamp(step, smallest, 10.0); }

}  // namespace vorlix
