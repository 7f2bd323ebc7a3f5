#include "model/records/excitation.h"

#include "platform/core/number_text.h"

namespace vorlix {

std::string UncalculatedExcitationText(int number, const ANTCARD& source) {
  const bool wave = source.I1 >= ExcitationType::LinearWave && source.I1 <= ExcitationType::LeftWave;
  const char* what = wave                                          ? "a plane wave"
                     : source.I1 == ExcitationType::CurrentElement ? "a current element"
                                                                   : "an excitation";
  return FormatText(
      "Source %d is %s (EX type %d), which this program does not calculate: it calculates voltage sources "
      "(EX types 0 and 5) only.",
      number, what, source.I1);
}

}  // namespace vorlix
