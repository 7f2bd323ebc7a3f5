#pragma once
// Small 3-vector helpers of the engine, in single precision for the geometry and in double
// for the potential integrals.
#include <array>
#include <cmath>

namespace vorlix {

template <typename T>
using Vec3 = std::array<T, 3>;

template <typename T>
Vec3<T> Add(const Vec3<T>& a, const Vec3<T>& b) {
  return {a[0] + b[0], a[1] + b[1], a[2] + b[2]};
}
template <typename T>
Vec3<T> Subtract(const Vec3<T>& a, const Vec3<T>& b) {
  return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}
template <typename T>
Vec3<T> Scaled(const Vec3<T>& a, T s) {
  return {a[0] * s, a[1] * s, a[2] * s};
}
template <typename T>
T Dot(const Vec3<T>& a, const Vec3<T>& b) {
  return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}
template <typename T>
T Length(const Vec3<T>& a) {
  return std::sqrt(Dot(a, a));
}
template <typename T>
Vec3<T> Middle(const Vec3<T>& a, const Vec3<T>& b) {
  return {(a[0] + b[0]) * T(0.5), (a[1] + b[1]) * T(0.5), (a[2] + b[2]) * T(0.5)};
}
// A single-precision point widened exactly to double, and a double one rounded to single.
inline Vec3<double> Widened(const Vec3<float>& a) { return {a[0], a[1], a[2]}; }
inline Vec3<float> Narrowed(const Vec3<double>& a) {
  return {static_cast<float>(a[0]), static_cast<float>(a[1]), static_cast<float>(a[2])};
}

}  // namespace vorlix
