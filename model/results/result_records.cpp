/*
 * Fills the run records. WriteCurrentRow and RecordCurrentMagnitude store MININEC results in
 * CResult, and ResetCurrentStore empties the current slots before they are filled again.
 * SetRunData copies a run's engine, frequency and environment into a CalcSummary.
 */
#include "model/results/result_records.h"

#include <algorithm>
#include <cmath>

namespace vorlix {

void CResult::WriteCurrentRow(const CResultRow& row) {
  if (RowCount >= 0 && RowCount < kResultRowCapacity) Rows[RowCount] = row;
}

void ClearResultExtras(CResult& results) {
  results.ExtraBefore = 0;
  results.ExtraBlock.fill(0);
  results.ExtraAfter = 0;
}

void ResetCurrentStore(CResult& results) {
  results.Magnitudes.fill(0.0f);
  results.SignBits.fill(0);
  results.MaxRe = 0.0;
  results.MaxIm = 0.0;
}

void RecordCurrentMagnitude(CResult& results, const ANTDEF& model, int calcWireIndex, double re, double im,
                            double magnitude) {
  // Bounding by both the declared count and the vector size keeps CalcWires[calcWireIndex] in
  // range.
  const int wires = std::min<int>(model.CalcWireCount, static_cast<int>(model.CalcWires.size()));
  if (calcWireIndex < 0 || calcWireIndex >= wires) return;
  const int firstPulse = model.CalcWires[calcWireIndex].FirstPulse;
  if (firstPulse <= 0 || firstPulse > kCurrentStoreCapacity) return;
  const int slot = firstPulse - 1;
  // A nonzero magnitude marks a filled slot, so the first value wins until ResetCurrentStore
  // zeroes the magnitudes. A stored magnitude of 0 leaves the slot open.
  if (results.Magnitudes[slot] != 0.0f) return;

  std::uint8_t sign = 0;
  if (re < 0.0) sign |= kRealPartNegative;
  if (im < 0.0) sign |= kImaginaryPartNegative;
  // Example: re = -0.2 and im = 0.1 set only kRealPartNegative. The bits are ORed in and never
  // cleared here.
  results.SignBits[slot] |= sign;
  results.MaxRe = std::max(results.MaxRe, std::fabs(re));
  results.MaxIm = std::max(results.MaxIm, std::fabs(im));
  results.LastPulse = slot;
  results.Magnitudes[slot] = static_cast<float>(magnitude);
}

void SetRunData(CalcSummary& summary, EngineKind engine, double frequency, int sourceCount, const ENVDEF& env) {
  summary.Engine = engine;
  summary.Frequency = frequency;
  summary.SourceCount = sourceCount;
  summary.FrontBackRanges = env.FrontBackRanges;
  summary.GroundType = env.GroundType;
  // A slot beyond the media in use holds whatever the file or the settings left there.
  summary.HasGroundMedium = env.MediaMax >= 1;
  // Only the first medium is reported; without one, both values are 0.
  summary.Dielectric = summary.HasGroundMedium ? static_cast<float>(env.Media[0].Dieleciric) : 0.0f;
  summary.Conductivity = summary.HasGroundMedium ? static_cast<float>(env.Media[0].Conductivity) : 0.0f;
  summary.Z0R = env.Z0R;
  summary.Z0jX = env.Z0jX;
}

}  // namespace vorlix
