// "Search and replace" opened with Ctrl+R: which wire coordinates take the new value (all
// axes or one, the mirrored value, the display unit), nothing found, refused texts, Cancel
// and the engine-busy refusal.
#include <QButtonGroup>
#include <QCheckBox>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>

#include "app/dialogs/val_rep_dlg.h"
#include "app/pages/wire_page.h"
#include "platform/gui/check_list.h"
#include "tests/app/fixtures/app_dialogs_fixture.h"
#include "tests/app/fixtures/window_parts.h"

namespace vorlix {
namespace {

// yagi3: reflector (-4.2, -5.35, 0)-(-4.2, 5.35, 0), driven element (0, -5.08, 0)-(0, 5.08, 0),
// director (3.2, -4.9, 0)-(3.2, 4.9, 0).
using Ends = std::array<double, 6>;
// Each array lists a wire's two ends in the order WireEnds returns them: start x, y, z, then end
// x, y, z; the cases reuse them for wires the replacement must leave as they were.
constexpr Ends kReflector = {-4.2, -5.35, 0, -4.2, 5.35, 0};
constexpr Ends kDriven = {0, -5.08, 0, 0, 5.08, 0};
constexpr Ends kDirector = {3.2, -4.9, 0, 3.2, 4.9, 0};

class SearchReplaceDialogTest : public DialogWindowTest {
 protected:
  // Ctrl+R typed on the main window.
  static bool SearchReplace(TMainWnd& window, const std::function<void(TValRepDlg&)>& drive) {
    // WithDialog gives false when the keys open no dialog, which the engine-busy test below relies
    // on.
    return WithDialog<TValRepDlg>(
        [&] {
          ActivateForKeys(window);
          QTest::keyClick(&window, Qt::Key_R, Qt::ControlModifier);
        },
        drive);
  }
  // Radio buttons are found by their shown text, such as "All" or "only Y"; a text that matches
  // none clicks nothing and leaves the dialog's own choice of axes.
  static void Choose(TValRepDlg& dialog, const char* axes) {
    for (QRadioButton* item : dialog.findChildren<QRadioButton*>())
      if (item->text() == axes) QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(8, item->height() / 2));
  }
  // The mirror box starts ticked, so one click at its left end unticks it.
  static void UntickMirror(TValRepDlg& dialog) {
    auto* mirror = dialog.findChild<QCheckBox*>("InvSel");
    QTest::mouseClick(mirror, Qt::LeftButton, {}, QPoint(8, mirror->height() / 2));
    EXPECT_FALSE(mirror->isChecked());
  }
  // The coordinates come back in metres whatever the unit box shows; the feet case expects 3.048,
  // which is 10 ft.
  static Ends WireEnds(TMainWnd& window, int element) {
    const ANTCARD& wire = window.AntDef().Elements[static_cast<std::size_t>(element)];
    return {wire.F1, wire.F2, wire.F3, wire.F4, wire.F5, wire.F6};
  }
};

TEST_F(SearchReplaceDialogTest, ChosenCoordinatesTakeTheNewValue) {
  const struct Case {
    const char* name;
    int unit;  // index of the unit box: 0 metre, 2 foot
    const char* old_text;
    const char* new_text;
    const char* axes;
    bool mirror;
    // The expected ends after the replacement; with the mirror on, 5.35 to 5.5 also turns -5.35
    // into -5.5, and with it off only the +5.35 end changes.
    Ends reflector, driven, director;
  } cases[] = {
      {"all, mirrored", 0, "5.35", "5.5", "All", true, {-4.2, -5.5, 0, -4.2, 5.5, 0}, kDriven, kDirector},
      {"mirror off", 0, "5.35", "5.5", "All", false, {-4.2, -5.35, 0, -4.2, 5.5, 0}, kDriven, kDirector},
      {"negative value found, its mirror too",
       0,
       "-4.2",
       "-4,5",
       "All",
       true,
       {-4.5, -5.35, 0, -4.5, 5.35, 0},
       kDriven,
       kDirector},
      // 0 is in X of the driven element and in every Z: only X is looked at.
      {"only X", 0, "0", "0.25", "only X", true, kReflector, {0.25, -5.08, 0, 0.25, 5.08, 0}, kDirector},
      {"only Z",
       0,
       "0",
       "1",
       "only Z",
       true,
       {-4.2, -5.35, 1, -4.2, 5.35, 1},
       {0, -5.08, 1, 0, 5.08, 1},
       {3.2, -4.9, 1, 3.2, 4.9, 1}},
      // Matched at the 5 decimals a coordinate is shown with.
      {"5 decimals", 0, "4.900004", "5", "only Y", true, kReflector, kDriven, {3.2, -5, 0, 3.2, 5, 0}},
      // 3.2 m is 10.49869 ft; the new value is in feet as well.
      {"in feet", 2, "10.49869", "10", "All", true, kReflector, kDriven, {3.048, -4.9, 0, 3.048, 4.9, 0}},
  };
  // Each case opens yagi3 afresh, so no earlier replacement is in the model it searches.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto window = OpenFresh("yagi3.vxq");
    // The unit is chosen before MarkFresh, so the Modified and CalcLog checks below count only
    // what the replacement did.
    Child<QComboBox>(*window, "UnitCB")->setCurrentIndex(c.unit);
    MarkFresh(*window);
    MessageBoxAnswers answers;
    ASSERT_TRUE(SearchReplace(*window, [&](TValRepDlg& dialog) {
      EXPECT_EQ(dialog.windowTitle(), "Search and replace");
      TypeInto(Field(dialog, "EditOld"), c.old_text);
      TypeInto(Field(dialog, "EditNew"), c.new_text);
      Choose(dialog, c.axes);
      if (!c.mirror) UntickMirror(dialog);
      PressOk(dialog);
    }));
    // A value that is found is replaced without any message box.
    EXPECT_TRUE(answers.Texts().isEmpty());
    // Exact after the unit conversion, up to the last bit of the feet's factor.
    const auto expect_ends = [&](int element, const Ends& expected) {
      const Ends ends = WireEnds(*window, element);
      for (std::size_t k = 0; k < ends.size(); ++k) EXPECT_NEAR(ends[k], expected[k], 1e-12) << element << "/" << k;
    };
    expect_ends(0, c.reflector);
    expect_ends(1, c.driven);
    expect_ends(2, c.director);
    EXPECT_EQ(window->AntDef().Modified, 1);
    EXPECT_EQ(window->Doc().JobSettings().CalcLog, 1);
    Child<QComboBox>(*window, "UnitCB")->setCurrentIndex(0);
  }
}

