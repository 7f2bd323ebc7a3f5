#include <algorithm>
#include <array>
#include <span>

#include "model/records/antdef.h"
#include "model/wires/segmentation.h"
#include "nec2/geometry/c_geometry.h"

namespace vorlix {

int c_geometry::add_taper_wire(const ANTDEF& model, int element_index) {
  std::array<ANTCARD, kTaperPieceCapacity> split;
  int pieces = 0;
  if (model.SplitTaperedWire(element_index, split, pieces) <= 0) return 0;
  pieces = std::clamp(pieces, 0, static_cast<int>(split.size()));
  return add_taper_pieces(std::span<const ANTCARD>(split.data(), static_cast<std::size_t>(pieces)));
}

}  // namespace vorlix
