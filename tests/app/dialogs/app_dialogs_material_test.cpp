// "User material" opened by a double click on the material box or by choosing the user
// material: stored values, refusals, the fallback to "No loss" and stale results.
#include <QAbstractItemView>
#include <QComboBox>
#include <QRadioButton>

#include "app/dialogs/user_mater.h"
#include "model/records/materials.h"
#include "model/results/result_history.h"
#include "tests/app/fixtures/app_dialogs_fixture.h"
#include "tests/app/fixtures/window_parts.h"

namespace vorlix {
namespace {

class UserMaterialDialogTest : public DialogWindowTest {
 protected:
  static QComboBox* Materials(TMainWnd& window) { return Child<QComboBox>(window, "MaterialSel"); }
  // A user's double click: the first press opens the box's list, the second lands on the
  // open list at the same place.
  static bool DoubleClickMaterials(TMainWnd& window, const std::function<void(TUserMater&)>& drive) {
    return WithDialog<TUserMater>(
        [&] {
          QComboBox* box = Materials(window);
          QTest::mousePress(box, Qt::LeftButton, {}, box->rect().center());
          EXPECT_TRUE(QTest::qWaitFor([&] { return box->view()->isVisible(); }, 2000));
          QWidget* list = box->view()->viewport();
          const QPoint at = list->mapFromGlobal(box->mapToGlobal(box->rect().center()));
          QTest::mousePress(list, Qt::LeftButton, {}, at);
          QTest::mouseRelease(list, Qt::LeftButton, {}, at);
        },
        drive);
  }
  // Chooses the item with a click into the box's open list.
  static bool ChooseUserMaterial(TMainWnd& window, const std::function<void(TUserMater&)>& drive) {
    return WithDialog<TUserMater>(
        [&] {
          QComboBox* box = Materials(window);
          box->showPopup();
          QAbstractItemView* list = box->view();
          EXPECT_TRUE(QTest::qWaitForWindowExposed(list->window()));
          const QRect item = list->visualRect(list->model()->index(kUserMaterial, 0));
          QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
        },
        drive);
  }
};

TEST_F(UserMaterialDialogTest, OkStoresTheValuesAndCancelKeepsThem) {
  auto window = StartWindow();
  ASSERT_TRUE(window->OpenModelFile(Example("dipole.vxq")));
  ASSERT_TRUE(ChooseUserMaterial(*window, [](TUserMater& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "User material");
    TypeInto(Field(dialog, "LOEdit"), "1,724");  // "," typed becomes "."
    TypeInto(Field(dialog, "USEdit"), "1");
    PressOk(dialog);
  }));
  EXPECT_DOUBLE_EQ(window->Doc().User().UserResistivity, 1.724e-8);
  EXPECT_DOUBLE_EQ(window->Doc().User().UserPermeability, 1.0);
  ASSERT_TRUE(DoubleClickMaterials(*window, [](TUserMater& dialog) {
    EXPECT_EQ(Field(dialog, "LOEdit")->text(), "1.724");
    TypeInto(Field(dialog, "LOEdit"), "5");
    PressCancel(dialog);
  }));
  EXPECT_DOUBLE_EQ(window->Doc().User().UserResistivity, 1.724e-8);
}

TEST_F(UserMaterialDialogTest, ChoosingItAsksForValuesAndAConfirmedChangeStalesTheModel) {
  auto window = StartWindow();
  ASSERT_TRUE(window->OpenModelFile(Example("dipole.vxq")));
  MarkFresh(*window);
  const int before = window->AntDef().Env.Material;
  ASSERT_NE(before, kUserMaterial);
  // No values given: Cancel goes back to the material chosen before.
  ASSERT_TRUE(ChooseUserMaterial(*window, [](TUserMater& dialog) { PressCancel(dialog); }));
  EXPECT_EQ(Materials(*window)->currentIndex(), before);
  EXPECT_EQ(window->AntDef().Env.Material, before);

  ASSERT_TRUE(ChooseUserMaterial(*window, [](TUserMater& dialog) {
    TypeInto(Field(dialog, "LOEdit"), "1.724");
    PressOk(dialog);
  }));
  EXPECT_EQ(Materials(*window)->currentText(), "User material");
  EXPECT_EQ(window->AntDef().Env.Material, kUserMaterial);

  // Start keeps the user material: the box has its item now.
  MarkFresh(*window);
  CalculationOf(*window).CalTrgBtnClick();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !CalculationOf(*window).CalculationRunning(); }, 60000));
  ASSERT_TRUE(window->Doc().ResultsAreCurrent());
  EXPECT_EQ(window->AntDef().Env.Material, kUserMaterial);
  MarkFresh(*window);
  ASSERT_TRUE(DoubleClickMaterials(*window, [](TUserMater& dialog) {
    TypeInto(Field(dialog, "LOEdit"), "2.5");
    PressOk(dialog);
  }));
  EXPECT_EQ(window->AntDef().Modified, 1);
  EXPECT_FALSE(window->Doc().ResultsAreCurrent());
}

