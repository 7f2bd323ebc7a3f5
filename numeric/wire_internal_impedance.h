#pragma once
// The internal impedance per unit length of a solid round wire of finite conductivity (the
// skin effect), which both engines add along a lossy wire.
#include <complex>

namespace vorlix {

// The impedance in ohms per wavelength of a wire whose conductivity times the wavelength is
// sigma_lambda (S) and whose radius is radius_lambda wavelengths; both must be positive and
// finite.
std::complex<double> RoundWireInternalImpedance(double sigma_lambda, double radius_lambda);

}  // namespace vorlix
