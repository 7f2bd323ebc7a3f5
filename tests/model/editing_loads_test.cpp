// Q, R and resonance of RLC loads against hand-computed values.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

#include "model/records/antdef.h"

namespace vorlix {
namespace {

// At 14.15 MHz, 1 uH has a reactance of 2 pi 14.15e6 1e-6 = 88.90707 ohm.
constexpr double kReactance1uH = 88.90707209659114;
// The values below carry 10 significant digits from the hand computation.
constexpr double kRel = 1e-9;

// Each test starts from one LD load at 14.15 MHz, so omega L for 1 uH is kReactance1uH. The load
// keeps R in F1, L in henries in F2, C in farads in F3 and Q in F4, and I1 chooses the load type.
class EditingLoadsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    model = std::make_unique<ANTDEF>();
    model->CalcFrequency = 14.15;
    model->LoadCount = 1;
    load().Kind = CardKind::LD;
  }
  ANTCARD& load() { return model->Loads[0]; }
  std::unique_ptr<ANTDEF> model;
};

TEST_F(EditingLoadsTest, QOfSeriesAndParallelLoads) {
  struct Case {
    int type;
    double r, l, q;
  };
  // Series Q is omega L / R and parallel Q is R / omega L, and ResistanceReactance is computed
  // like parallel. When R is zero or negative, Q comes out as 500. LoadQ also stores its result in
  // F4.
  const Case cases[] = {
      {LoadType::RlcSeries, 10.0, 1e-6, kReactance1uH / 10.0},
      {LoadType::RlcParallel, 1000.0, 1e-6, 1000.0 / kReactance1uH},
      {LoadType::ResistanceReactance, 1000.0, 1e-6, 1000.0 / kReactance1uH},
      {LoadType::RlcSeries, 0.0, 1e-6, 500.0},
      {LoadType::RlcParallel, -3.0, 1e-6, 500.0},
  };
  for (const Case& c : cases) {
    load().I1 = c.type;
    load().F1 = c.r;
    load().F2 = c.l;
    EXPECT_NEAR(model->LoadQ(0), c.q, c.q * kRel);
    EXPECT_NEAR(load().F4, c.q, c.q * kRel);
  }
}

TEST_F(EditingLoadsTest, RFromQ) {
  // With I1 left at its default the series form applies: R = omega L / Q = 2 x 88.907 / 50. The
  // parallel form is R = Q omega L = 50 x 177.81 = 8890.7. A zero Q, or an index past LoadCount,
  // returns 0 and stores nothing.
  load().F2 = 2e-6;
  load().F4 = 50.0;
  EXPECT_NEAR(model->LoadRFromQ(0), 2 * kReactance1uH / 50.0, kRel);  // 3.556283 ohm
  EXPECT_NEAR(load().F1, 3.5562828838636453, kRel);
  load().I1 = LoadType::RlcParallel;
  EXPECT_NEAR(model->LoadRFromQ(0), 8890.707209659115, 8890.7 * kRel);
  load().F4 = 0.0;
  load().F1 = 7.0;
  EXPECT_EQ(model->LoadRFromQ(0), 0.0);
  EXPECT_EQ(load().F1, 7.0);  // nothing stored
  EXPECT_EQ(model->LoadRFromQ(3), 0.0);
}

TEST_F(EditingLoadsTest, QWithoutReactanceKeepsTheStoredQ) {
  // A parallel load with no reactance, whether from zero L or zero frequency, returns the Q
  // already held in F4.
  load().I1 = LoadType::RlcParallel;
  load().F1 = 100.0;
  load().F2 = 0.0;  // R / (omega L) would be infinite
  load().F4 = 12.0;
  EXPECT_EQ(model->LoadQ(0), 12.0);
  EXPECT_EQ(load().F4, 12.0);
  model->CalcFrequency = 0.0;
  load().F2 = 1e-6;
  EXPECT_EQ(model->LoadQ(0), 12.0);
  load().I1 = LoadType::RlcSeries;
  EXPECT_EQ(model->LoadQ(0), 0.0);  // series at zero frequency: Q is 0, a finite value
}

