#pragma once
// The frequency a model is calculated at.
#include "model/records/antdef.h"

namespace vorlix {

// The model's calculation frequency (MHz), or its design frequency while the calculation
// frequency is 0. Every run, model check and drawing of the run's segments takes it from here.
double RunFrequency(const ANTDEF& model);

}  // namespace vorlix
