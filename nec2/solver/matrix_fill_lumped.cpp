/*
 * Computes, for one observer segment, the E field along its direction from every source segment
 * taken as a current element. It stores the constant and cosine parts, scaled by the source's
 * length and cosine moment, with a far flag for each source. fill_lumped_row sizes the row's
 * arrays and calls the loop built from fill_row_body, with or without the z = 0 image. That loop
 * calls current_element_along once per source, or twice with the image, and has no branches.
 */
#include "nec2/solver/matrix_fill_lumped.h"

#include <cmath>

#include "nec2/geometry/math_util.h"
#include "numeric/sine_cosine.h"
#include "numeric/vector_width.h"

namespace vorlix {

namespace {

// The free-space wave impedance in ohms.
constexpr double kEta = 376.73;

// The fields of a current element along the observer's direction, per unit of the
// element's moment: sigma +1 the source itself, -1 its image. far is false where the
// element is nearer than lumped_distance (or too far for SineCosine).
struct along_field {
  double re, im;
  bool far;
};

[[gnu::always_inline]] inline along_field current_element_along(double sigma, double xj, double yj, double zj,
                                                                double cx, double cy, double cz,
                                                                const lumped_observer& at, double lumped_distance) {
  const double k = two_pi;
  // With sigma = -1 the source point's z is mirrored, giving the image point; d is the observer's
  // offset from that point.
  const double dx = at.x - xj, dy = at.y - yj, dz = at.z - sigma * zj;
  // The image's axis has its z component flipped as well.
  const double dzc = sigma * cz;
  // zp is the offset's projection on the source axis, and u is the part of the offset
  // perpendicular to that axis.
  const double zp = dx * cx + dy * cy + dz * dzc;
  const double ux = dx - zp * cx, uy = dy - zp * cy, uz = dz - zp * dzc;
  // The observer radius is added in quadrature. With radius 0 and the observer on the axis, rh is
  // 0.
  const double rh = std::sqrt(ux * ux + uy * uy + uz * uz + at.radius * at.radius);
  // Divided unconditionally and then chosen, so that the loop has no branch.
  const double rh_inverse = 1.0 / rh;
  // Where rh is that small the radial direction is undefined, so the radial term drops out.
  const double inverse_rh = rh > 1e-10 ? rh_inverse : 0.0;
  const double r = std::sqrt(zp * zp + rh * rh);
  const double inverse_r = 1.0 / r;
  // Lengths are in wavelengths, so k = 2 pi. For r = 0.5, rmag = pi and q = 1 / (k r) ≈ 0.318.
  const double rmag = k * r, q = inverse_r / k;
  // cth is the cosine of the angle from the source axis and px is its sine.
  const double cth = zp * inverse_r, px = rh * inverse_r;
  double si = 0.0, co = 0.0;
  // exp(-j rmag) is then co - j si.
  SineCosine(rmag, si, co);
  // A = eta cth exp(-j rmag) (1 - j q) / py, B = eta px exp(-j rmag) (1 + j (rmag - q)) / (2 py)
  // with py = k r^2; axial Ea = A cth - B px and radial Er = A px + B cth.
  const double over_py = q * inverse_r;
  const double fa = kEta * cth * over_py, fb = 0.5 * kEta * px * over_py, w = rmag - q;
  // (co - j si)(1 - j q) expands to (co - si q) - j (co q + si).
  const double ar = fa * (co - si * q), ai = -fa * (co * q + si);
  // (co - j si)(1 + j w) expands to (co + si w) + j (co w - si).
  const double br = fb * (co + si * w), bi = fb * (co * w - si);
  const double ear = ar * cth - br * px, eai = ai * cth - bi * px;
  const double err = ar * px + br * cth, eri = ai * px + bi * cth;
  // Along the observer: the axis d = (cx, cy, sigma cz), the unit radial vector u / rh.
  const double axial = cx * at.dir_x + cy * at.dir_y + dzc * at.dir_z;
  const double radial = (ux * at.dir_x + uy * at.dir_y + uz * at.dir_z) * inverse_rh;
  // The bitwise & evaluates both comparisons every time, which keeps the loop free of branches.
  const bool far = (r >= lumped_distance) & (rmag <= kSineCosineLimit);
  return {ear * axial + err * radial, eai * axial + eri * radial, far};
}

template <bool kWithImage>
[[gnu::always_inline]] inline void fill_row_body(int n, const double* __restrict x, const double* __restrict y,
                                                 const double* __restrict z, const double* __restrict dir_x,
                                                 const double* __restrict dir_y, const double* __restrict dir_z,
                                                 const double* __restrict length, const double* __restrict moment,
                                                 const lumped_observer& at, double lumped_distance,
                                                 double* __restrict const_re, double* __restrict const_im,
                                                 double* __restrict cos_re, double* __restrict cos_im,
                                                 unsigned char* __restrict far) {
  for (int j = 0; j < n; ++j) {
    along_field f = current_element_along(1.0, x[j], y[j], z[j], dir_x[j], dir_y[j], dir_z[j], at, lumped_distance);
    if constexpr (kWithImage) {
      const along_field g =
          current_element_along(-1.0, x[j], y[j], z[j], dir_x[j], dir_y[j], dir_z[j], at, lumped_distance);
      // A source with its image counts as far only when both of them do.
      const bool both = f.far & g.far;
      // The image field is subtracted: the perfect ground's image with factor 1.
      f = {f.re - g.re, f.im - g.im, both};
    }
    // The constant part is the element field times the segment length, and the cosine part is the
    // field times the cosine moment. A current element has no sine part, so none is stored.
    const_re[j] = f.re * length[j];
    const_im[j] = f.im * length[j];
    cos_re[j] = f.re * moment[j];
    cos_im[j] = f.im * moment[j];
    far[j] = f.far ? 1 : 0;
  }
}

VORLIX_FOR_EACH_VECTOR_WIDTH(fill_row, fill_row_body<false>,
                             (int n, const double* x, const double* y, const double* z, const double* dir_x,
                              const double* dir_y, const double* dir_z, const double* length, const double* moment,
                              const lumped_observer& at, double lumped_distance, double* const_re, double* const_im,
                              double* cos_re, double* cos_im, unsigned char* far),
                             (n, x, y, z, dir_x, dir_y, dir_z, length, moment, at, lumped_distance, const_re, const_im,
                              cos_re, cos_im, far))
VORLIX_FOR_EACH_VECTOR_WIDTH(fill_row_with_image, fill_row_body<true>,
                             (int n, const double* x, const double* y, const double* z, const double* dir_x,
                              const double* dir_y, const double* dir_z, const double* length, const double* moment,
                              const lumped_observer& at, double lumped_distance, double* const_re, double* const_im,
                              double* cos_re, double* cos_im, unsigned char* far),
                             (n, x, y, z, dir_x, dir_y, dir_z, length, moment, at, lumped_distance, const_re, const_im,
                              cos_re, cos_im, far))

}  // namespace

void lumped_sources::resize(int n) {
  const auto count = static_cast<std::size_t>(n);
  for (std::vector<double>* v : {&x, &y, &z, &dir_x, &dir_y, &dir_z, &length, &cosine_moment}) v->resize(count);
}

void fill_lumped_row(const lumped_sources& sources, const lumped_observer& at, double lumped_distance, bool with_image,
                     lumped_row& row) {
  const auto n = static_cast<std::size_t>(sources.size());
  // The output arrays are sized to the source count so that their data() pointers cover every
  // index the loop writes.
  for (std::vector<double>* v : {&row.const_re, &row.const_im, &row.cos_re, &row.cos_im}) v->resize(n);
  row.far.resize(n);
  (with_image ? fill_row_with_image : fill_row)(
      sources.size(), sources.x.data(), sources.y.data(), sources.z.data(), sources.dir_x.data(), sources.dir_y.data(),
      sources.dir_z.data(), sources.length.data(), sources.cosine_moment.data(), at, lumped_distance,
      row.const_re.data(), row.const_im.data(), row.cos_re.data(), row.cos_im.data(), row.far.data());
}

}  // namespace vorlix
