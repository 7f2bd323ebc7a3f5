// The segment counts of its own a model held before a new segmentation: which wires had them,
// which of them a segmentation replaced, and the memo line naming them before and after.
#include "model/wires/own_segment_counts.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/records/antdef.h"

namespace vorlix {
namespace {

// A model at about 10 m wavelength, DM2 80, with wires of 1 m along x: the rule gives them 9
// segments (8 per metre, made odd).
class OwnSegmentCountsTest : public testing::Test {
 protected:
  void SetUp() override {
    model_->SetDesignFrequency(30.0);  // a wavelength of about 10 m
    model_->DM2 = 80;
    for (int tag : {1, 2, 3}) {
      ANTCARD& wire = model_->Elements[static_cast<std::size_t>(model_->ElementCount++)];
      wire.Kind = CardKind::GW;
      wire.I1 = tag;
      wire.I2 = 9;
      wire.F2 = tag;
      wire.F4 = 1.0;
      wire.F5 = tag;
      wire.F7 = 0.001;
    }
  }
  int& Count(int tag) { return model_->Elements[static_cast<std::size_t>(tag - 1)].I2; }

  std::unique_ptr<ANTDEF> model_ = std::make_unique<ANTDEF>();
};

TEST_F(OwnSegmentCountsTest, OnlyCountsTheRuleWouldReplaceAreTheModelsOwn) {
  EXPECT_TRUE(OwnSegmentCounts(*model_).empty());
  Count(2) = 21;
  const std::vector<OwnSegmentCount> own = OwnSegmentCounts(*model_);
  ASSERT_EQ(own.size(), 1u);
  EXPECT_EQ(own[0].element, 1);
  EXPECT_EQ(own[0].tag, 2);
  EXPECT_EQ(own[0].count, 21);

  // A count below 1 is none a run can take: not the model's own.
  Count(1) = 0;
  Count(3) = -1;
  ASSERT_EQ(OwnSegmentCounts(*model_).size(), 1u);
}

// Typed key by key, a frequency segments the wires several times: the first replacement's
// count stays the count before, a wire whose count comes back to it is no longer named, and
// a wire that is no longer the same GW wire is left out.
TEST_F(OwnSegmentCountsTest, TheFirstReplacementsCountStaysTheCountBefore) {
  Count(1) = 21;
  Count(3) = 3;
  std::vector<OwnSegmentCount> replaced;
  AddReplacedCounts(replaced, OwnSegmentCounts(*model_), *model_);
  EXPECT_TRUE(replaced.empty()) << "nothing replaced yet";
  EXPECT_EQ(ReplacedCountsLine(replaced, *model_), "");

  const std::vector<OwnSegmentCount> own = OwnSegmentCounts(*model_);
  model_->AutoSegment();
  AddReplacedCounts(replaced, own, *model_);
  EXPECT_EQ(ReplacedCountsLine(replaced, *model_),
            "The wires were segmented again by DM2 = 80 per wavelength at 30 MHz, replacing the model's own "
            "segment counts: wire 1 from 21 to 9, wire 3 from 3 to 9.");

  Count(1) = 15;  // a later segmentation of its own, replaced again
  const std::vector<OwnSegmentCount> later = OwnSegmentCounts(*model_);
  model_->AutoSegment();
  AddReplacedCounts(replaced, later, *model_);
  ASSERT_EQ(replaced.size(), 2u);
  EXPECT_EQ(replaced[0].count, 21);

  Count(3) = 3;
  EXPECT_EQ(ReplacedCountsLine(replaced, *model_),
            "The wires were segmented again by DM2 = 80 per wavelength at 30 MHz, replacing the model's own "
            "segment count: wire 1 from 21 to 9.");
  model_->Elements[0].Kind = CardKind::GA;
  EXPECT_EQ(ReplacedCountsLine(replaced, *model_), "");
}

}  // namespace
}  // namespace vorlix
