// "Wire scale" opened by the "Scale" tool button and by "wire s&Cale" typed in the Edit
// menu: frequency and multiplier kept in step, what is scaled, refused texts, Cancel and
// the engine-busy refusal.
#include <QAbstractItemView>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QToolBar>

#include "app/dialogs/wire_scale_dlg.h"
#include "tests/app/fixtures/app_dialogs_fixture.h"
#include "tests/app/fixtures/window_parts.h"

namespace vorlix {
namespace {

// The tests scale yagi3: 14.15 MHz, three wires of 6 mm radius.
class WireScaleDialogTest : public DialogWindowTest {
 protected:
  static bool ScaleButton(TMainWnd& window, const std::function<void(TWireScaleDlg&)>& drive) {
    QWidget* button = window.findChild<QToolBar*>("ToolBar1")->widgetForAction(window.Commands()[Command::WireScale]);
    return WithDialog<TWireScaleDlg>([&] { QTest::mouseClick(button, Qt::LeftButton); }, drive);
  }
  // Alt+E opens the Edit menu, "C" chooses "wire s&Cale".
  static bool ScaleMenu(TMainWnd& window, const std::function<void(TWireScaleDlg&)>& drive) {
    return WithDialog<TWireScaleDlg>(
        [&] {
          ActivateForKeys(window);
          QTest::keyClick(&window, Qt::Key_E, Qt::AltModifier);
          // A locked window opens no menu.
          if (QWidget* menu = QApplication::activePopupWidget()) QTest::keyClick(menu, Qt::Key_C);
        },
        drive);
  }
  static QLineEdit* FrequencyEdit(TWireScaleDlg& dialog) { return Field(dialog, "TFreqEdit"); }
  static QString Frequency(TWireScaleDlg& dialog) { return dialog.findChild<QComboBox*>("TFreq")->currentText(); }
  static QString Multiplier(TWireScaleDlg& dialog) { return Field(dialog, "TSC")->text(); }
  static void ClickBox(TWireScaleDlg& dialog, const char* name) {
    auto* box = dialog.findChild<QCheckBox*>(name);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
  }
  static const ANTCARD& Wire(TMainWnd& window, int i) { return window.AntDef().Elements[static_cast<std::size_t>(i)]; }
};

TEST_F(WireScaleDialogTest, NewFrequencyHalvesTheWiresAndRetunesTheModel) {
  auto window = OpenFresh("yagi3.vxq");
  ASSERT_TRUE(RunCalculation(*window));
  MarkFresh(*window);
  ASSERT_TRUE(ScaleButton(*window, [](TWireScaleDlg& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Wire scale");
    EXPECT_EQ(dialog.findChild<QLabel*>("DFreq")->text(), "14.15 MHz");
    EXPECT_EQ(Frequency(dialog), "14.15");
    EXPECT_EQ(Multiplier(dialog), "1.0");
    EXPECT_EQ(dialog.findChild<QComboBox*>("TFreq")->count(), 30);
    TypeInto(FrequencyEdit(dialog), "28,3");  // "," typed becomes "."
    EXPECT_EQ(Frequency(dialog), "28.3");     // left as typed
    EXPECT_EQ(Multiplier(dialog), "0.5");
    PressOk(dialog);
  }));
  const ANTDEF& model = window->AntDef();
  // 14.15 / 28.3 is exactly 0.5 in binary, so the halves are exact.
  EXPECT_EQ(Wire(*window, 0).F1, -2.1);
  EXPECT_EQ(Wire(*window, 0).F5, 2.675);
  EXPECT_EQ(Wire(*window, 2).F2, -2.45);
  EXPECT_EQ(Wire(*window, 1).F7, 0.006);  // radius not ticked
  EXPECT_EQ(model.DesignFrequency, 28.3);
  EXPECT_EQ(model.CalcFrequency, 28.3);
  EXPECT_EQ(Child<QComboBox>(*window, "Freq")->currentText(), "28.3");
  EXPECT_EQ(model.Modified, 1);
  EXPECT_FALSE(window->Doc().ResultsAreCurrent());
}

TEST_F(WireScaleDialogTest, FrequencyAndMultiplierFollowEachOther) {
  auto window = OpenFresh("yagi3.vxq");
  ASSERT_TRUE(ScaleMenu(*window, [](TWireScaleDlg& dialog) {
    TypeInto(Field(dialog, "TSC"), "2");
    EXPECT_EQ(Frequency(dialog), "7.075");
    // Neither box takes "0", "-1" or a text that is no expression: the other stays.
    for (const char* ignored : {"0", "-1", "abc"}) {
      TypeInto(Field(dialog, "TSC"), ignored);
      EXPECT_EQ(Frequency(dialog), "7.075") << ignored;
    }
    TypeInto(Field(dialog, "TSC"), "2");
    for (const char* ignored : {"0", "-1", "abc"}) {
      TypeInto(FrequencyEdit(dialog), ignored);
      EXPECT_EQ(Multiplier(dialog), "2") << ignored;
    }
    TypeInto(FrequencyEdit(dialog), "2*14.15");  // an expression
    EXPECT_EQ(Multiplier(dialog), "0.5");
    // A frequency chosen from the list.
    auto* box = dialog.findChild<QComboBox*>("TFreq");
    box->showPopup();
    QAbstractItemView* list = box->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(5, 0)).center());
    EXPECT_EQ(Frequency(dialog), "7.050");
    EXPECT_EQ(Multiplier(dialog), "2.007092");
    PressOk(dialog);
  }));
  EXPECT_DOUBLE_EQ(Wire(*window, 2).F1, 3.2 * 14.15 / 7.05);
  EXPECT_EQ(window->AntDef().DesignFrequency, 7.05);
}

