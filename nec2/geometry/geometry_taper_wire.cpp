/*
 * Splits a tapered wire into straight pieces through the model and appends them as segments. When
 * the model finds no piece set, it fails with the taper-record error and returns -1.
 */
#include <algorithm>
#include <array>
#include <span>

#include "model/records/antdef.h"
#include "model/wires/segmentation.h"
#include "nec2/geometry/c_geometry.h"
#include "nec2/geometry/geometry_error.h"

namespace vorlix {

int c_geometry::add_taper_wire(const ANTDEF& model, const ANTCARD& wire) {
  std::array<ANTCARD, kTaperPieceCapacity> split;
  int pieces = 0;
  // A wire whose set is missing would be drawn and not calculated.
  if (model.SplitTaperedWire(wire, split, pieces) <= 0)
    return geometry_fail(engine_error, geometry_code::card_error, geometry_code::no_taper_record, engine_error_none,
                         -1);
  // Holds the piece count to the buffer's capacity, so the span never reads past the split array.
  pieces = std::clamp(pieces, 0, static_cast<int>(split.size()));
  return add_taper_pieces(std::span<const ANTCARD>(split.data(), static_cast<std::size_t>(pieces)));
}

}  // namespace vorlix
