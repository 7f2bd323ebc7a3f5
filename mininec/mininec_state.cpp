/*
 * Derives the run-frequency constants, each scaled from the wavelength.
 */
#include "mininec/mininec_state.h"

namespace vorlix {

void MininecState::SetFrequency(float f) {
  Frequency = f;
  // For example, 14.15 MHz gives 299.8 / 14.15, about 21.19 m.
  Wavelength = 299.8f / f;
  S0 = 0.001f * Wavelength;
  M = 4.77783352f * Wavelength;
  SRM = 0.0001f * Wavelength;
  k = kMininecTwoPi / Wavelength;
  kSquaredHalf = k * k * 0.5f;
}

}  // namespace vorlix