TEST_F(WireScaleDialogTest, OnlyTheTickedCoordinatesAndRadiiAreScaled) {
  const struct Case {
    const char* name;
    std::vector<const char*> clicked;
    double x_factor, y_factor, radius_factor;
    double frequency;
  } cases[] = {
      {"radius only", {"WireXSW", "WireYSW", "WireZSW", "WireRSW"}, 1, 1, 0.5, 14.15},
      {"Y only", {"WireXSW", "WireZSW"}, 1, 0.5, 1, 28.3},
      {"everything", {"WireRSW"}, 0.5, 0.5, 0.5, 28.3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto window = OpenFresh("yagi3.vxq");
    const ANTCARD before = Wire(*window, 2);
    ASSERT_TRUE(ScaleButton(*window, [&](TWireScaleDlg& dialog) {
      for (const char* box : c.clicked) ClickBox(dialog, box);
      TypeInto(Field(dialog, "TSC"), "0.5");
      PressOk(dialog);
    }));
    const ANTCARD& after = Wire(*window, 2);
    EXPECT_EQ(after.F1, before.F1 * c.x_factor);
    EXPECT_EQ(after.F5, before.F5 * c.y_factor);
    EXPECT_EQ(after.F7, before.F7 * c.radius_factor);
    EXPECT_EQ(window->AntDef().DesignFrequency, c.frequency);
    EXPECT_EQ(window->AntDef().CalcFrequency, c.frequency);
    EXPECT_EQ(window->AntDef().Modified, 1);
  }
}

TEST_F(WireScaleDialogTest, BadTextsAreRefusedAndCancelOrMultiplierOneKeepTheModel) {
  auto window = OpenFresh("yagi3.vxq");
  const std::string before = ModelImage(*window);
  for (const char* bad : {"", "abc", ".", "0", "-1", "1e999", "1e7"}) {
    for (const char* field : {"TFreqEdit", "TSC"}) {
      SCOPED_TRACE(std::string(field) + " = \"" + bad + "\"");
      MessageBoxAnswers answers;
      ASSERT_TRUE(ScaleButton(*window, [&](TWireScaleDlg& dialog) {
        TypeInto(Field(dialog, "TSC"), "0.5");
        TypeInto(Field(dialog, field), bad);
        PressOk(dialog);
        EXPECT_TRUE(dialog.isVisible());
        PressCancel(dialog);
      }));
      ASSERT_EQ(answers.Texts().size(), 1);
      EXPECT_TRUE(answers.Texts().front().startsWith(field == std::string("TSC") ? "Mult." : "New freq"));
      EXPECT_EQ(ModelImage(*window), before);
      EXPECT_EQ(window->AntDef().Modified, 0);
    }
  }
  const std::function<void(TWireScaleDlg&)> unchanged[] = {
      [](TWireScaleDlg& dialog) {  // Cancel after edits
        TypeInto(Field(dialog, "TSC"), "0.5");
        ClickBox(dialog, "WireRSW");
        PressCancel(dialog);
      },
      [](TWireScaleDlg& dialog) {  // back to a multiplier of 1
        TypeInto(Field(dialog, "TSC"), "0.5");
        TypeInto(FrequencyEdit(dialog), "14.15");
        EXPECT_EQ(Multiplier(dialog), "1.0");
        PressOk(dialog);
      },
      [](TWireScaleDlg& dialog) {  // nothing ticked to scale
        for (const char* box : {"WireXSW", "WireYSW", "WireZSW"}) ClickBox(dialog, box);
        TypeInto(Field(dialog, "TSC"), "0.5");
        PressOk(dialog);
      },
  };
  for (const auto& drive : unchanged) {
    ASSERT_TRUE(ScaleButton(*window, drive));
    EXPECT_EQ(ModelImage(*window), before);
    EXPECT_EQ(window->AntDef().Modified, 0);
    EXPECT_EQ(window->Doc().JobSettings().CalcLog, 0);
  }
}

// The HB9CV of two elements joined by a crossed 200 Ohm line of 2.65 m, scaled from 14.15 to
// 28.3 MHz with its radii: its elements and their spacing are halved, while the line keeps the
// length of its own, and the memo says so below the summary of the scaled wires. (Nothing said
// so: NEC-2 then gave 68.72 - j10.86 Ohm, where the line halved by hand gives 49.87 + j7.11.) The
// radii scaled alone change no frequency, and the memo has no such lines.
TEST_F(WireScaleDialogTest, AfterAScaleToAnotherFrequencyTheMemoNamesTheLineThatKeptItsLength) {
  const QString deck = Folder() + "hb9cv_crossed_line.nec";
  QFile::remove(deck);
  ASSERT_TRUE(QFile::copy(VORLIX_SOURCE_DIR "/tests/engine/data/decks/hb9cv_crossed_line.nec", deck));
  auto window = StartWindow();
  OpenThroughMenu(*window, dialogs_, deck);
  ASSERT_EQ(window->CurrentModelFile(), deck);
  ASSERT_TRUE(ScaleMenu(*window, [](TWireScaleDlg& dialog) {
    TypeInto(FrequencyEdit(dialog), "28.3");
    ClickBox(dialog, "WireRSW");
    PressOk(dialog);
  }));
  EXPECT_EQ(Wire(*window, 1).F1, -1.325);
  EXPECT_EQ(Wire(*window, 1).F7, 0.0005);
  EXPECT_EQ(window->AntDef().Lines[0].F2, 2.65);
  const QStringList memo = MemoText(*window).split('\n');
  const qsizetype header =
      memo.indexOf("Wire scale to 28.3 MHz: the straight wires (GW) are scaled; these keep their size:");
  ASSERT_GE(header, 1) << memo.join('\n').toStdString();
  EXPECT_EQ(memo.value(header + 1), "- the length of TL0 (2.65 m)");
  EXPECT_EQ(memo.size(), header + 2) << memo.join('\n').toStdString();

  ASSERT_TRUE(ScaleButton(*window, [](TWireScaleDlg& dialog) {
    for (const char* box : {"WireXSW", "WireYSW", "WireZSW", "WireRSW"}) ClickBox(dialog, box);
    TypeInto(Field(dialog, "TSC"), "2");
    PressOk(dialog);
  }));
  EXPECT_EQ(Wire(*window, 1).F7, 0.001);
  EXPECT_EQ(window->AntDef().DesignFrequency, 28.3);
  EXPECT_FALSE(MemoText(*window).contains("Wire scale")) << MemoText(*window).toStdString();
  ForgetTheChanges(*window);
}

// The trap dipole at 7.05 MHz scaled to 14.1 MHz: its wires are halved, while its traps keep
// their 8.2 uH and 60 pF (resonant at 7.175 MHz), and the memo names them among what kept its
// size. (It named nothing, and NEC-2 gave 315.23 + j732.02 Ohm.)
TEST_F(WireScaleDialogTest, AfterAScaleTheMemoNamesTheRlcLoadsThatKeptTheirValues) {
  QByteArray text = FileBytes(VORLIX_SOURCE_DIR "/tests/engine/data/decks/trap_dipole.nec");
  text.replace("FR 0 1 0 0 3.75 0", "FR 0 1 0 0 7.05 0");
  const QString deck = WriteModelText("trap_dipole_40m.nec", text);
  auto window = StartWindow();
  OpenThroughMenu(*window, dialogs_, deck);
  ASSERT_EQ(window->CurrentModelFile(), deck);
  ASSERT_TRUE(ScaleMenu(*window, [](TWireScaleDlg& dialog) {
    TypeInto(FrequencyEdit(dialog), "14.1");
    PressOk(dialog);
  }));
  EXPECT_NEAR(Wire(*window, 0).F2, -16.77 / 2, 1e-9);
  EXPECT_EQ(window->AntDef().Loads[0].F2, 8.2e-6);
  const QStringList memo = MemoText(*window).split('\n');
  const qsizetype header =
      memo.indexOf("Wire scale to 14.1 MHz: the straight wires (GW) are scaled; these keep their size:");
  ASSERT_GE(header, 1) << memo.join('\n').toStdString();
  EXPECT_EQ(memo.value(header + 1),
            "- the values of the RLC loads L1 (L 8.2 uH, C 60 pF, resonant at 7.175 MHz) and L2 (L 8.2 uH, C 60 pF, "
            "resonant at 7.175 MHz)");
  EXPECT_EQ(memo.size(), header + 2) << memo.join('\n').toStdString();
  ForgetTheChanges(*window);
}

TEST_F(WireScaleDialogTest, RefusedDuringAnEngineCall) {
  auto window = OpenFresh("yagi3.vxq");
  {
    auto call = CalculationOf(*window).EngineBusy().BeginEngineCall([] {});
    EXPECT_FALSE(ScaleButton(*window, [](TWireScaleDlg&) {}));
    EXPECT_FALSE(ScaleMenu(*window, [](TWireScaleDlg&) {}));
  }
  EXPECT_TRUE(ScaleMenu(*window, [](TWireScaleDlg&) {})) << "the window is unlocked after the call";
}

}  // namespace
}  // namespace vorlix
