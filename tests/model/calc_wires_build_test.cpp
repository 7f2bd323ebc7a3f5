/*
 * Tests BuildCalcWires, which copies a CRealWires store into the model's elements and segments
 * each enabled real wire into calculation wires, reporting problems as info messages. The fixture
 * installs a recorder for those messages and a model whose settings make a 5 m wire give 7
 * calculation wires. Each test fills the store with AddRealWire, runs the build, then checks the
 * elements, the calculation wires and the recorded texts. The cases cover disabled wires, taper
 * sets, array limits, cut-off stores, unsegmentable wires and the split of a real wire into taper
 * pieces.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "model/records/antdef.h"
#include "model/wires/calc_wires.h"
#include "model/wires/segmentation.h"
#include "platform/core/installed_message_boxes.h"

namespace vorlix {
namespace {

// Keeps every shown text so tests can compare messages exactly; questions are answered No or
// Cancel without prompting.
class InfoRecorder : public MessageBoxes {
 public:
  void ShowError(std::string_view text) override { errors.emplace_back(text); }
  void ShowInfo(std::string_view text) override { infos.emplace_back(text); }
  DialogAnswer AskYesNo(std::string_view) override { return DialogAnswer::No; }
  DialogAnswer AskYesNoCancel(std::string_view) override { return DialogAnswer::Cancel; }
  std::vector<std::string> infos;
  std::vector<std::string> errors;
};

// Real wires along x at 10 m wavelength, DM1 80, DM2 10, EC 2, SC 2 (a 5 m wire gives 7
// calculation wires, a 0.1 m wire one).
class CalcWireBuild : public testing::Test {
 protected:
  void SetUp() override {
    // The recorder must be installed before any build so its messages are captured. TearDown
    // installs nullptr, so no later code reaches this fixture's recorder after it is destroyed.
    InstallMessageBoxes(&boxes);
    model = std::make_unique<ANTDEF>();
    model->Wavelength = 10.0;
    model->DM1 = 80;
    model->DM2 = 10;
    model->EC = 2;
    model->SC = 2.0;
    realWires = std::make_unique<CRealWires>();
  }
  void TearDown() override { InstallMessageBoxes(nullptr); }
  // Appends at Count and then increments it, so Tag is the 1-based position and OriginTag is 100
  // plus that: the third wire gets Tag 3 and OriginTag 103. The wire runs parallel to x at height
  // z and ends at x = length.
  REALWIRE& AddRealWire(double length, double radius, double z, int enabled = 1) {
    REALWIRE& wire = realWires->Wires[realWires->Count++];
    wire.Kind = CardKind::GW;
    wire.Tag = realWires->Count;
    wire.OriginTag = 100 + realWires->Count;
    wire.Segments = 7;
    wire.SegmentSetting = -1;
    wire.Z1 = z;
    wire.X2 = length;
    wire.Z2 = z;
    wire.Radius = radius;
    wire.Enabled = enabled;
    return wire;
  }
  InfoRecorder boxes;
  std::unique_ptr<ANTDEF> model;
  std::unique_ptr<CRealWires> realWires;
};

TEST_F(CalcWireBuild, EnabledRealWiresBecomeCalculationWires) {
  AddRealWire(5.0, 0.001, 2.0);
  AddRealWire(0.1, 0.001, -1.0, 0);  // disabled: copied, not segmented
  AddRealWire(0.1, 0.001, 1.0);
  model->Elements[1].Extra = 4.5;  // fields the copy does not carry stay
  model->CalcWireCount = 33;
  model->LowestZ = 7.25;  // placed by the readying for the run

  // The disabled wire is copied but not segmented. The 5 m wire gives 7 calculation wires and the
  // 0.1 m wire gives 1, so there are 8. The last of them belongs to element 2, with OriginTag 103.
  ASSERT_TRUE(BuildCalcWires(*model, *realWires));
  EXPECT_TRUE(boxes.infos.empty());
  ASSERT_EQ(model->ElementCount, 3);
  const ANTCARD& element = model->Elements[1];
  EXPECT_EQ(element.Kind, CardKind::GW);
  // Element 1 is the disabled wire. I1 holds Tag 2, I2 holds Segments 7, I3 holds OriginTag 102
  // and I4 holds SegmentSetting -1. F3 and F4 hold z and X2. Flag mirrors Enabled, so it is 0 here
  // and 1 for element 0.
  EXPECT_EQ(element.I1, 2);
  EXPECT_EQ(element.I2, 7);
  EXPECT_EQ(element.I3, 102);
  EXPECT_EQ(element.I4, -1);
  EXPECT_EQ(element.F3, -1.0);
  EXPECT_EQ(element.F4, 0.1);
  EXPECT_EQ(element.Flag, 0);
  EXPECT_EQ(element.Extra, 4.5);
  EXPECT_EQ(model->Elements[0].Flag, 1);

  ASSERT_EQ(model->CalcWireCount, 8);
  EXPECT_EQ(model->CalcWires[0].ElementIndex, 0);
  EXPECT_EQ(model->CalcWires[0].OriginTag, 101);
  EXPECT_EQ(model->CalcWires[7].ElementIndex, 2);
  EXPECT_EQ(model->CalcWires[7].OriginTag, 103);
  EXPECT_EQ(model->CalcWires[7].SegmentCount, 2);
  EXPECT_EQ(model->LowestZ, 7.25) << "where the model stands is not the build's to say";
}

TEST_F(CalcWireBuild, TaperedWiresUseTheirSetOrAreReported) {
  TAPERSET& set = model->TaperSets[model->TaperSetCount++];
  set.Mode = TAPERSET::kEndToEnd;
  set.Id = -0.01;
  set.Lengths = {0.1, kTaperEndMarker};
  set.Radii = {0.002, 0.003};
  AddRealWire(2.5, -0.01, 0.0);  // pieces 0.1 m (1 wire) and 2.4 m (5 wires)
  AddRealWire(0.1, -0.02, 0.0);  // no set with this id
  AddRealWire(0.1, 0.001, 0.0);  // the build goes on after the missing set

  // The missing set makes the build return false, but every wire is still segmented. The taper
  // pieces give 1 + 5 wires, the wire without a set gives 1 and the last wire gives 1, for a total
  // of 8. Only one message is recorded.
  EXPECT_FALSE(BuildCalcWires(*model, *realWires));
  ASSERT_EQ(boxes.infos.size(), 1u);
  EXPECT_EQ(boxes.infos[0], "R = -20.0  No description for this R(Taper wire set) ");
  ASSERT_EQ(model->CalcWireCount, 8);
  EXPECT_EQ(model->CalcWires[0].Radius, 0.002);
  EXPECT_EQ(model->CalcWires[5].Radius, 0.003);
  EXPECT_EQ(model->CalcWires[5].ElementIndex, 0);
  EXPECT_EQ(model->CalcWires[6].Radius, -0.02);  // segmented as a plain wire
  EXPECT_EQ(model->CalcWires[6].ElementIndex, 1);
  EXPECT_EQ(model->CalcWires[7].ElementIndex, 2);
}

TEST_F(CalcWireBuild, MoreCalculationWiresThanTheArrayHoldsFailTheBuild) {
  // 1429 wires of 7 calculation wires need 10003
  for (int i = 0; i < 1429; ++i) AddRealWire(5.0, 0.001, 0.0);
  EXPECT_FALSE(BuildCalcWires(*model, *realWires));
  ASSERT_EQ(boxes.infos.size(), 1u);
  // The program's text, and the limit beside it.
  EXPECT_EQ(boxes.infos[0],
            "Too mauch wires! MININEC divides the model's 1429 wires into wires of its own, graded toward their ends, "
            "more than the 10000 it calculates: use fewer wires, or NEC-2.");
  // Segmentation stops with the array full rather than at the 10003 wires asked for.
  EXPECT_EQ(model->CalcWireCount, kCalcWireCapacity);

  // exactly full is fine
  boxes.infos.clear();
  realWires->Count = 0;
  // Each 0.1 m wire gives one calculation wire, so kCalcWireCapacity wires fill the array exactly.
  for (int i = 0; i < kCalcWireCapacity; ++i) AddRealWire(0.1, 0.001, 0.0);
  EXPECT_TRUE(BuildCalcWires(*model, *realWires));
  EXPECT_EQ(model->CalcWireCount, kCalcWireCapacity);
  EXPECT_TRUE(boxes.infos.empty());
}

TEST_F(CalcWireBuild, MoreRealWiresThanElementsAreRefused) {
  // The element limit is checked before anything is written, so both counts stay 0 even though all
  // these wires are disabled.
  for (int i = 0; i < kElementCapacity + 1; ++i) AddRealWire(0.1, 0.001, 0.0, 0);
  EXPECT_FALSE(BuildCalcWires(*model, *realWires));
  EXPECT_EQ(boxes.infos, std::vector<std::string>{"Too mauch wires! The model makes 10001 wires (copies and the "
                                                  "pieces of arcs and helices included); MININEC calculates at most "
                                                  "10000."});
  EXPECT_EQ(model->ElementCount, 0);
  EXPECT_EQ(model->CalcWireCount, 0);

  // A real-wire build that was cut off: the store that ran out.
  const struct {
    WireStore store;
    const char* text;
  } cut[] = {
      {WireStore::RealWires,
       "Too mauch wires! The model makes more than 22500 wires (copies and the pieces of arcs and helices included); "
       "MININEC calculates at most 10000."},
      {WireStore::CopyGroups, "Too mauch wires! The model has more than 100 GM cards, more than the program holds."},
  };
  for (const auto& c : cut) {
    boxes.infos.clear();
    // A store with a recorded Overflow is refused whatever its Count. The message names the store
    // that ran out.
    realWires->Count = 1;
    realWires->Overflow = c.store;
    EXPECT_FALSE(BuildCalcWires(*model, *realWires));
    EXPECT_EQ(boxes.infos, std::vector<std::string>{c.text});
  }
}

TEST_F(CalcWireBuild, UnsegmentableWiresAreReported) {
  // A radius of 5 m equals half the 10 m wavelength, so the wire is refused and no calculation
  // wire is added.
  AddRealWire(20.0, 5.0, 0.0);
  EXPECT_FALSE(BuildCalcWires(*model, *realWires));
  EXPECT_EQ(boxes.infos, std::vector<std::string>{"Wire 1: R = 5 m is not less than half the wavelength (5.0 m)."});
  EXPECT_EQ(model->CalcWireCount, 0);

  // Half a wavelength too short for three decimals: its digits are kept.
  boxes.infos.clear();
  // Half this wavelength is about 1.5e-6 m. The message gives it in significant digits, where
  // three decimals would show zero.
  model->Wavelength = 299.792458 / 99999999.0;
  realWires->Wires[0].Radius = 0.001;
  EXPECT_FALSE(BuildCalcWires(*model, *realWires));
  EXPECT_EQ(boxes.infos,
            std::vector<std::string>{"Wire 1: R = 0.001 m is not less than half the wavelength (1.499e-06 m)."});
  model->Wavelength = 10.0;

  boxes.infos.clear();
  realWires->Wires[0].Radius = 0.001;
  // SC of 1 cannot grow the end segments, so the build reports EC and SC instead of segmenting.
  model->SC = 1.0;
  EXPECT_FALSE(BuildCalcWires(*model, *realWires));
  EXPECT_EQ(boxes.infos, std::vector<std::string>{"Segmentation: EC = 2 and SC = 1.0 cannot grade the segments (EC "
                                                  "must be at least 1, SC above 1)."});
}

TEST_F(CalcWireBuild, ViewSplitTakesTheRealWire) {
  TAPERSET set;
  set.Mode = 0;
  set.Lengths = {1.0, 0.5, kTaperEndMarker};
  set.Radii = {0.001, 0.002, 0.003};
  const REALWIRE& wire = AddRealWire(3.0, -0.01, 1.0);
  TaperSplit pieces;
  // The symmetric set uses a 1.0 m centre with 0.5 m steps on each side, which covers 2.0 m. The
  // 3.0 m wire has 0.5 m left at each end, giving 5 pieces. Each piece carries the wire's Tag in
  // I1 and z in F3 and F6, and the last ends at 3.0. The centre piece, pieces[2], takes the first
  // radius, 0.001.
  ASSERT_EQ(SplitTaperWireView(pieces, *model, set, wire), 5);
  EXPECT_EQ(pieces[0].I1, wire.Tag);
  EXPECT_EQ(pieces[0].F3, 1.0);
  EXPECT_EQ(pieces[4].F4, 3.0);
  EXPECT_EQ(pieces[4].F6, 1.0);
  EXPECT_EQ(pieces[2].F7, 0.001);
}

}  // namespace
}  // namespace vorlix
