#pragma once
// Small single-precision 3-vector helpers of the engine.
#include <cmath>

#include "mininec/mininec_state.h"

namespace vorlix {

inline Vec3F Add(const Vec3F& a, const Vec3F& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
inline Vec3F Subtract(const Vec3F& a, const Vec3F& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
inline Vec3F Scaled(const Vec3F& a, float s) { return {a[0] * s, a[1] * s, a[2] * s}; }
inline float Dot(const Vec3F& a, const Vec3F& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
inline float Length(const Vec3F& a) { return std::sqrt(Dot(a, a)); }
inline Vec3F Middle(const Vec3F& a, const Vec3F& b) {
  return {(a[0] + b[0]) * 0.5f, (a[1] + b[1]) * 0.5f, (a[2] + b[2]) * 0.5f};
}

}  // namespace vorlix
