// Two main windows in one program each own their document and their view windows: a model
// opened, calculated and shown in another unit in one window leaves the other window's
// model, wires, settings, history and view windows as they were.
#include <QComboBox>

#include "model/records/antdef.h"
#include "tests/app/fixtures/app_model_fixture.h"
#include "tests/app/fixtures/window_parts.h"
#include "views/far_field_2d_window.h"

namespace vorlix {
namespace {

TEST_F(ModelWindowTest, TwoWindowsKeepTheirOwnDocuments) {
  auto first = StartWindow();
  auto second = StartWindow();
  const QString dipole = Example("dipole.pzl");
  OpenThroughMenu(*first, dialogs_, dipole);
  ASSERT_GT(first->AntDef().ElementCount, 0);
  ClickStart(*first);
  ASSERT_TRUE(first->Doc().ResultsAreCurrent());
  Child<QComboBox>(*first, "UnitCB")->setCurrentIndex(2);  // "Feet"

  const Document& untouched = second->Doc();
  EXPECT_EQ(untouched.TheAntDef().ElementCount, 0);
  EXPECT_EQ(untouched.TheRealWires().Count, 0);
  EXPECT_EQ(untouched.ResultHistory().Count(), 0);
  EXPECT_EQ(untouched.ModelFileName(), "");
  EXPECT_EQ(untouched.JobSettings().LengthUnit, kUnitMetres);
  EXPECT_EQ(untouched.ShownUnit().LengthScale, 1.0);
  EXPECT_FALSE(second->Commands()[Command::PlotFarField2D]->isEnabled());
  // The view windows are each window's own too.
  first->Commands()[Command::PlotFarField2D]->trigger();
  ASSERT_NE(ViewWindowsOf(*first).FarField2DWindow(), nullptr);
  EXPECT_EQ(ViewWindowsOf(*second).FarField2DWindow(), nullptr);
  ViewWindowsOf(*first).CloseFarField2DWindow();

  // The other way round: the second window's model leaves the first one's.
  ASSERT_TRUE(second->OpenModelFile(Example("yagi3.pzl")));
  EXPECT_EQ(first->Doc().ModelFileName(), dipole.toStdString());
  EXPECT_EQ(first->Doc().TheRealWires().Count, first->AntDef().ElementCount);
  EXPECT_EQ(first->Doc().ResultHistory().Count(), 1);
  EXPECT_EQ(first->Doc().JobSettings().LengthUnit, kUnitFeet);
  EXPECT_EQ(second->Doc().JobSettings().LengthUnit, kUnitMetres);
  EXPECT_NE(second->AntDef().ElementCount, first->AntDef().ElementCount);
}

}  // namespace
}  // namespace vorlix
