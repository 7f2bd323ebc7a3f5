#pragma once
// The results of every example model with both engines, and the 3-D grid and near field of
// the dipole, as text lines of exact values: one line per record, each number a hex float,
// so two runs agree line for line only when every bit agrees.
#include <memory>
#include <string>
#include <vector>

#include "model/records/antdef.h"
#include "model/wires/real_wires.h"

namespace vorlix::test {

// The example model as the window hands it to Start: read, wires in their calculation
// order, the real wires built, the lowest point and the ground contact set. Null when
// unreadable.
std::unique_ptr<ANTDEF> LoadExampleModel(const std::string& file, CRealWires& realWires);

// The example model files the reference covers, in the order of the lines.
const std::vector<std::string>& ReferenceExamples();

// The lines of one example with one engine ("mininec" or "nec2"): run outcome, source
// results, cuts and currents; for the dipole also its 3-D grid and near field. The engine
// object gets the thread setting (0: one thread per processor).
std::vector<std::string> ReferenceLines(const std::string& exampleFile, const std::string& engine,
                                        int threadSetting = 0);

}  // namespace vorlix::test