TEST_F(EditingLoadsTest, ResonanceFromLAndC) {
  // Field 1 sets L in microhenries and field 2 sets C in picofarads. Without keeping resonance, f
  // receives 1 / (2 pi sqrt(LC)) in MHz, here 1 / (2 pi 1e-8) Hz = 15.915 MHz.
  double f = 0.0;
  load().F3 = 100e-12;
  ASSERT_TRUE(model->SetLoadValue(0, 1, 1.0, f, false, false));
  EXPECT_DOUBLE_EQ(load().F2, 1e-6);
  EXPECT_NEAR(f, 15.915494309189533, 15.9 * kRel);
  f = 0.0;
  ASSERT_TRUE(model->SetLoadValue(0, 2, 100.0, f, false, false));
  EXPECT_NEAR(f, 15.915494309189533, 15.9 * kRel);
}

TEST_F(EditingLoadsTest, KeepResonanceSetsThePartner) {
  // Keeping resonance leaves f alone and solves the partner from it. C = 1 / (omega^2 L) = 126.51
  // pF for 1 uH, and then L = 1.0041 uH for 126 pF.
  double f = 14.15;
  ASSERT_TRUE(model->SetLoadValue(0, 1, 1.0, f, true, false));
  EXPECT_NEAR(load().F3, 126.51073635872315e-12, 126.5e-12 * kRel);
  EXPECT_EQ(f, 14.15);
  ASSERT_TRUE(model->SetLoadValue(0, 2, 126.0, f, true, false));
  EXPECT_NEAR(load().F2, 1.0040534631644695e-6, 1e-6 * kRel);
  EXPECT_DOUBLE_EQ(load().F3, 126e-12);
}

TEST_F(EditingLoadsTest, KeepQRecomputesR) {
  // Keeping Q rescales R for the new L: R = omega L / Q = 8.89. Field 3 sets R and recomputes Q,
  // and field 4 sets Q and recomputes R, both at CalcFrequency, since the f passed in is 0.
  double f = 0.0;
  load().F4 = 10.0;
  ASSERT_TRUE(model->SetLoadValue(0, 1, 1.0, f, false, true));
  EXPECT_NEAR(load().F1, kReactance1uH / 10.0, kRel);
  ASSERT_TRUE(model->SetLoadValue(0, 3, 44.4535, f, false, false));  // R then Q
  EXPECT_NEAR(load().F4, kReactance1uH / 44.4535, kRel);
  ASSERT_TRUE(model->SetLoadValue(0, 4, 2.0, f, false, false));  // Q then R
  EXPECT_NEAR(load().F1, kReactance1uH / 2.0, kRel);
}

TEST_F(EditingLoadsTest, ZeroValuesAndFrequenciesAreRefused) {
  load().F2 = 1e-6;
  load().F3 = 100e-12;
  load().F1 = 5.0;
  load().F4 = 17.0;
  // Each refused call leaves the whole card unchanged byte for byte and leaves f as it was. The
  // refused calls are: keeping resonance at f = 0 or with C = 0, an infinite value, field 5, and
  // index 1 past LoadCount.
  const ANTCARD before = load();
  double f = 0.0;
  EXPECT_FALSE(model->SetLoadValue(0, 1, 2.0, f, true, false));  // resonance 0
  f = 14.15;
  EXPECT_FALSE(model->SetLoadValue(0, 2, 0.0, f, true, false));  // C 0
  EXPECT_FALSE(model->SetLoadValue(0, 1, std::numeric_limits<double>::infinity(), f, false, false));
  EXPECT_FALSE(model->SetLoadValue(0, 5, 1.0, f, false, false));
  EXPECT_FALSE(model->SetLoadValue(1, 1, 1.0, f, false, false));
  EXPECT_EQ(std::memcmp(&before, &load(), sizeof(ANTCARD)), 0);
  EXPECT_EQ(f, 14.15);

  // Zero L without keeping resonance is a valid value: no resonance, no infinite Q.
  load().I1 = LoadType::RlcParallel;
  // The parallel load now has no reactance, so Q must stay finite rather than become R / 0.
  ASSERT_TRUE(model->SetLoadValue(0, 1, 0.0, f, false, false));
  EXPECT_EQ(load().F2, 0.0);
  EXPECT_EQ(f, 14.15);
  EXPECT_TRUE(std::isfinite(load().F4));
}

}  // namespace
}  // namespace vorlix
