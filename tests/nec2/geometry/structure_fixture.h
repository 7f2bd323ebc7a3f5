#pragma once
// Models made of element records for the structure tests, and a context to build them in.
#include <array>
#include <cstdint>
#include <memory>

#include "model/records/antdef.h"
#include "model/wires/real_wires.h"
#include "nec2/geometry/engine_error.h"
#include "nec2/geometry/nec_context.h"
#include "platform/core/text_lines.h"

namespace vorlix::structure_test {

inline ANTCARD card(std::int32_t kind, int i1, int i2, std::array<double, 7> f = {}) {
  ANTCARD c;
  c.Kind = kind;
  c.I1 = i1;
  c.I2 = i2;
  c.F1 = f[0], c.F2 = f[1], c.F3 = f[2], c.F4 = f[3], c.F5 = f[4], c.F6 = f[5], c.F7 = f[6];
  c.Flag = 1;
  return c;
}

// A straight wire record from (x1, y1, z1) to (x2, y2, z2).
inline ANTCARD wire(int tag, int segments, double x1, double y1, double z1, double x2, double y2, double z2,
                    double radius = 0.001) {
  return card(CardKind::GW, tag, segments, {x1, y1, z1, x2, y2, z2, radius});
}

// A model of the given records, its real wires and a context to build it in.
struct structure {
  std::unique_ptr<ANTDEF> model = std::make_unique<ANTDEF>();
  std::unique_ptr<CRealWires> wires = std::make_unique<CRealWires>();
  std::unique_ptr<nec_context> context = std::make_unique<nec_context>();

  structure& add(const ANTCARD& record) {
    model->Elements[model->ElementCount++] = record;
    return *this;
  }
  // Expands the records into real wires, as every rebuild of the model does, and builds the
  // structure from both.
  int build() {
    context->engine_error = {};
    TextLines summary;
    BuildRealWires(*wires, *model, summary);
    return context->geometry.build_from_model(*context, *model, *wires);
  }
  c_geometry& geometry() { return context->geometry; }
  // The context's error record as a tuple-like array for compact comparisons: group, code,
  // parameter.
  std::array<int, 3> error_triple() const {
    const EngineErrorRecord& e = context->engine_error;
    return {e.group, e.code, e.parameter};
  }
};

}  // namespace vorlix::structure_test
