// "Stack" opened by "make &Stack": the limit, overlap and ground checks (with the dialog kept
// open on the user's values), the counts taken in 64 bits, the unit switch, the settings stored
// or the copies built into a new description, the copies run with their lines where the
// vertical position puts them, the view fitted to them, and Cancel and the engine-busy refusal.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <complex>
#include <cstdint>

#include "app/antenna_view/antenna_view_image.h"
#include "app/dialogs/stack_dlg_box.h"
#include "app/pages/wire_page.h"
#include "app/shared/main_commands.h"
#include "model/wires/real_wires.h"
#include "platform/gui/check_list.h"
#include "tests/app/fixtures/app_dialogs_fixture.h"
#include "tests/app/fixtures/window_parts.h"
#include "views/antenna_drawing.h"

namespace vorlix {
namespace {

// A ".pzl" model at 14.15 MHz: `wires` horizontal wires 1 m long along X, all at Y = 0 and
// Z = 10 (no extent across Y or Z, so any spacing clears them), sources on the first wires
// and R + jX loads after them.
QByteArray FlatModel(int wires, int sources, int loads) {
  QByteArray text = "flat\r\n*\r\n14.15\r\n***Wires***\r\n" + QByteArray::number(wires) + "\r\n";
  for (int w = 0; w < wires; ++w)
    text += QByteArray::number(w * 2) + ",0,10," + QByteArray::number(w * 2 + 1) + ",0,10,0.001,5\r\n";
  text += "***Source***\r\n" + QByteArray::number(sources) + ",1\r\n";
  for (int s = 0; s < sources; ++s) text += "w" + QByteArray::number(s + 1) + "c,0,1\r\n";
  text += "***Load***\r\n" + QByteArray::number(loads) + ",1\r\n";
  for (int l = 0; l < loads; ++l) text += "w" + QByteArray::number(l % wires + 1) + "c,1,10,20\r\n";
  return text + "***Segmentation***\r\n\r\n***G/H/M/R/AzEl/X***\r\n0,0\r\n";
}

// A vertical wire from Z = 0 to 3 m and a second one beside it, 1 m off along Y; a source
// on the first, a load on the second.
const QByteArray kTallModel =
    "tall\r\n*\r\n14.15\r\n***Wires***\r\n2\r\n0,0,0,0,0,3,0.001,11\r\n0,1,0,0,1,3,0.001,11\r\n"
    "***Source***\r\n1,1\r\nw1c,0,1\r\n***Load***\r\n1,1\r\nw2c,1,10,20\r\n"
    "***Segmentation***\r\n\r\n***G/H/M/R/AzEl/X***\r\n0,0\r\n";

class StackDialogTest : public DialogWindowTest {
 protected:
  static bool MakeStack(TMainWnd& window, const std::function<void(TStackDlgBox&)>& drive) {
    return WithDialog<TStackDlgBox>([&] { window.Commands()[Command::MakeStack]->trigger(); }, drive);
  }
  static QComboBox* Box(TStackDlgBox& dialog, const char* name) { return dialog.findChild<QComboBox*>(name); }
  static void TypeCount(TStackDlgBox& dialog, const char* name, const QString& text) {
    QComboBox* box = Box(dialog, name);
    box->setFocus();
    box->lineEdit()->selectAll();
    QTest::keyClick(box->lineEdit(), Qt::Key_Delete);
    QTest::keyClicks(box->lineEdit(), text);
  }
  // A click on the button's box or caption (its middle may lie past the caption's end).
  static void Click(TStackDlgBox& dialog, const char* name) {
    auto* button = dialog.findChild<QAbstractButton*>(name);
    const QPoint at =
        qobject_cast<QPushButton*>(button) != nullptr ? button->rect().center() : QPoint(8, button->height() / 2);
    QTest::mouseClick(button, Qt::LeftButton, {}, at);
  }
  static QString Label(TStackDlgBox& dialog, const char* name) { return dialog.findChild<QLabel*>(name)->text(); }
  // "Zn = R+jX Ohm" of source n from the run's memo lines; NaN when the memo has none.
  static std::complex<double> Impedance(TMainWnd& window, int source) {
    const QRegularExpression line(QString(R"(Z%1 = ([-0-9.]+)([+-])j([0-9.]+) Ohm)").arg(source));
    const QRegularExpressionMatch match = line.match(MemoText(window));
    if (!match.hasMatch()) return {std::nan(""), std::nan("")};
    return {match.captured(1).toDouble(), match.captured(3).toDouble() * (match.captured(2) == "-" ? -1.0 : 1.0)};
  }
  // The view drawn again once its relayout has settled.
  static void Redrawn() {
    QTest::qWait(3 * TMainWnd::kRelayoutDelayMs);
    QApplication::processEvents();
  }
  std::unique_ptr<TMainWnd> OpenModel(const char* name, const QByteArray& text) {
    auto window = StartWindow();
    EXPECT_TRUE(window->OpenModelFile(WriteModelText(name, text)));
    MarkFresh(*window);
    return window;
  }
};

TEST_F(StackDialogTest, LimitMessagesKeepTheDialogOpenWithTheUsersValues) {
  const struct {
    const char* what;
    int wires, sources, loads;
    const char* horizontal;
    const char* vertical;
    const char* message;  // null: the stack passes
  } cases[] = {
      {"300 wires in 3 x 3", 300, 1, 0, "3", "3",
       "It's too much wires! 3 x 3 copies of 300 wires are 2700 wires; the limit is 2500."},
      {"300 wires in 2 x 4", 300, 1, 0, "2", "4", nullptr},
      // 65536 x 65536 is 0 in 32 bits, which would pass every limit.
      {"counts whose 32-bit product wraps", 1, 1, 0, "65536", "65536",
       "It's too much wires! 65536 x 65536 copies of 1 wire are 4294967296 wires; the limit is 2500."},
      {"3 wires in 1 x 1000", 3, 1, 0, "1", "1000",
       "It's too much wires! 1 x 1000 copies of 3 wires are 3000 wires; the limit is 2500."},
      {"10 sources in 4 x 2", 10, 10, 0, "4", "2",
       "It's too much sources! 4 x 2 copies of 10 sources are 80 sources; the limit is 64."},
      {"15 loads in 8 x 1", 10, 1, 15, "8", "1",
       "It's to much loads! 8 x 1 copies of 15 loads are 120 loads; the limit is 100."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto window = OpenModel("flat.pzl", FlatModel(c.wires, c.sources, c.loads));
    const std::string before = ModelImage(*window);
    MessageBoxAnswers answers;
    ASSERT_TRUE(MakeStack(*window, [&](TStackDlgBox& dialog) {
      TypeCount(dialog, "HC", c.horizontal);
      TypeCount(dialog, "VC", c.vertical);
      PressOk(dialog);
      if (c.message == nullptr) return;
      EXPECT_TRUE(dialog.isVisible());
      EXPECT_EQ(Box(dialog, "HC")->currentText(), c.horizontal);
      EXPECT_EQ(Box(dialog, "VC")->currentText(), c.vertical);
      PressCancel(dialog);
    }));
    if (c.message != nullptr) {
      EXPECT_EQ(answers.Texts(), QStringList{c.message});
      EXPECT_EQ(answers.Titles(), QStringList{"Error!!!"});
      EXPECT_EQ(ModelImage(*window), before);
      EXPECT_EQ(window->AntDef().Modified, 0);
    } else {
      EXPECT_TRUE(answers.Texts().isEmpty());
      EXPECT_EQ(window->AntDef().HorizontalStackCount, 2);
      EXPECT_EQ(window->AntDef().VerticalStackCount, 4);
      EXPECT_EQ(window->AntDef().Modified, 1);
    }
  }
}

// A deck's wire of tag 1500000000 stacked 2 x 1: the copy's tags would pass an integer. The
// dialog once took it, the view drew no copy and Start was refused without the cause.
TEST_F(StackDialogTest, CopiesWhoseTagsWouldPassAnIntegerAreRefusedNamingThem) {
  auto window = OpenModel("bigtag.nec",
                          "CM a wire of tag 1500000000\nCE\nGW 1500000000 11 -5 0 10 5 0 10 0.001\nGE 0\n"
                          "EX 0 1500000000 6 0 1 0\nFR 0 1 0 0 14.2 0\nEN\n");
  const std::string before = ModelImage(*window);
  MessageBoxAnswers answers;
  ASSERT_TRUE(MakeStack(*window, [&](TStackDlgBox& dialog) {
    TypeCount(dialog, "HC", "2");
    TypeCount(dialog, "VC", "1");
    PressOk(dialog);
    EXPECT_TRUE(dialog.isVisible());
    PressCancel(dialog);
  }));
  EXPECT_EQ(answers.Texts(),
            QStringList{"2 x 1 copies of tag step 1500000000 take tags up to 3000000000; the largest tag is "
                        "2147483647."});
  EXPECT_EQ(ModelImage(*window), before);
  EXPECT_EQ(window->AntDef().HorizontalStackCount, 1);
}

TEST_F(StackDialogTest, OverlapIsCheckedPerDirectionInTheChosenUnit) {
  auto window = OpenModel("tall.pzl", kTallModel);
  {
    MessageBoxAnswers answers;
    ASSERT_TRUE(MakeStack(*window, [&](TStackDlgBox& dialog) {
      EXPECT_EQ(dialog.windowTitle(), "Stack");
      EXPECT_EQ(Label(dialog, "LHW"), "Wl");
      TypeInto(Field(dialog, "HW"), "0.5");
      EXPECT_EQ(Field(dialog, "VW")->text(), "0.5");  // "Hor space = vert space"
      // 14.15 MHz: 0.5 wavelength is 10.59364 m; back in wavelengths it is 0.5 again.
      Click(dialog, "CBRmdSel");
      EXPECT_EQ(Field(dialog, "HW")->text(), "10.59364");
      EXPECT_EQ(Field(dialog, "VW")->text(), "10.59364");
      EXPECT_EQ(Label(dialog, "LVW"), "m");
      Click(dialog, "CBRmdSel");
      EXPECT_EQ(Field(dialog, "HW")->text(), "0.5");
      Click(dialog, "CBRmdSel");
      // The antenna is 3 m tall: two floors 3 m apart overlap, 3,01 m (typed with a comma) do not.
      TypeCount(dialog, "VC", "2");
      TypeInto(Field(dialog, "HW"), "3");
      PressOk(dialog);
      ASSERT_TRUE(dialog.isVisible());
      EXPECT_EQ(Field(dialog, "VW")->text(), "3");
      TypeInto(Field(dialog, "VW"), "3,01");
      EXPECT_EQ(Field(dialog, "HW")->text(), "3.01");
      PressOk(dialog);
    }));
    EXPECT_EQ(answers.Texts(), QStringList{"Too small distance! Floors are overlap"});
    EXPECT_EQ(window->AntDef().VerticalStackCount, 2);
    EXPECT_DOUBLE_EQ(window->AntDef().VerticalStackSpacing, 3.01);
  }

  // One floor: the vertical spacing is not compared; the horizontal one is, with the 1 m
  // between the two wires; "-2" reads as 2 copies.
  MessageBoxAnswers second;
  ASSERT_TRUE(MakeStack(*window, [&](TStackDlgBox& dialog) {
    EXPECT_EQ(Label(dialog, "LHW"), "Wl");  // every run starts in wavelengths
    Click(dialog, "CBRmdSel");
    EXPECT_EQ(Field(dialog, "VW")->text(), "3.01");
    TypeCount(dialog, "VC", "1");
    TypeCount(dialog, "HC", "-2");
    Click(dialog, "CBSame");
    TypeInto(Field(dialog, "HW"), "1");
    TypeInto(Field(dialog, "VW"), "0.5");
    PressOk(dialog);
    ASSERT_TRUE(dialog.isVisible());
    TypeInto(Field(dialog, "HW"), "1.5");
    Click(dialog, "VT1");
    PressOk(dialog);
  }));
  EXPECT_EQ(second.Texts(), QStringList{"Too small distance! Floors are overlap"});
  const ANTDEF& model = window->AntDef();
  EXPECT_EQ(model.HorizontalStackCount, 2);
  EXPECT_EQ(model.VerticalStackCount, 1);
  EXPECT_DOUBLE_EQ(model.HorizontalStackSpacing, 1.5);
  EXPECT_DOUBLE_EQ(model.VerticalStackSpacing, 0.5);
  EXPECT_EQ(model.StackMode, 1);
}

TEST_F(StackDialogTest, NewDescriptionHoldsEveryCopyWithItsSourcesAndLoads) {
  auto window = OpenModel("tall.pzl", kTallModel);
  const std::string before = ModelImage(*window);
  // 1 x 1 copies: nothing to describe anew.
  ASSERT_TRUE(MakeStack(*window, [&](TStackDlgBox& dialog) {
    TypeCount(dialog, "HC", "1");
    TypeCount(dialog, "VC", "1");
    EXPECT_FALSE(dialog.findChild<QPushButton*>("AntNewBtn")->isEnabled());
    TypeCount(dialog, "HC", "2");
    EXPECT_TRUE(dialog.findChild<QPushButton*>("AntNewBtn")->isEnabled());
    PressCancel(dialog);
  }));
  EXPECT_EQ(ModelImage(*window), before);

  // The rotation centre on the selected wire stays where the user put it.
  QTest::mouseClick(Child<QRadioButton>(*window, "WireCenterRB"), Qt::LeftButton, {}, QPoint(6, 6));
  ASSERT_TRUE(Child<QRadioButton>(*window, "WireCenterRB")->isChecked());
  const int selected = WiresPageOf(*window).Selected();

  // "No" to the question keeps the dialog open and the model as it was; "Yes" builds it.
  MessageBoxAnswers answers({QMessageBox::No, QMessageBox::Yes});
  ASSERT_TRUE(MakeStack(*window, [&](TStackDlgBox& dialog) {
    Click(dialog, "CBRmdSel");
    TypeCount(dialog, "HC", "2");
    TypeCount(dialog, "VC", "3");
    TypeInto(Field(dialog, "HW"), "5");
    Click(dialog, "VT1");  // the antenna stays, the copies above it
    Click(dialog, "AntNewBtn");
    ASSERT_TRUE(dialog.isVisible());
    EXPECT_EQ(ModelImage(*window), before);
    Click(dialog, "AntNewBtn");
  }));
  EXPECT_EQ(answers.Texts(), QStringList(2, "Creat new description of the antenna with all wires? Make it?"));
  const ANTDEF& model = window->AntDef();
  EXPECT_EQ(model.HorizontalStackCount, 1);
  EXPECT_EQ(model.VerticalStackCount, 1);
  EXPECT_EQ(model.Modified, 1);
  EXPECT_EQ(WiresPageOf(*window).Selected(), selected);
  EXPECT_TRUE(Child<QRadioButton>(*window, "WireCenterRB")->isChecked());
  EXPECT_EQ(model.SourceCount, 6);
  EXPECT_EQ(model.LoadCount, 6);
  // Six copies of both wires, 5 m apart along Y and up Z, each fed and loaded as the first.
  ASSERT_EQ(window->Doc().TheRealWires().Count, 12);
  for (int c = 0; c < 6; ++c) {
    SCOPED_TRACE(c);
    const WirePoint source = window->Doc().TheRealWires().SourcePoints[static_cast<std::size_t>(c)];
    const WirePoint load = window->Doc().TheRealWires().LoadPoints[static_cast<std::size_t>(c)];
    EXPECT_NEAR(source.Y, 5.0 * (c % 2), 1e-9);
    EXPECT_NEAR(source.Z, 1.5 + 5.0 * (c / 2), 1e-9);
    EXPECT_NEAR(load.Y, 1.0 + 5.0 * (c % 2), 1e-9);
    EXPECT_NEAR(load.Z, 1.5 + 5.0 * (c / 2), 1e-9);
  }
  // The new description is the model: saved and opened again it holds every copy.
  const QString saved = Folder() + "stacked.vxq";
  dialogs_.save_answers.push_back(saved);
  window->Commands()[Command::SaveAs]->trigger();
  auto reopened = StartWindow();
  ASSERT_TRUE(reopened->OpenModelFile(saved));
  EXPECT_EQ(window->Doc().TheRealWires().Count, 12);
  EXPECT_EQ(reopened->AntDef().SourceCount, 6);
}

// The dialog measures one copy of the antenna: a stack made is confirmed again on the values
// the dialog shows, without "Too small distance!", and stays as it was.
TEST_F(StackDialogTest, AStackMadeIsConfirmedAgainOnTheValuesItShows) {
  auto window = OpenFresh("yagi3.vxq");
  MessageBoxAnswers answers;
  ASSERT_TRUE(MakeStack(*window, [&](TStackDlgBox& dialog) {
    TypeCount(dialog, "HC", "1");
    TypeCount(dialog, "VC", "2");
    TypeInto(Field(dialog, "VW"), "0.5");  // wavelengths
    PressOk(dialog);
  }));
  ASSERT_EQ(window->AntDef().VerticalStackCount, 2);
  const double spacing = window->AntDef().VerticalStackSpacing;
  ASSERT_NEAR(spacing, 0.5 * kSpeedOfLight / 14.15, 1e-9);
  ASSERT_EQ(window->Doc().TheRealWires().Count, 6);  // the Yagi and its copy drawn

  bool closed = false;
  ASSERT_TRUE(MakeStack(*window, [&](TStackDlgBox& dialog) {
    EXPECT_EQ(Box(dialog, "VC")->currentText(), "2");
    EXPECT_EQ(Field(dialog, "VW")->text(), "0.5");
    PressOk(dialog);
    closed = !dialog.isVisible();
  }));
  EXPECT_TRUE(answers.Texts().isEmpty()) << answers.Texts().join("; ").toStdString();
  EXPECT_TRUE(closed);
  EXPECT_EQ(window->AntDef().VerticalStackCount, 2);
  EXPECT_NEAR(window->AntDef().VerticalStackSpacing, spacing, 1e-9);
  EXPECT_EQ(window->Doc().TheRealWires().Count, 6);
}

// A 2 x 1 stack made in the dialog marks the load of the copy, fuchsia, where the copy's
// reflector has it: a wavelength along Y from the antenna's.
TEST_F(StackDialogTest, TheCopysLoadIsMarked) {
  auto window = OpenFresh("yagi3_tuned.vxq");
  window->resize(1200, 800);
  ASSERT_EQ(window->AntDef().LoadCount, 1);
  MessageBoxAnswers answers;
  ASSERT_TRUE(MakeStack(*window, [&](TStackDlgBox& dialog) {
    TypeCount(dialog, "HC", "2");
    TypeCount(dialog, "VC", "1");
    TypeInto(Field(dialog, "HW"), "1");
    PressOk(dialog);
  }));
  ASSERT_TRUE(answers.Texts().isEmpty()) << answers.Texts().join("; ").toStdString();
  ASSERT_EQ(window->AntDef().HorizontalStackCount, 2);
  Redrawn();
  const WirePoint load = window->Doc().TheRealWires().LoadPoints[0];
  const WirePoint copys = {load.X, load.Y + kSpeedOfLight / 14.15, load.Z};
  EXPECT_EQ(MarkedPixels(*window, load, ViewColour::Fuchsia), 0) << "the antenna's own load is red or blue";
  EXPECT_GE(MarkedPixels(*window, copys, ViewColour::Fuchsia), 8) << "the copy's load";
}

// The tuned Yagi's line (TL0, wire 1 to wire 3) ticked and the Yagi stacked two high a
// wavelength apart in free space: each copy has its line, drawn on it and calculated with it,
// so the two identical Yagis give one impedance; "Make new description as new antenna" holds
// both lines, and so does the file it is saved to.
TEST_F(StackDialogTest, TheTunedYagiStackedRunsEveryCopyWithItsLine) {
  auto window = OpenFresh("yagi3_tuned.vxq");
  window->resize(1200, 800);
  ASSERT_TRUE(CalculationOf(*window).NecEngineChosen());
  QTest::mouseClick(Child<QRadioButton>(*window, "CalcSel0"), Qt::LeftButton);  // "Free space"
  CheckListBox* lines = Child<CheckListBox>(*window, "NTTLLB");
  ASSERT_EQ(lines->count(), 1);
  lines->item(0)->setCheckState(Qt::Checked);
  ASSERT_EQ(window->AntDef().Lines[0].Flag, 1);

  MessageBoxAnswers answers;
  ASSERT_TRUE(MakeStack(*window, [&](TStackDlgBox& dialog) {
    TypeCount(dialog, "HC", "1");
    TypeCount(dialog, "VC", "2");
    TypeInto(Field(dialog, "VW"), "1");  // wavelengths
    Click(dialog, "VT1");
    PressOk(dialog);
  }));
  ASSERT_TRUE(answers.Texts().isEmpty()) << answers.Texts().join("; ").toStdString();
  ASSERT_EQ(window->AntDef().VerticalStackCount, 2);
  EXPECT_EQ(window->AntDef().LineCount, 1) << "the model holds one copy";

  // The copy's line is drawn a wavelength above the antenna's, green as a ticked line.
  Redrawn();
  const CRealWires& drawn = window->Doc().TheRealWires();
  const double wavelength = kSpeedOfLight / 14.15;
  EXPECT_NEAR(drawn.LineEnds[1].End1.Z, drawn.LineEnds[0].End1.Z + wavelength, 1e-9);
  EXPECT_NEAR(drawn.LineEnds[1].End2.Z, drawn.LineEnds[0].End2.Z + wavelength, 1e-9);
  EXPECT_GE(MarkedPixels(*window, drawn.LineEnds[1].End1, ViewColour::Green), 4) << "the copy's line";

  ClickStart(*window);
  ASSERT_TRUE(window->Doc().ResultsAreCurrent()) << MemoText(*window).toStdString();
  const std::complex<double> z1 = Impedance(*window, 1);
  const std::complex<double> z2 = Impedance(*window, 2);
  EXPECT_LT(std::abs(z1 - z2), 0.005 * std::abs(z1)) << MemoText(*window).toStdString();

  // The new description: six wires, a line on each Yagi, and the same run.
  MessageBoxAnswers yes({QMessageBox::Yes});
  ASSERT_TRUE(MakeStack(*window, [&](TStackDlgBox& dialog) { Click(dialog, "AntNewBtn"); }));
  const ANTDEF& model = window->AntDef();
  ASSERT_EQ(model.VerticalStackCount, 1);
  EXPECT_EQ(window->Doc().TheRealWires().Count, 6);
  ASSERT_EQ(model.LineCount, 2);
  const std::int32_t step = model.Sources[1].I2 - model.Sources[0].I2;  // the copy's tags
  EXPECT_EQ(model.Lines[1].I1, model.Lines[0].I1 + step);
  EXPECT_EQ(model.Lines[1].I3, model.Lines[0].I3 + step);
  EXPECT_EQ(model.Lines[1].Flag, 1);
  ClickStart(*window);
  ASSERT_TRUE(window->Doc().ResultsAreCurrent()) << MemoText(*window).toStdString();
  EXPECT_LT(std::abs(Impedance(*window, 1) - z1), 0.0001 * std::abs(z1)) << MemoText(*window).toStdString();
  EXPECT_LT(std::abs(Impedance(*window, 2) - z2), 0.0001 * std::abs(z2));

  const QString saved = Folder() + "stacked_tuned.vxq";
  dialogs_.save_answers.push_back(saved);
  window->Commands()[Command::SaveAs]->trigger();
  auto reopened = StartWindow();
  ASSERT_TRUE(reopened->OpenModelFile(saved));
  EXPECT_EQ(reopened->AntDef().LineCount, 2);
  EXPECT_EQ(reopened->Doc().TheRealWires().Count, 6);
}

// yagi3 15 m over perfect ground, two floors half a wavelength apart: each vertical position
// puts the copy where it says, in the view and in the run, and the runs differ as the heights
// do. Three floors stacked down would reach below the ground: refused with the ground reason.
TEST_F(StackDialogTest, TheVerticalPositionDecidesWhereTheCopiesStandAndRun) {
  auto window = OpenFresh("yagi3.vxq");
  window->resize(1200, 800);
  QTest::mouseClick(Child<QRadioButton>(*window, "CalcSel1"), Qt::LeftButton);  // "Perfect"
  ModelWindowTest::TypeInto(Child<QComboBox>(*window, "AntHeight"), "15");
  ASSERT_DOUBLE_EQ(window->AntDef().Env.AntHeight, 15.0);
  const double basic = window->Doc().TheRealWires().SourcePoints[0].Z;
  const double spacing = 0.5 * kSpeedOfLight / 14.15;
  const struct {
    const char* button;
    double basicAt, copyAt;  // m above the model's own height of the source
  } positions[] = {
      {"VT0", -spacing / 2, spacing / 2},
      {"VT1", 0.0, spacing},
      {"VT2", 0.0, -spacing},
  };
  std::vector<std::complex<double>> copies;
  for (const auto& p : positions) {
    SCOPED_TRACE(p.button);
    MessageBoxAnswers answers;
    ASSERT_TRUE(MakeStack(*window, [&](TStackDlgBox& dialog) {
      TypeCount(dialog, "HC", "1");
      TypeCount(dialog, "VC", "2");
      TypeInto(Field(dialog, "VW"), "0.5");
      Click(dialog, p.button);
      PressOk(dialog);
    }));
    ASSERT_TRUE(answers.Texts().isEmpty()) << answers.Texts().join("; ").toStdString();
    const CRealWires& drawn = window->Doc().TheRealWires();
    EXPECT_NEAR(drawn.SourcePoints[0].Z, basic + p.basicAt, 1e-9);
    EXPECT_NEAR(drawn.SourcePoints[1].Z, basic + p.copyAt, 1e-9);
    // Drawn where it stands: the copy above or below the antenna on the screen.
    Redrawn();
    const ViewFrame frame = ViewOf(*window).CurrentViewFrame();
    EXPECT_EQ(frame.Pixel(drawn.SourcePoints[1]).y() < frame.Pixel(drawn.SourcePoints[0]).y(), p.copyAt > p.basicAt);
    ClickStart(*window);
    ASSERT_TRUE(window->Doc().ResultsAreCurrent()) << MemoText(*window).toStdString();
    copies.push_back(Impedance(*window, 1));
    copies.push_back(Impedance(*window, 2));
    std::printf("[ stack ] %s: %s\n", p.button, MemoText(*window).replace('\n', "; ").toStdString().c_str());
  }
  // Up, the antenna stands where it stood alone and the copy above; down, the copy below:
  // the antenna's own impedance differs, and so does the centred stack's.
  EXPECT_GT(std::abs(copies[0] - copies[2]), 0.1);
  EXPECT_GT(std::abs(copies[2] - copies[4]), 0.1);
  EXPECT_GT(std::abs(copies[0] - copies[4]), 0.1);

  const std::string before = ModelImage(*window);
  MessageBoxAnswers refused;
  ASSERT_TRUE(MakeStack(*window, [&](TStackDlgBox& dialog) {
    TypeCount(dialog, "VC", "3");
    Click(dialog, "VT2");
    PressOk(dialog);
    EXPECT_TRUE(dialog.isVisible());
    PressCancel(dialog);
  }));
  ASSERT_EQ(refused.Texts().size(), 1);
  EXPECT_TRUE(refused.Texts().front().contains("reaches below the ground")) << refused.Texts().front().toStdString();
  EXPECT_EQ(ModelImage(*window), before);
}

// One limit rule: a text whose stack the dialog would refuse does not open, and says which
// limit; one that opens is confirmed again on the values the dialog shows.
TEST_F(StackDialogTest, AStackReadFromATextIsOneTheDialogConfirms) {
  QByteArray wide = FlatModel(300, 1, 0);
  wide.replace("***Wires***\r\n300\r\n", "***Wires***\r\n300, 3, 3, 21.2, 21.2, 0\r\n");
  auto window = StartWindow();
  {
    MessageBoxAnswers answers;
    EXPECT_FALSE(window->OpenModelFile(WriteModelText("wide.pzl", wide)));
    ASSERT_EQ(answers.Texts().size(), 1);
    EXPECT_TRUE(answers.Texts().front().contains("3 x 3 copies of 300 wires are 2700 wires; the limit is 2500"))
        << answers.Texts().front().toStdString();
  }
  wide.replace("300, 3, 3,", "300, 2, 4,");
  MessageBoxAnswers answers;  // the model check may say what the engine makes of 2400 wires
  ASSERT_TRUE(window->OpenModelFile(WriteModelText("wide.pzl", wide)));
  EXPECT_EQ(window->Doc().TheRealWires().Count, 2400);
  const qsizetype said = answers.Texts().size();
  bool closed = false;
  ASSERT_TRUE(MakeStack(*window, [&](TStackDlgBox& dialog) {
    EXPECT_EQ(Box(dialog, "HC")->currentText(), "2");
    EXPECT_EQ(Box(dialog, "VC")->currentText(), "4");
    PressOk(dialog);
    closed = !dialog.isVisible();
  }));
  EXPECT_EQ(answers.Texts().size(), said) << answers.Texts().join("; ").toStdString();
  EXPECT_TRUE(closed);
}

// The view fits the wires it draws: a stack of four floors is fitted as the same wires are
// once they are the model's own (a new description), not with the stack's span added.
TEST_F(StackDialogTest, AStackIsFittedAsTheWiresItDraws) {
  auto window = OpenFresh("yagi3.vxq");
  window->resize(1200, 800);
  MessageBoxAnswers answers({QMessageBox::Yes});
  ASSERT_TRUE(MakeStack(*window, [&](TStackDlgBox& dialog) {
    TypeCount(dialog, "HC", "1");
    TypeCount(dialog, "VC", "4");
    TypeInto(Field(dialog, "VW"), "1");
    Click(dialog, "VT1");
    PressOk(dialog);
  }));
  ASSERT_EQ(window->AntDef().VerticalStackCount, 4);
  Redrawn();
  const double stacked = ViewOf(*window).CurrentViewFrame().Scale;
  ASSERT_TRUE(MakeStack(*window, [&](TStackDlgBox& dialog) { Click(dialog, "AntNewBtn"); }));
  ASSERT_EQ(window->AntDef().VerticalStackCount, 1);
  ASSERT_EQ(window->Doc().TheRealWires().Count, 12);
  Redrawn();
  EXPECT_DOUBLE_EQ(ViewOf(*window).CurrentViewFrame().Scale, stacked);
}

// Confirming the dialog fits the view to the stack before it draws it, and draws it once, as
// the picture the user then sees: it once drew five pictures, the first three at the old fit.
TEST_F(StackDialogTest, MakeStackFitsTheViewThenDrawsOnePicture) {
  auto window = OpenFresh("yagi3.vxq");
  window->resize(1200, 800);
  Redrawn();
  AntennaViewController& view = ViewOf(*window);
  const double unstacked = view.CurrentViewFrame().Scale;
  std::uint64_t before = 0;
  ASSERT_TRUE(MakeStack(*window, [&](TStackDlgBox& dialog) {
    TypeCount(dialog, "HC", "1");
    TypeCount(dialog, "VC", "4");
    TypeInto(Field(dialog, "VW"), "1");
    before = view.PicturesDrawn();
    PressOk(dialog);
  }));
  ASSERT_EQ(window->AntDef().VerticalStackCount, 4);
  EXPECT_EQ(view.PicturesDrawn() - before, 1u);
  const double stacked = view.CurrentViewFrame().Scale;
  EXPECT_LT(stacked, unstacked);  // four Yagis a wavelength apart need a smaller scale
  Redrawn();
  EXPECT_DOUBLE_EQ(view.CurrentViewFrame().Scale, stacked);
}

TEST_F(StackDialogTest, BadTextsAreRefusedWithAMessageNamingTheField) {
  auto window = OpenModel("tall.pzl", kTallModel);
  const std::string before = ModelImage(*window);
  const struct {
    const char* field;
    const char* name;  // how the message names it
    bool count;
  } fields[] = {{"HC", "Num of horiz.", true},
                {"VC", "Num of vert.", true},
                {"HW", "Hor. space", false},
                {"VW", "Vert. space", false}};
  for (const auto& f : fields) {
    // "-1" is a count of 1 (the sign is dropped), but no spacing.
    for (const char* bad : {"", "abc", ".", "0", "-1", "1e999", "(2", "2e6"}) {
      if (f.count && (std::string(bad) == "-1" || std::string(bad) == "2e6")) continue;
      SCOPED_TRACE(std::string(f.field) + " = \"" + bad + "\"");
      MessageBoxAnswers answers;
      ASSERT_TRUE(MakeStack(*window, [&](TStackDlgBox& dialog) {
        Click(dialog, "CBSame");  // each spacing its own
        TypeCount(dialog, "HC", "2");
        if (f.count)
          TypeCount(dialog, f.field, bad);
        else
          TypeInto(Field(dialog, f.field), bad);
        PressOk(dialog);
        EXPECT_TRUE(dialog.isVisible());
        PressCancel(dialog);
      }));
      ASSERT_EQ(answers.Texts().size(), 1);
      EXPECT_TRUE(answers.Texts().front().startsWith(f.name)) << answers.Texts().front().toStdString();
      EXPECT_EQ(ModelImage(*window), before);
      EXPECT_EQ(window->AntDef().Modified, 0);
    }
  }
}

TEST_F(StackDialogTest, CancelKeepsTheModelAndTheSelection) {
  auto window = OpenModel("tall.pzl", kTallModel);
  const std::string before = ModelImage(*window);
  const int selected = WiresPageOf(*window).Selected();
  ASSERT_TRUE(MakeStack(*window, [&](TStackDlgBox& dialog) {
    TypeCount(dialog, "HC", "4");
    TypeInto(Field(dialog, "HW"), "2");
    Click(dialog, "VT2");
    PressCancel(dialog);
  }));
  EXPECT_EQ(ModelImage(*window), before);
  EXPECT_EQ(window->AntDef().Modified, 0);
  EXPECT_EQ(WiresPageOf(*window).Selected(), selected);
}

TEST_F(StackDialogTest, OfferedForAModelWithWiresAndRefusedDuringAnEngineCall) {
  auto window = StartWindow();
  EXPECT_FALSE(window->Commands()[Command::MakeStack]->isEnabled());
  ASSERT_TRUE(window->OpenModelFile(WriteModelText("tall.pzl", kTallModel)));
  EXPECT_TRUE(window->Commands()[Command::MakeStack]->isEnabled());
  auto call = CalculationOf(*window).EngineBusy().BeginEngineCall([] {});
  EXPECT_FALSE(MakeStack(*window, [](TStackDlgBox&) {}));
}

}  // namespace
}  // namespace vorlix
