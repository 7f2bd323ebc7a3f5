#include "nec2/geometry/symmetry_transform.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <complex>
#include <numbers>
#include <string>
#include <vector>

#include "nec2/geometry/math_util.h"
#include "nec2/geometry/nec_exception.h"

namespace vorlix {
namespace {

using TransformEntry = std::complex<double>;

// exp(i 2 pi k j / sections) in long double: k j reduced exactly in integers (the exponential
// repeats with the sections), then one rounding of the angle and of its cosine and sine.
TransformEntry TurnDefinition(long long k, long long j, int sections) {
  const long double angle = 2.0L * std::numbers::pi_v<long double> * static_cast<long double>(k * j % sections) /
                            static_cast<long double>(sections);
  return {static_cast<double>(std::cos(angle)), static_cast<double>(std::sin(angle))};
}

// The mirror planes' signs as the sections' doubling once built them, whole: each plane
// copies the table right and down and negates its lower right copy.
std::vector<TransformEntry> DoubledMirrorSigns(int sections) {
  std::vector<TransformEntry> at(static_cast<std::size_t>(sections) * sections);
  auto entry = [&](int k, int j) -> TransformEntry& { return at[static_cast<std::size_t>(k) * sections + j]; };
  entry(0, 0) = TransformEntry(1.0, 0.0);
  for (int d = 1; d < sections; d *= 2)
    for (int k = 0; k < d; ++k)
      for (int j = 0; j < d; ++j) {
        entry(k, d + j) = entry(d + k, j) = entry(k, j);
        entry(d + k, d + j) = -entry(k, j);
      }
  return at;
}

// The same double, the sign of a zero included.
bool SameBits(TransformEntry a, TransformEntry b) {
  return a.real() == b.real() && a.imag() == b.imag() && std::signbit(a.real()) == std::signbit(b.real()) &&
         std::signbit(a.imag()) == std::signbit(b.imag());
}

// The rows a check reads: all of them, or for thousands of sections a few, the last and the
// middle included (their products k j pass the sections most often).
std::vector<int> TransformRows(int sections) {
  if (sections <= 64) {
    std::vector<int> all;
    for (int k = 0; k < sections; ++k) all.push_back(k);
    return all;
  }
  return {0, 1, 2, 7, sections / 2 - 1, sections / 2, sections - 2, sections - 1};
}

TEST(SymmetryTransform, RotationEntriesAreTheTurnsPhases) {
  for (const int sections : {2, 3, 4, 7, 8, 64, 6000}) {
    SCOPED_TRACE(std::to_string(sections) + " sections");
    const symmetry_transform t = symmetry_transform::rotation(sections);
    ASSERT_EQ(t.sections(), sections);
    const double phi = two_pi / sections;
    for (const int k : TransformRows(sections)) {
      std::vector<TransformEntry> row(static_cast<std::size_t>(sections));
      int visited = 0;
      t.for_row(k, [&](int j, const TransformEntry& entry) {
        EXPECT_EQ(j, ++visited);
        row[static_cast<std::size_t>(j)] = entry;
      });
      ASSERT_EQ(visited, sections - 1) << k;
      row[0] = t(k, 0);
      for (int j = 0; j < sections; ++j) {
        const TransformEntry entry = row[static_cast<std::size_t>(j)];
        EXPECT_TRUE(SameBits(entry, t(k, j))) << k << " " << j;
        // The angle m 2 pi / sections (below 2 pi) after three roundings (2 pi, the quotient, the
        // product: 2.1e-15 at most), then one each of its cosine and sine.
        EXPECT_LT(std::abs(entry - TurnDefinition(k, j, sections)), 3e-15) << k << " " << j;
        // Where k j stays below the sections the angle is the one the whole table once took,
        // to the bit: the transforms keep their results there.
        if (static_cast<long long>(k) * j < sections) {
          EXPECT_TRUE(SameBits(entry, exp_j(k * j * phi))) << k << " " << j;
        }
      }
    }
  }
}

TEST(SymmetryTransform, MirrorPlaneEntriesAreTheDoubledSignsToTheBit) {
  for (const int sections : {2, 4, 8, 64}) {
    SCOPED_TRACE(std::to_string(sections) + " sections");
    const symmetry_transform t = symmetry_transform::mirror_planes(sections);
    ASSERT_EQ(t.sections(), sections);
    const std::vector<TransformEntry> doubled = DoubledMirrorSigns(sections);
    for (int k = 0; k < sections; ++k) {
      int visited = 0;
      t.for_row(k, [&](int j, const TransformEntry& entry) {
        EXPECT_EQ(j, ++visited);
        EXPECT_TRUE(SameBits(entry, doubled[static_cast<std::size_t>(k) * sections + j])) << k << " " << j;
      });
      ASSERT_EQ(visited, sections - 1) << k;
      for (int j = 0; j < sections; ++j) {
        // Mode k is odd in the planes of its set bits, section j mirrored in those of its own.
        const double sign = std::popcount(static_cast<unsigned>(k & j)) % 2 == 0 ? 1.0 : -1.0;
        EXPECT_EQ(t(k, j), TransformEntry(sign, 0.0)) << k << " " << j;
        EXPECT_TRUE(SameBits(t(k, j), doubled[static_cast<std::size_t>(k) * sections + j])) << k << " " << j;
      }
    }
  }
}

TEST(SymmetryTransform, CountsNoSymmetryGivesAreRefusedAndOneSectionHasNoRowToWalk) {
  for (const int sections : {0, 3, 6, 12, -4}) {
    try {
      (void)symmetry_transform::mirror_planes(sections);
      ADD_FAILURE() << sections << ": no exception";
    } catch (const nec_exception& e) {
      EXPECT_EQ(e.message(), "Undefined Error") << sections;
    }
  }
  EXPECT_THROW((void)symmetry_transform::rotation(0), nec_exception);
  for (const symmetry_transform& one :
       {symmetry_transform(), symmetry_transform::rotation(1), symmetry_transform::mirror_planes(1)}) {
    EXPECT_EQ(one.sections(), 1);
    EXPECT_EQ(one(0, 0), TransformEntry(1.0, 0.0));
    one.for_row(0, [](int j, const TransformEntry&) { ADD_FAILURE() << "entry " << j; });
  }
}

}  // namespace
}  // namespace vorlix