// St-Steel is a material of its own: the Down key reaches it without the user material's
// dialog, its tool tip gives its resistivity, and a NEC-2 run adds its loss. The user
// material chosen after it asks for values; Cancel, and an OK without a resistivity
// (refused with a message), leave St-Steel chosen.
TEST_F(UserMaterialDialogTest, StainlessSteelIsChosenWithoutTheUserMaterialAndStaysWhenThatIsCancelled) {
  auto window = StartWindow();
  ASSERT_TRUE(window->OpenModelFile(Example("dipole.vxq")));
  ASSERT_EQ(window->Doc().User().UserResistivity, 0.0);
  QTest::mouseClick(Child<QRadioButton>(*window, "NcRB"), Qt::LeftButton);
  ActivateForKeys(*window);
  QComboBox* box = Materials(*window);
  box->setFocus();
  QTest::keyClick(box, Qt::Key_Home);
  ASSERT_EQ(box->currentIndex(), kNoLossMaterial);
  ASSERT_TRUE(RunCalculation(*window));
  const double lossless =
      window->Doc().ResultHistory().SummaryAt(window->Doc().ResultHistory().Count() - 1).Sources[0].ZRe;

  EXPECT_FALSE(WithDialog<TUserMater>(
      [&] {
        while (box->currentIndex() < kStainlessSteel) QTest::keyClick(box, Qt::Key_Down);
      },
      [](TUserMater&) {}));
  EXPECT_EQ(box->currentText(), "St-Steel");
  EXPECT_EQ(window->AntDef().Env.Material, kStainlessSteel);
  EXPECT_EQ(box->toolTip(), "Resistivity = 7.19e-07(sim), permeability = 1.0");
  ASSERT_TRUE(RunCalculation(*window));
  // A thin steel dipole at 14 MHz loses ohms (about 5 for a 10 m dipole of 1 mm radius); the
  // fault ran it lossless, with exactly the resistance of "No loss".
  const double steel =
      window->Doc().ResultHistory().SummaryAt(window->Doc().ResultHistory().Count() - 1).Sources[0].ZRe;
  EXPECT_GT(steel - lossless, 0.5) << steel << " against " << lossless;

  MessageBoxAnswers answers;
  ASSERT_TRUE(WithDialog<TUserMater>([&] { QTest::keyClick(box, Qt::Key_Down); },
                                     [](TUserMater& dialog) {
                                       PressOk(dialog);  // resistivity 0: refused, the dialog stays
                                       EXPECT_TRUE(dialog.isVisible());
                                       PressCancel(dialog);
                                     }));
  ASSERT_EQ(answers.Texts().size(), 1);
  EXPECT_TRUE(answers.Texts().front().startsWith("Resistivity")) << answers.Texts().front().toStdString();
  EXPECT_EQ(box->currentText(), "St-Steel");
  EXPECT_EQ(window->AntDef().Env.Material, kStainlessSteel);
  EXPECT_EQ(window->Doc().User().UserResistivity, 0.0);
}

TEST_F(UserMaterialDialogTest, BadTextsAreRefusedAndNothingChanges) {
  auto window = StartWindow();
  ASSERT_TRUE(window->OpenModelFile(Example("dipole.vxq")));
  window->Doc().ChangeUserMaterial({1.724e-8, 1.0});
  Materials(*window)->setCurrentIndex(kUserMaterial);  // a double click opens the user material only
  MarkFresh(*window);
  const std::string before = ModelImage(*window);
  for (const char* bad : {"", "abc", ".", "-1", "1e999", "2e12"}) {
    for (const char* field : {"LOEdit", "USEdit"}) {
      SCOPED_TRACE(std::string(field) + " = \"" + bad + "\"");
      MessageBoxAnswers answers;
      ASSERT_TRUE(DoubleClickMaterials(*window, [&](TUserMater& dialog) {
        TypeInto(Field(dialog, field), bad);
        PressOk(dialog);
        EXPECT_TRUE(dialog.isVisible());
        PressCancel(dialog);
      }));
      ASSERT_EQ(answers.Texts().size(), 1);
      EXPECT_TRUE(answers.Texts().front().startsWith(field == std::string("LOEdit") ? "Resistivity" : "Permeability"));
      EXPECT_DOUBLE_EQ(window->Doc().User().UserResistivity, 1.724e-8);
      EXPECT_DOUBLE_EQ(window->Doc().User().UserPermeability, 1.0);
      EXPECT_EQ(ModelImage(*window), before);
      EXPECT_EQ(window->AntDef().Modified, 0);
    }
  }
}

TEST_F(UserMaterialDialogTest, RefusedDuringAnEngineCall) {
  auto window = StartWindow();
  {
    auto call = CalculationOf(*window).EngineBusy().BeginEngineCall([] {});
    QComboBox* box = Materials(*window);
    EXPECT_FALSE(box->isEnabled()) << "locked with the window";
    EXPECT_FALSE(WithDialog<TUserMater>([&] { QTest::mouseDClick(box, Qt::LeftButton, {}, box->rect().center()); },
                                        [](TUserMater&) {}));
  }
  EXPECT_TRUE(Materials(*window)->isEnabled());
}

}  // namespace
}  // namespace vorlix
