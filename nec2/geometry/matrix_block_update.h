#pragma once
// The trailing update of the blocked factorisation: the bulk of its work.
#include <complex>

namespace vorlix {

// c(i, j) -= sum over k of l(i, k) * u(k, j), for i < rows, j < cols, k < depth, with
// column-major operands of leading dimension ld (element (i, j) of c at c[i + j * ld]).
// Each element's sum runs over k in order and is subtracted once, however the columns
// are shared among up to `threads` threads, so the result never depends on their number.
// The blocks must not overlap c.
void subtract_block_product(int rows, int cols, int depth, const std::complex<double>* l, const std::complex<double>* u,
                            std::complex<double>* c, int ld, int threads);

}  // namespace vorlix
