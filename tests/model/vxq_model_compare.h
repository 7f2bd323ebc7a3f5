/*
 * Turns a model into one string, so tests can compare models with a single equality check and read
 * where they differ. CardText prints one record per line, with each double at 17 significant
 * digits so that distinct values never print alike. ModelFingerprint starts from the name, the
 * counts and the scalars. It then appends the records up to each count, each load's whole table,
 * each taper set's steps, the environment and its ground media.
 */
#pragma once
// Test support shared by the model-file tests: a model's stored state as one text, so
// "the model is unchanged" is one comparison whose difference can be read.
#include <string>

#include "model/records/antdef.h"
#include "platform/core/number_text.h"

namespace vorlix::model_test {

// A zero mnemonic character prints as an underscore, so a cleared mnemonic still shows as two
// visible characters.
inline std::string CardText(const ANTCARD& c) {
  return FormatText("[%c%c k%d %d %d %d %d %d %d | %.17g %.17g %.17g %.17g %.17g %.17g %.17g x%.17g f%d]\n",
                    c.Mnemonic[0] ? c.Mnemonic[0] : '_', c.Mnemonic[1] ? c.Mnemonic[1] : '_', c.Kind, c.I1, c.I2, c.I3,
                    c.I4, c.I5, c.I6, c.F1, c.F2, c.F3, c.F4, c.F5, c.F6, c.F7, c.Extra, c.Flag);
}

// Records, tables, environment and scalars of the model (records beyond the counts are
// left out: readers may keep whatever they held there).
inline std::string ModelFingerprint(const ANTDEF& model) {
  std::string text(model.NameText());
  text += FormatText(
      "\ncounts %d %d %d %d %d %d freq %.17g %.17g %.17g seg %d %d %d %.17g stack %d %d %d %.17g %.17g\n"
      "origin %d modified %d gm %d gr %d gx %d flags %d %d\n",
      model.ElementCount, model.SourceCount, model.LoadCount, model.LineCount, model.SecondTwoPortCount,
      model.TaperSetCount, model.DesignFrequency, model.CalcFrequency, model.Wavelength, model.DM1, model.DM2, model.EC,
      model.SC, model.StackMode, model.HorizontalStackCount, model.VerticalStackCount, model.HorizontalStackSpacing,
      model.VerticalStackSpacing, model.Origin, model.Modified, model.ImportedGmCount, model.ImportedGrCount,
      model.ImportedGxCount, model.SourcesFlag, model.LoadsFlag);
  // ElementTags is indexed like Elements, so each tag is printed beside the card at the same
  // index.
  for (int e = 0; e < model.ElementCount; ++e)
    text += FormatText("tag %d ", model.ElementTags[e]) + CardText(model.Elements[e]);
  for (int s = 0; s < model.SourceCount; ++s) text += CardText(model.Sources[s]);
  for (int l = 0; l < model.LoadCount; ++l) {
    text += CardText(model.Loads[l]);
    const LoadValueTable& table = model.LoadTables[l];
    // Head goes in as raw bytes of its full size, zero bytes included, because the string is built
    // with an explicit length.
    text += "table " + std::string(reinterpret_cast<const char*>(table.Head), sizeof table.Head);
    // Every row up to the capacity is printed, not just the rows in use, so leftover rows in a
    // load table still count as a difference.
    for (int row = 0; row < kLoadTableRowCapacity; ++row)
      text += FormatText(" %.17g/%.17g", table.FirstColumn[row], table.SecondColumn[row]);
    text += "\n";
  }
  for (int t = 0; t < model.LineCount; ++t) text += CardText(model.Lines[t]);
  for (int t = 0; t < model.SecondTwoPortCount; ++t) text += CardText(model.SecondTwoPorts[t]);
  for (int t = 0; t < model.TaperSetCount; ++t) {
    const TAPERSET& set = model.TaperSets[t];
    text += FormatText("taper %d %.17g", set.Mode, set.Id);
    for (int k = 0; k < kTaperStepCount; ++k) text += FormatText(" %.17g/%.17g", set.Lengths[k], set.Radii[k]);
    text += "\n";
  }
  const ENVDEF& env = model.Env;
  text += FormatText("env %d %.17g %d %d %d %.17g %d %.9g %.9g %d %d %d\n", env.GroundType, env.AntHeight, env.MediaMax,
                     env.MediaType, env.RadialCount, env.RadialRadius, env.FrontBackRanges, env.Z0R, env.Z0jX,
                     env.Material, env.KernelFlag, env.Reserved);
  // Every medium in Env.Media is printed, whatever MediaMax or MediaType hold.
  for (const GroundMedium& medium : env.Media)
    text += FormatText(" %.17g %.17g %.17g %.17g", medium.Dieleciric, medium.Conductivity, medium.Coord, medium.Height);
  return text;
}

}  // namespace vorlix::model_test
