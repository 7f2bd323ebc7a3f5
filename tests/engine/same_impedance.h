#pragma once
// The engine tests' comparison of two runs of one deck written two ways.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/deck_calls.h"

namespace vorlix::test {

// Two runs of one source, expected to give the same impedance: equal segments, sources and
// loads give equal equations, so within 1e-6 of |Z|.
inline void ExpectSameImpedance(const EngineRun& got, const EngineRun& expected) {
  ASSERT_EQ(got.refusal, "");
  ASSERT_EQ(expected.refusal, "");
  ASSERT_EQ(got.z.size(), 1u);
  ASSERT_EQ(expected.z.size(), 1u);
  EXPECT_LT(std::abs(got.z[0] - expected.z[0]), 1e-6 * std::abs(expected.z[0]))
      << ImpedanceText(got) << " against " << ImpedanceText(expected);
}

}  // namespace vorlix::test
