#include "model/records/run_frequency.h"

namespace vorlix {

double RunFrequency(const ANTDEF& model) {
  return model.CalcFrequency == 0.0 ? model.DesignFrequency : model.CalcFrequency;
}

}  // namespace vorlix
