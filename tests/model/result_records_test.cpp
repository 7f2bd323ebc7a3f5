/*
 * Tests the store of per-wire current results. A wire's first pulse, counted from 1, picks its
 * slot, so pulse p lands at index p - 1. Each slot keeps the first magnitude and sign bits
 * recorded until the store is reset, and MaxRe and MaxIm keep the size of each part. Calls for
 * wires outside the model or without a slot change nothing. Row writes go to the row named by
 * RowCount only within the table, and clearing the extras leaves the currents alone.
 */
#include "model/results/result_records.h"

#include <gtest/gtest.h>

#include <memory>

namespace vorlix {
namespace {

// A model with three calculation wires whose first pulses are 1, 0 (none yet) and 10000.
class ResultCurrentStore : public testing::Test {
 protected:
  void SetUp() override {
    model = std::make_unique<ANTDEF>();
    results = std::make_unique<CResult>();
    model->CalcWireCount = 3;
    model->CalcWires[0].FirstPulse = 1;
    model->CalcWires[1].FirstPulse = 0;
    // A first pulse equal to the capacity maps to the last slot, kCurrentStoreCapacity - 1.
    model->CalcWires[2].FirstPulse = kCurrentStoreCapacity;
    // Set so that a later call on wire 3 is turned away by the count alone, not by a missing
    // pulse.
    model->CalcWires[3].FirstPulse = 5;  // beyond the count
  }
  std::unique_ptr<ANTDEF> model;
  std::unique_ptr<CResult> results;
};

TEST_F(ResultCurrentStore, FirstValueWinsUntilTheStoreIsReset) {
  RecordCurrentMagnitude(*results, *model, 0, -0.3, 0.4, 0.5);
  RecordCurrentMagnitude(*results, *model, 0, 0.6, -0.8, 1.0);
  EXPECT_FLOAT_EQ(results->Magnitudes[0], 0.5f);
  EXPECT_EQ(results->SignBits[0], kRealPartNegative);
  // MaxRe holds the size of the real part, so -0.3 gives 0.3.
  EXPECT_DOUBLE_EQ(results->MaxRe, 0.3);
  EXPECT_DOUBLE_EQ(results->MaxIm, 0.4);
  // Pulse 1 of wire 0 lands in slot 0, so LastPulse reads 0.
  EXPECT_EQ(results->LastPulse, 0);

  ResetCurrentStore(*results);
  EXPECT_FLOAT_EQ(results->Magnitudes[0], 0.0f);
  EXPECT_EQ(results->SignBits[0], 0);
  EXPECT_DOUBLE_EQ(results->MaxRe, 0.0);
  RecordCurrentMagnitude(*results, *model, 0, 0.6, -0.8, 1.0);
  EXPECT_FLOAT_EQ(results->Magnitudes[0], 1.0f);
  EXPECT_EQ(results->SignBits[0], kImaginaryPartNegative);
  EXPECT_DOUBLE_EQ(results->MaxIm, 0.8);
}

TEST_F(ResultCurrentStore, LastSlotOfTheStoreIsUsable) {
  RecordCurrentMagnitude(*results, *model, 2, -1.0, -2.0, 3.0);
  EXPECT_FLOAT_EQ(results->Magnitudes[kCurrentStoreCapacity - 1], 3.0f);
  EXPECT_EQ(results->SignBits[kCurrentStoreCapacity - 1], kRealPartNegative | kImaginaryPartNegative);
  EXPECT_EQ(results->LastPulse, kCurrentStoreCapacity - 1);
}

TEST_F(ResultCurrentStore, IgnoresWiresWithoutAPulseOrOutsideTheModelOrStore) {
  // A copy taken before the calls, so the arrays can be compared whole afterwards.
  const auto before = std::make_unique<CResult>(*results);
  RecordCurrentMagnitude(*results, *model, 1, 1.0, 1.0, 1.0);   // no pulse yet
  RecordCurrentMagnitude(*results, *model, 3, 1.0, 1.0, 1.0);   // not below the count
  RecordCurrentMagnitude(*results, *model, -1, 1.0, 1.0, 1.0);  // negative index
  model->CalcWires[0].FirstPulse = kCurrentStoreCapacity + 1;   // beyond the store
  RecordCurrentMagnitude(*results, *model, 0, 1.0, 1.0, 1.0);
  model->CalcWires[0].FirstPulse = -4;
  RecordCurrentMagnitude(*results, *model, 0, 1.0, 1.0, 1.0);
  model->CalcWireCount = kCalcWireCapacity + 50;  // a corrupt count never reads past the array
  // Index kCalcWireCapacity is still below the inflated count, so only the array's own bound turns
  // it away.
  RecordCurrentMagnitude(*results, *model, kCalcWireCapacity, 1.0, 1.0, 1.0);
  EXPECT_EQ(results->Magnitudes, before->Magnitudes);
  EXPECT_EQ(results->SignBits, before->SignBits);
  EXPECT_DOUBLE_EQ(results->MaxRe, 0.0);
}

TEST(ResultStore, RowsAndExtras) {
  auto results = std::make_unique<CResult>();
  results->RowCount = 2;
  // The row goes to the index held in RowCount, here 2.
  results->WriteCurrentRow(CResultRow{14.0f, 50.0f, -3.0f, 1.1f});
  EXPECT_FLOAT_EQ(results->Rows[2].ZIm, -3.0f);
  results->RowCount = kResultRowCapacity;
  results->WriteCurrentRow(CResultRow{1.0f, 1.0f, 1.0f, 1.0f});  // beyond the table: nothing
  results->RowCount = -1;
  results->WriteCurrentRow(CResultRow{1.0f, 1.0f, 1.0f, 1.0f});
  // Neither of the two out-of-range writes touched the first or last row.
  EXPECT_FLOAT_EQ(results->Rows[0].Frequency, 0.0f);
  EXPECT_FLOAT_EQ(results->Rows[kResultRowCapacity - 1].Frequency, 0.0f);

  results->ExtraBefore = 4;
  results->ExtraBlock[767] = 9;
  results->ExtraAfter = 5;
  results->Magnitudes[0] = 2.0f;
  ClearResultExtras(*results);
  EXPECT_EQ(results->ExtraBefore, 0);
  EXPECT_EQ(results->ExtraBlock[767], 0);
  EXPECT_EQ(results->ExtraAfter, 0);
  EXPECT_FLOAT_EQ(results->Magnitudes[0], 2.0f);  // currents are not extras
}

}  // namespace
}  // namespace vorlix