TEST_F(SearchReplaceDialogTest, AReplacementStalesTheRunAndKeepsTheSelectedWire) {
  auto window = OpenFresh("yagi3.vxq");
  ASSERT_TRUE(RunCalculation(*window));
  // The director chosen in the wire list.
  QTabBar* tabs = Child<QTabWidget>(*window, "ContrPageC")->tabBar();
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
  auto* wires = Child<CheckListBox>(*window, "WrsLB");
  const QRect director = wires->visualItemRect(wires->item(2));
  QTest::mouseClick(wires->viewport(), Qt::LeftButton, {}, QPoint(director.right() - 10, director.center().y()));
  // Selected counts from 1, so row 2 reads as 3.
  ASSERT_EQ(WiresPageOf(*window).Selected(), 3);
  MarkFresh(*window);
  ASSERT_TRUE(SearchReplace(*window, [](TValRepDlg& dialog) {
    TypeInto(Field(dialog, "EditOld"), "4.9");
    TypeInto(Field(dialog, "EditNew"), "5");
    PressOk(dialog);
  }));
  // Index 4 is the end's y: the director's 4.9 becomes 5, and its mirrored -4.9 is not checked
  // here.
  EXPECT_EQ(WireEnds(*window, 2)[4], 5.0);
  EXPECT_FALSE(window->Doc().ResultsAreCurrent());
  // The replacement keeps the same wire selected in the list.
  EXPECT_EQ(WiresPageOf(*window).Selected(), 3);
  EXPECT_EQ(window->AntDef().Modified, 1);
}

