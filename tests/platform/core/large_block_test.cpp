#include "platform/core/large_block.h"

#include <gtest/gtest.h>

#include <complex>
#include <cstdint>
#include <vector>

namespace vorlix {
namespace {

TEST(LargeBlock, SmallAndLargeContainersHoldTheirElements) {
  // Below and above the large size; a large block starts on a 2 MB boundary.
  for (const std::size_t count : {std::size_t{3}, kLargeBlockBytes / 16 - 1, kLargeBlockBytes / 16 + 5}) {
    std::vector<std::complex<double>, LargeBlockAllocator<std::complex<double>>> values(count);
    for (const std::complex<double>& v : values) ASSERT_EQ(v, std::complex<double>(0.0, 0.0));
    values.back() = {1.0, -2.0};
    EXPECT_EQ(values.back(), std::complex<double>(1.0, -2.0));
    if (count * sizeof(std::complex<double>) >= kLargeBlockBytes) {
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(values.data()) % kLargeBlockBytes, 0u);
    }
  }
}

}  // namespace
}  // namespace vorlix
