/*
 * Checks the processor's x86-64 level on the first call and returns that same cached answer on
 * every later call.
 */
#include "numeric/vector_width.h"

namespace vorlix {

VectorWidth ProcessorVectorWidth() {
  static const VectorWidth width = [] {
    __builtin_cpu_init();
    if (__builtin_cpu_supports("x86-64-v4")) return VectorWidth::Avx512;
    if (__builtin_cpu_supports("x86-64-v3")) return VectorWidth::Avx2;
    return VectorWidth::Baseline;
  }();
  return width;
}

}  // namespace vorlix
