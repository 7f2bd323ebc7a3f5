#pragma once
// The search for the segment end that each segment end touches, for the connection search.
// Its cost per end stays near log N plus the ends found near it, whatever the mix of segment
// lengths: the ends sit in a tree of boxes, and each end asks only the boxes its own
// tolerance reaches. Ends of a box its tolerance takes whole cost it a search of their
// numbers, so the ends of many wires meeting at one point do not each look at all the others.
#include <span>

namespace vorlix {

// The ends of n segments: end 1 of segment i (0-based) at (x1, y1, z1)[i], end 2 at
// (x2, y2, z2)[i]. Every coordinate is finite (the segment data check comes first).
struct segment_end_points {
  std::span<const double> x1, y1, z1, x2, y2, z2;
};

// Links every end of the n segments whose link is not already its own segment number i + 1 (an
// end on the ground) to the first end of another segment within the end's tolerance: within
// Manhattan distance tolerance[i], taking segments i + 2, i + 3, ... around to i (1-based
// numbers), end 1 before end 2 of each; 0 when none is. A link to the same-numbered end of
// segment j is -j, to its other end +j. A short segment beside a long one may thus not see an
// end that sees it.
void link_touching_ends(const segment_end_points& ends, std::span<const double> tolerance, std::span<int> end1_link,
                        std::span<int> end2_link);

}  // namespace vorlix
