/*
 * Builds the texts that explain why a run refuses its sources: a source of a type no engine
 * calculates, or ticked voltage sources that all have 0 V.
 */
#include "model/records/excitation.h"

#include "platform/core/number_text.h"

namespace vorlix {

std::string UncalculatedExcitationText(int number, const ANTCARD& source) {
  // Types 1 to 3 are the plane waves and type 4 the current element; any other type gets the
  // general word.
  const bool wave = source.I1 >= ExcitationType::LinearWave && source.I1 <= ExcitationType::LeftWave;
  const char* what = wave                                          ? "a plane wave"
                     : source.I1 == ExcitationType::CurrentElement ? "a current element"
                                                                   : "an excitation";
  return FormatText(
      "Source %d is %s (EX type %d), which this program does not calculate: it calculates voltage sources "
      "(EX types 0 and 5) only.",
      number, what, source.I1);
}

std::string NoSourceVoltageText(std::span<const ANTCARD> sources) {
  int ticked = 0, first = 0;
  for (std::size_t i = 0; i < sources.size(); ++i) {
    const ANTCARD& source = sources[i];
    if (source.Flag == 0 || !IsVoltageSource(source)) continue;
    // One ticked voltage source with a non-zero F1 or F2 feeds the antenna, so there is no text,
    // whatever the other sources hold.
    if (source.F1 != 0.0 || source.F2 != 0.0) return {};
    // Keeps the 1-based list number of the first ticked source for the single-source text.
    if (ticked++ == 0) first = static_cast<int>(i) + 1;
  }
  if (ticked == 0) return {};
  if (ticked == 1)
    return FormatText(
        "Source %d has a voltage of 0 V: the antenna takes no power, so there is nothing to calculate; give the "
        "source a voltage.",
        first);
  return "Every ticked source has a voltage of 0 V: the antenna takes no power, so there is nothing to calculate; "
         "give a source a voltage.";
}

}  // namespace vorlix
