#pragma once
// The fill's far sources as current elements, a whole row of sources at a time: the same
// current-element field as segment_e_field's (from lumped_distance on), in loops over
// arrays that the compiler vectorises, sine and cosine included. It covers free space and
// an image without reflection coefficients or Sommerfeld correction; every other source
// of the row is left to segment_e_field.
#include <vector>

namespace vorlix {

// The source segments of a fill, one array per quantity (lengths in wavelengths).
struct lumped_sources {
  std::vector<double> x, y, z, dir_x, dir_y, dir_z, length;
  // sin(pi s) / pi: the moment of the cosine part of a segment of length s.
  std::vector<double> cosine_moment;

  void resize(int n);
  int size() const { return static_cast<int>(x.size()); }
};

// The observation point of a row: its position, radius and unit direction.
struct lumped_observer {
  double x, y, z, radius, dir_x, dir_y, dir_z;
};

// One row's fields along the observer's direction: for source j the constant part
// (const_re, const_im) and the cosine part (cos_re, cos_im) of the E field; the sine part
// of a current element is zero. far[j] is 1 where they hold (the source and, with an image,
// its image at least lumped_distance away), else 0 and the values are meaningless.
struct lumped_row {
  std::vector<double> const_re, const_im, cos_re, cos_im;
  std::vector<unsigned char> far;
};

// Fills row for every source; with_image subtracts the field of each source's image in the
// plane z = 0 (the perfect ground's image, factor 1).
void fill_lumped_row(const lumped_sources& sources, const lumped_observer& at, double lumped_distance, bool with_image,
                     lumped_row& row);

}  // namespace vorlix
