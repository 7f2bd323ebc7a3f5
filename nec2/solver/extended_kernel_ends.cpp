#include "nec2/solver/extended_kernel_ends.h"

#include <cmath>
#include <cstdlib>

namespace vorlix {

int extended_kernel_end_kind(const c_geometry& g, int segment, bool end1) {
  const int i = segment - 1;
  const int link = end1 ? g.end1_link[i] : g.end2_link[i];
  if (link == 0) return 1;
  if (link == segment) return g.seg_dir_x[i] * g.seg_dir_x[i] + g.seg_dir_y[i] * g.seg_dir_y[i] <= 1e-8 ? 0 : 2;
  const int p = std::abs(link);
  // An end on a patch (patch_link_base + p) is no segment to continue into.
  if (p > g.segment_count) return 2;
  const int q = p - 1;
  // The join must be mutual: p names this segment at the matching end.
  const bool confirmed = link > 0 ? (end1 ? g.end2_link[q] == segment : g.end1_link[q] == segment)
                                  : (end1 ? g.end1_link[q] == -segment : g.end2_link[q] == -segment);
  if (!confirmed) return 2;
  const double along =
      g.seg_dir_x[i] * g.seg_dir_x[q] + g.seg_dir_y[i] * g.seg_dir_y[q] + g.seg_dir_z[i] * g.seg_dir_z[q];
  return std::fabs(along) >= 0.999999 && std::fabs(g.seg_radius[q] / g.seg_radius[i] - 1.0) <= 1e-6 ? 0 : 2;
}

}  // namespace vorlix
