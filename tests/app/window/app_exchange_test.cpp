// Copying between the model and the window's controls, and the end of every edit.
#include "model/records/antdef.h"
#include "model/records/job_settings.h"
#include "model/wires/real_wires.h"
#include "tests/app/fixtures/app_model_fixture.h"

namespace vorlix {
namespace {

// One EditModel call changes several fields at once; afterwards each control shows its new value,
// the model counts as changed, the real wires are rebuilt and the memo is refreshed.
TEST_F(ModelWindowTest, TheModelShowsInTheControlsAndAnEditEndsWithTheWholeSequence) {
  auto window = StartWindow();
  ASSERT_TRUE(window->OpenModelFile(Example("yagi3.vxq")));
  const ANTDEF& model = window->AntDef();
  EditModel(*window, [&](ANTDEF& edited) {
    edited.DesignFrequency = 0.0;  // shown as 14.15 MHz, and the edited follows
    edited.DM1 = 400;
    edited.Env.Z0R = 75.0f;
    edited.Env.GroundType = GroundType::Perfect;
    edited.Env.AntHeight = 12.5;
    edited.Env.Material = 2;
    edited.Elements[0].F3 = -0.5;  // the reflector drops half a metre
  });

  EXPECT_DOUBLE_EQ(model.DesignFrequency, 14.15);
  EXPECT_DOUBLE_EQ(window->Doc().ShownUnit().RValue, kSpeedOfLight / 14.15);
  EXPECT_EQ(Child<QComboBox>(*window, "Freq")->currentText(), "14.15");
  EXPECT_EQ(Child<QComboBox>(*window, "EditDM1")->currentText(), "400");
  EXPECT_EQ(Child<QComboBox>(*window, "ZCB")->currentText(), "75");
  EXPECT_TRUE(Child<QAbstractButton>(*window, "CalcSel1")->isChecked());
  EXPECT_EQ(Child<QComboBox>(*window, "AntHeight")->currentText(), "12.5");
  EXPECT_EQ(Child<QComboBox>(*window, "MaterialSel")->currentText(), "Aluminium");
  EXPECT_EQ(model.Modified, 1);
  // The model's LowestZ adds the 12.5 m height to the reflector's -0.5 m, giving 12.0. Adding the
  // height twice would give 24.5.
  EXPECT_DOUBLE_EQ(window->Doc().TheRealWires().LowestZ, -0.5);  // the real wires were rebuilt
  EXPECT_DOUBLE_EQ(model.LowestZ, 12.0);                         // and the height added once
  EXPECT_TRUE(MemoText(*window).contains("Wires = 3"));
}

TEST_F(ModelWindowTest, TheHiddenNameAndUnitBoxesChangeTheModelOnlyWhenTheyDiffer) {
  auto window = StartWindow();
  ASSERT_TRUE(window->OpenModelFile(Example("dipole.vxq")));
  const ANTDEF& model = window->AntDef();
  auto* name = Child<QLineEdit>(*window, "AntName");
  // This text equals the model's own name, so the model is not marked as changed. Only the
  // differing name below sets Modified.
  name->setText("Dipole for 14.15 MHz");
  EXPECT_EQ(model.Modified, 0);
  name->setText("Dipole for 14.2 MHz");
  EXPECT_EQ(model.NameText(), "Dipole for 14.2 MHz");
  EXPECT_EQ(model.Modified, 1);

  Child<QComboBox>(*window, "UnitCB")->setCurrentIndex(1);  // "Lambda"
  EXPECT_EQ(window->Doc().JobSettings().LengthUnit, kUnitWavelengths);
  // In wavelengths, one unit is about 21.187 m: 299.8 / 14.15, the wavelength at the dipole's
  // design frequency.
  EXPECT_NEAR(window->Doc().ShownUnit().LengthScale, 21.187, 0.001);
  Child<QComboBox>(*window, "UnitCB")->setCurrentIndex(2);  // "Feet"
  // In feet, one unit is 0.3048 m, the metres in one foot.
  EXPECT_DOUBLE_EQ(window->Doc().ShownUnit().LengthScale, 0.3048);
}

}  // namespace
}  // namespace vorlix
