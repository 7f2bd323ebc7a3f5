#include <algorithm>
#include <span>

#include "model/records/antdef.h"
#include "model/wires/segmentation.h"
#include "nec2/geometry/c_geometry.h"

namespace vorlix {

int c_geometry::add_taper_wire(ANTDEF& model, int element_index) {
  int pieces = 0;
  if (model.SegmentTaperedWire(element_index, pieces) <= 0) return 0;
  pieces = std::clamp(pieces, 0, static_cast<int>(TaperPieces.size()));
  return add_taper_pieces(std::span<const ANTCARD>(TaperPieces.data(), pieces));
}

}  // namespace vorlix