TEST_F(SearchReplaceDialogTest, NothingFoundOrNothingNewLeavesTheModel) {
  const struct Case {
    const char* old_text;
    const char* new_text;
    const char* axes;
    bool message;  // "not found" told
  } cases[] = {
      {"7.5", "8", "All", true},
      {"5.35001", "8", "All", true},  // beyond the shown decimals
      {"5.35", "8", "only X", true},  // there only in Y
      {"3.2", "3.2", "All", false},   // found, but the value stays
  };
  // Each case opens its own window and compares the whole model image, so a search that finds
  // nothing to change must leave every byte as it was.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.old_text) + " " + c.axes);
    auto window = OpenFresh("yagi3.vxq");
    const std::string before = ModelImage(*window);
    MessageBoxAnswers answers;
    ASSERT_TRUE(SearchReplace(*window, [&](TValRepDlg& dialog) {
      TypeInto(Field(dialog, "EditOld"), c.old_text);
      TypeInto(Field(dialog, "EditNew"), c.new_text);
      Choose(dialog, c.axes);
      PressOk(dialog);
    }));
    // Only a value that is not found gives a message; a value found and replaced by itself gives
    // none and still does not mark the model as changed.
    if (c.message) {
      ASSERT_EQ(answers.Texts().size(), 1);
      EXPECT_EQ(answers.Texts().front(), QString("The value %1 was not found.").arg(c.old_text));
    } else {
      EXPECT_TRUE(answers.Texts().isEmpty());
    }
    EXPECT_EQ(ModelImage(*window), before);
    EXPECT_EQ(window->AntDef().Modified, 0);
    EXPECT_EQ(window->Doc().JobSettings().CalcLog, 0);
  }
}

TEST_F(SearchReplaceDialogTest, BadTextsAreRefusedAndCancelKeepsTheModel) {
  auto window = OpenFresh("yagi3.vxq");
  const std::string before = ModelImage(*window);
  // "0" and "-1" are coordinates like any other here.
  for (const char* bad : {"", "abc", ".", "1e999", "2e6", "-2e6"}) {
    // Each bad text goes into one field while the other holds a valid value, so the one message
    // must name that field: "Value to search" or "Value to replace".
    for (const char* field : {"EditOld", "EditNew"}) {
      SCOPED_TRACE(std::string(field) + " = \"" + bad + "\"");
      MessageBoxAnswers answers;
      ASSERT_TRUE(SearchReplace(*window, [&](TValRepDlg& dialog) {
        TypeInto(Field(dialog, "EditOld"), "5.35");
        TypeInto(Field(dialog, "EditNew"), "5.5");
        TypeInto(Field(dialog, field), bad);
        PressOk(dialog);
        // A refused OK leaves the dialog open, so Cancel has to close it before the next case can
        // open it again.
        EXPECT_TRUE(dialog.isVisible());
        PressCancel(dialog);
      }));
      ASSERT_EQ(answers.Texts().size(), 1);
      EXPECT_TRUE(
          answers.Texts().front().startsWith(field == std::string("EditOld") ? "Value to search" : "Value to replace"));
      EXPECT_EQ(ModelImage(*window), before);
      EXPECT_EQ(window->AntDef().Modified, 0);
    }
  }
  // Cancel after valid edits.
  ASSERT_TRUE(SearchReplace(*window, [](TValRepDlg& dialog) {
    TypeInto(Field(dialog, "EditOld"), "5.35");
    TypeInto(Field(dialog, "EditNew"), "5.5");
    Choose(dialog, "only Y");
    PressCancel(dialog);
  }));
  EXPECT_EQ(ModelImage(*window), before);
  EXPECT_EQ(window->AntDef().Modified, 0);
  EXPECT_EQ(window->Doc().JobSettings().CalcLog, 0);
}

TEST_F(SearchReplaceDialogTest, RefusedDuringAnEngineCall) {
  auto window = OpenFresh("yagi3.vxq");
  // While the call object lives, the window is locked, so Ctrl+R opens no dialog and SearchReplace
  // gives false.
  auto call = CalculationOf(*window).EngineBusy().BeginEngineCall([] {});
  EXPECT_FALSE(SearchReplace(*window, [](TValRepDlg&) {}));
}

}  // namespace
}  // namespace vorlix
