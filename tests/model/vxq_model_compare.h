#pragma once
// Test support shared by the model-file tests: a model's stored state as one value, so
// "the model is unchanged" is one comparison.
#include <string>

#include "model/antdef.h"
#include "platform/core/number_text.h"

namespace vorlix::testing {

template <typename T>
void AppendBytes(std::string& text, const T& value) {
  text.append(reinterpret_cast<const char*>(&value), sizeof(T));
}

// Records, tables, environment and scalars of the model (records beyond the counts are
// left out: readers may keep whatever they held).
inline std::string ModelFingerprint(const ANTDEF& model) {
  std::string text(model.NameText());
  text += FormatText(
      "|counts %d %d %d %d %d %d|freq %.17g %.17g %.17g|seg %d %d %d %.17g|stack %d %d %d %.17g %.17g"
      "|origin %d modified %d recalc %d gm %d gr %d gx %d flags %d %d|",
      model.ElementCount, model.SourceCount, model.LoadCount, model.LineCount, model.SecondTwoPortCount,
      model.TaperSetCount, model.DesignFrequency, model.CalcFrequency, model.Wavelength, model.DM1, model.DM2,
      model.EC, model.SC, model.StackMode, model.HorizontalStackCount, model.VerticalStackCount,
      model.HorizontalStackSpacing, model.VerticalStackSpacing, model.Origin, model.Modified, model.Recalculate,
      model.ImportedGmCount, model.ImportedGrCount, model.ImportedGxCount, model.SourcesFlag, model.LoadsFlag);
  for (int e = 0; e < model.ElementCount; ++e) {
    AppendBytes(text, model.Elements[e]);
    AppendBytes(text, model.ElementTags[e]);
  }
  for (int s = 0; s < model.SourceCount; ++s) AppendBytes(text, model.Sources[s]);
  for (int l = 0; l < model.LoadCount; ++l) {
    AppendBytes(text, model.Loads[l]);
    AppendBytes(text, model.LoadTables[l]);
  }
  for (int t = 0; t < model.LineCount; ++t) AppendBytes(text, model.Lines[t]);
  for (int t = 0; t < model.SecondTwoPortCount; ++t) AppendBytes(text, model.SecondTwoPorts[t]);
  for (int t = 0; t < model.TaperSetCount; ++t) {
    const TAPERSET& set = model.TaperSets[t];
    text += FormatText("|taper %d %.17g", set.Mode, set.Id);
    for (int k = 0; k < kTaperStepCount; ++k) text += FormatText(" %.17g/%.17g", set.Lengths[k], set.Radii[k]);
  }
  AppendBytes(text, model.Env);
  return text;
}

}  // namespace vorlix::testing
