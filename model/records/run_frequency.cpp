/*
 * Picks the frequency a run uses and turns away frequencies outside the engines' range.
 */
#include "model/records/run_frequency.h"

#include "platform/core/number_text.h"

namespace vorlix {

double RunFrequency(const ANTDEF& model) {
  return model.CalcFrequency == 0.0 ? model.DesignFrequency : model.CalcFrequency;
}

std::string RunFrequencyFault(double frequencyMHz) {
  // NaN fails both comparisons, so it also gets the text.
  if (frequencyMHz >= kLowestRunFrequency && frequencyMHz <= kHighestRunFrequency) return {};
  return FormatText("The frequency %g MHz is outside %g..%g MHz, where the engines calculate.", frequencyMHz,
                    kLowestRunFrequency, kHighestRunFrequency);
}

}  // namespace vorlix
