// "SetUpForm" opened from "&Setup" and from the tool button "Options and setup": the values
// it shows and stores (the packed rear-range word, Z0, the view and run options, the pulse
// limit, the dialogs' font), the hairpin calculation, refusals of bad fields, Cancel, and the
// engine-busy refusal.
#include <QComboBox>
#include <QFontDialog>
#include <QInputDialog>
#include <QLabel>
#include <QRadioButton>
#include <QToolBar>
#include <cmath>

#include "app/dialogs/set_up_form.h"
#include "app/dialogs/text_edit_dlg.h"
#include "app/shared/main_commands.h"
#include "model/records/envdef.h"
#include "model/text/number_format.h"
#include "tests/app/fixtures/app_dialogs_fixture.h"
#include "tests/app/fixtures/window_parts.h"
#include "tests/views/farfield_window_driver.h"

namespace vorlix {
namespace {

// Helpers shared by every case below: the two routes that open the setup dialog, lookups of its
// fields and buttons by object name or caption, clicks that land on a control's indicator, and a
// calculation run to completion so that staleness of results can be checked afterwards.
class SetupDialogTest : public DialogWindowTest {
 protected:
  // Opens the dialog through the "&Service" > "&Setup" menu item and hands it to `drive`; the
  // refusal test expects false when the dialog never opens.
  static bool FromMenu(TMainWnd& window, const std::function<void(TSetUpForm&)>& drive) {
    return WithDialog<TSetUpForm>([&] { test::MenuItem(window, {"&Service", "&Setup"})->trigger(); }, drive);
  }
  // Clicks the widget that "ToolBar1" shows for the OptionsAndSetup command, so the toolbar's own
  // button is exercised and not only the action behind it.
  static bool FromToolButton(TMainWnd& window, const std::function<void(TSetUpForm&)>& drive) {
    QWidget* button =
        window.findChild<QToolBar*>("ToolBar1")->widgetForAction(window.Commands()[Command::OptionsAndSetup]);
    return WithDialog<TSetUpForm>([&] { QTest::mouseClick(button, Qt::LeftButton); }, drive);
  }
  static QComboBox* Combo(TSetUpForm& dialog, const char* name) { return dialog.findChild<QComboBox*>(name); }
  // The field's line: a plain edit or the line of an editable combo box.
  static QLineEdit* Line(TSetUpForm& dialog, const char* name) {
    // An object name that belongs to a combo box yields that combo's line edit; any other name
    // falls through to the plain edit lookup.
    if (QComboBox* combo = Combo(dialog, name)) return combo->lineEdit();
    return Field(dialog, name);
  }
  // Radio buttons are matched by their visible caption, and the first match wins; nullptr comes
  // back when no caption matches.
  static QRadioButton* Radio(TSetUpForm& dialog, const char* caption) {
    for (QRadioButton* button : dialog.findChildren<QRadioButton*>())
      if (button->text() == caption) return button;
    return nullptr;
  }
  // A check box or radio button clicked on its indicator (the box may be wider than its text).
  static void Tick(QAbstractButton* button) {
    // The click point is half the button's height in from the left and from the top, so a 20 px
    // high box is clicked at (10, 10), on the indicator, rather than at the middle of a wide box
    // that may hold no text.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(button->height() / 2, button->height() / 2));
  }
  static void Click(TSetUpForm& dialog, const char* name) {
    QTest::mouseClick(dialog.findChild<QAbstractButton*>(name), Qt::LeftButton);
  }
  // Waits until the relayout that follows the dialog has shown the window's controls again.
  static void WaitForRelayout() { QTest::qWait(3 * TMainWnd::kRelayoutDelayMs); }
  // Starts the calculation, then polls for up to 60 s until it stops running, and requires the
  // document's results to be current before the test goes on.
  static void Calculate(TMainWnd& window) {
    CalculationOf(window).CalTrgBtnClick();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !CalculationOf(window).CalculationRunning(); }, 60000));
    ASSERT_TRUE(window.Doc().ResultsAreCurrent());
  }
};

TEST_F(SetupDialogTest, ShowsTheValuesAndOkStoresEveryOneOfThem) {
  auto window = StartWindow();
  ASSERT_TRUE(window->OpenModelFile(Example("dipole.vxq")));
  Calculate(*window);
  MarkFresh(*window);
  // CurDir 0 and FixFreeAngle 1 make the dialog open with the box unticked and "fixed = 0 deg"
  // chosen, so the ticks below flip both options.
  JobSettingsRecord job = window->Doc().JobSettings();
  job.CurDir = 0;
  job.FixFreeAngle = 1;
  window->Doc().ChangeJobSettings(job);
  const int pulses_before = window->Doc().RunSettings().MaxPulses;
  ASSERT_TRUE(FromMenu(*window, [&](TSetUpForm& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "SetUpForm");
    // "120" and "60" are the azimuth and vertical halves of the rear-range word; the first case of
    // RearRangesArePackedIntoOneWord packs this same pair as 60 * 65536 + 120.
    EXPECT_EQ(Line(dialog, "EEditFBR")->text(), "120");
    EXPECT_EQ(Line(dialog, "EEditFBRV")->text(), "60");
    EXPECT_EQ(Line(dialog, "EEditRO")->text(), "50.0");
    EXPECT_EQ(Line(dialog, "EditJXO")->text(), "0.0");
    EXPECT_EQ(Line(dialog, "EditPls")->text(), QString::number(pulses_before));
    EXPECT_EQ(Line(dialog, "EditFont")->text(), "1");
    EXPECT_FALSE(dialog.findChild<QCheckBox*>("CurDirCB")->isChecked());
    EXPECT_TRUE(Radio(dialog, "fixed = 0 deg")->isChecked());
    TypeInto(Line(dialog, "EEditFBR"), "90");
    TypeInto(Line(dialog, "EEditFBRV"), "45");
    TypeInto(Line(dialog, "EEditRO"), "75");
    TypeInto(Line(dialog, "EditJXO"), "-12,5");  // "," typed becomes "."
    EXPECT_EQ(Line(dialog, "EditJXO")->text(), "-12.5");
    Tick(dialog.findChild<QCheckBox*>("CurDirCB"));
    Tick(Radio(dialog, "auto - maximal radiation"));
    TypeInto(Line(dialog, "EditPls"), "2048");
    // The leading "+" is accepted, and the offset stored is 2.
    TypeInto(Line(dialog, "EditFont"), "+2");
    PressOk(dialog);
    EXPECT_FALSE(dialog.isVisible());
  }));
  const ENVDEF& env = window->AntDef().Env;
  // The vertical range goes in the upper 16 bits and the azimuth in the lower: 45 * 65536 + 90 =
  // 2949210.
  EXPECT_EQ(env.FrontBackRanges, 45 * 65536 + 90);
  EXPECT_EQ(env.Z0R, 75.0f);
  EXPECT_EQ(env.Z0jX, -12.5f);
  EXPECT_EQ(window->Doc().JobSettings().CurDir, 1);
  EXPECT_EQ(window->Doc().JobSettings().FixFreeAngle, 0);
  EXPECT_EQ(window->Doc().RunSettings().MaxPulses, 2048);
  EXPECT_EQ(window->DialogFontOffsetValue(), 2);
  // Z0 and the ranges belong to the model and to its results.
  EXPECT_EQ(window->AntDef().Modified, 1);
  EXPECT_FALSE(window->Doc().ResultsAreCurrent());
  // The main window's "ZCB" combo shows the new Z0 R as "75", without the ".0" the dialog uses.
  EXPECT_EQ(window->findChild<QComboBox*>("ZCB")->currentText(), "75");

  // The dialog shows what it stored; the settings file keeps the options beside the others.
  ASSERT_TRUE(FromToolButton(*window, [](TSetUpForm& dialog) {
    EXPECT_EQ(Line(dialog, "EEditFBR")->text(), "90");
    EXPECT_EQ(Line(dialog, "EEditFBRV")->text(), "45");
    EXPECT_EQ(Line(dialog, "EditJXO")->text(), "-12.5");
    EXPECT_EQ(Line(dialog, "EditPls")->text(), "2048");
    // 12 is the base size of 10 points plus the stored offset of 2, the rule
    // FontOffsetAndFontNameReachTheLaterDialogs checks.
    EXPECT_EQ(dialog.font().pointSize(), 12);
    PressCancel(dialog);
  }));
  WaitForRelayout();
  ForgetTheChanges(*window);
  ASSERT_TRUE(CloseWindow(*window));
  // ReadBack reads the settings file written when the window closed.
  const IniFile ini = ReadBack();
  EXPECT_EQ(ini.ReadInteger("Env", "PMAX", 0), 2048);
  EXPECT_EQ(ini.ReadInteger("Env", "FontSize", 0), 2);
  EXPECT_EQ(ini.ReadInteger("Job", "CurDir", 0), 1);
  EXPECT_EQ(ini.ReadInteger("Job", "FixFreeAngle", 1), 0);
}

// One window is reused; each case stores a new word through OK, and the relayout wait lets the
// next dialog open.
TEST_F(SetupDialogTest, RearRangesArePackedIntoOneWord) {
  auto window = StartWindow();
  const struct {
    const char* azimuth;
    const char* vertical;
    std::int32_t word;
  } cases[] = {
      {"120", "60", 60 * 65536 + 120},
      {"360", "60", 60 * 65536},       // beyond 359: the azimuth half reads 0
      {"120", "180", 120},             // beyond 179: the vertical half reads 0
      {"-30", "60", 60 * 65536 + 30},  // the sign is dropped
      {"359", "179", 179 * 65536 + 359},
      {"0", "0", 0},
      {"2*45", "29.6", 30 * 65536 + 90},  // expressions; whole degrees rounded
  };
  // SCOPED_TRACE names the azimuth and vertical pair, so a failing case can be told apart.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.azimuth) + " / " + c.vertical);
    ASSERT_TRUE(FromToolButton(*window, [&](TSetUpForm& dialog) {
      TypeInto(Line(dialog, "EEditFBR"), c.azimuth);
      TypeInto(Line(dialog, "EEditFBRV"), c.vertical);
      PressOk(dialog);
      EXPECT_FALSE(dialog.isVisible());
    }));
    EXPECT_EQ(window->AntDef().Env.FrontBackRanges, c.word);
    WaitForRelayout();
  }
}

TEST_F(SetupDialogTest, BadFieldsAreNamedAndNothingIsStored) {
  auto window = StartWindow();
  ASSERT_TRUE(window->OpenModelFile(Example("dipole.vxq")));
  MarkFresh(*window);
  // ModelImage is compared after every refused case, so any partial write by a refused OK would
  // show.
  const std::string before = ModelImage(*window);
  const int pulses = window->Doc().RunSettings().MaxPulses;
  const int offset = window->DialogFontOffsetValue();
  const JobSettingsRecord job = window->Doc().JobSettings();
  struct Case {
    const char* field;
    const char* text;
    const char* named;
  };
  std::vector<Case> cases;
  // Each field is paired with the name that the refusal message must begin with, followed by a
  // colon.
  const std::pair<const char*, const char*> fields[] = {{"EEditFBR", "Azimuth"},   {"EEditFBRV", "Vertical"},
                                                        {"EEditRO", "Z0 R"},       {"EditJXO", "Z0 jX"},
                                                        {"EditFont", "Font size"}, {"EditPls", "Maximum pulses"}};
  // Five malformed texts per field (empty, letters, a lone dot, an overflowing exponent, an open
  // parenthesis) give 30 cases; the eight out-of-range cases below bring the total to 38.
  for (const auto& [field, named] : fields)
    for (const char* text : {"", "abc", ".", "1e999", "(1"}) cases.push_back({field, text, named});
  // Out of range.
  cases.insert(cases.end(), {{"EEditRO", "0", "Z0 R"},
                             {"EEditRO", "-1", "Z0 R"},
                             {"EEditRO", "1e-60", "Z0 R"},
                             {"EditJXO", "2e9", "Z0 jX"},
                             {"EditFont", "21", "Font size"},
                             {"EditFont", "-5", "Font size"},
                             {"EditPls", "9000", "Maximum pulses"},
                             {"EditPls", "0", "Maximum pulses"}});
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " = \"" + c.text + "\"");
    // Declared inside the loop, so that each case's Texts() holds only the messages raised by that
    // case.
    MessageBoxAnswers answers;
    ASSERT_TRUE(FromToolButton(*window, [&](TSetUpForm& dialog) {
      TypeInto(Line(dialog, "EEditFBR"), "90");  // a valid change that must not be kept either
      TypeInto(Line(dialog, c.field), c.text);
      PressOk(dialog);
      // A refused OK keeps the dialog open on the user's values; Cancel then closes it without
      // storing anything.
      EXPECT_TRUE(dialog.isVisible());
      PressCancel(dialog);
    }));
    ASSERT_EQ(answers.Texts().size(), 1);
    EXPECT_TRUE(answers.Texts().front().startsWith(QString(c.named) + ":")) << answers.Texts().front().toStdString();
    EXPECT_EQ(ModelImage(*window), before);
    EXPECT_EQ(window->AntDef().Modified, 0);
    // Besides the model, the pulse limit, the font offset and the direction option must all keep
    // their earlier values.
    EXPECT_EQ(window->Doc().RunSettings().MaxPulses, pulses);
    EXPECT_EQ(window->DialogFontOffsetValue(), offset);
    EXPECT_EQ(window->Doc().JobSettings().CurDir, job.CurDir);
    WaitForRelayout();
  }
}

TEST_F(SetupDialogTest, AcceptedEdgeValuesAndCancel) {
  auto window = StartWindow();
  ASSERT_TRUE(window->OpenModelFile(Example("dipole.vxq")));
  // Pulses 2048 are taken, given as an expression too; the font offset is its whole part.
  ASSERT_TRUE(FromMenu(*window, [](TSetUpForm& dialog) {
    // The expression 1024*2 is evaluated to 2048.
    TypeInto(Line(dialog, "EditPls"), "1024*2");
    // The whole part truncates toward zero: -2.7 becomes -2, not -3.
    TypeInto(Line(dialog, "EditFont"), "-2.7");
    PressOk(dialog);
  }));
  EXPECT_EQ(window->Doc().RunSettings().MaxPulses, 2048);
  EXPECT_EQ(window->DialogFontOffsetValue(), -2);
  WaitForRelayout();

  // Cancel after editing every field leaves the model byte-identical and the options as they were.
  MarkFresh(*window);
  // The first dialog modified the model; MarkFresh comes first, so this snapshot and Modified == 0
  // describe the state that Cancel must preserve.
  const std::string before = ModelImage(*window);
  const QString family = window->font().family();
  const JobSettingsRecord job = window->Doc().JobSettings();
  ASSERT_TRUE(FromToolButton(*window, [](TSetUpForm& dialog) {
    // Every field receives a changed text, so any value that Cancel let through would differ from
    // the snapshot or from 2048 and -2.
    for (const char* field : {"EEditFBR", "EEditFBRV", "EEditRO", "EditJXO", "EditPls"})
      TypeInto(Line(dialog, field), "7");
    TypeInto(Line(dialog, "EditFont"), "3");
    Tick(dialog.findChild<QCheckBox*>("CurDirCB"));
    Tick(Radio(dialog, "auto - maximal radiation"));
    PressCancel(dialog);
  }));
  EXPECT_EQ(ModelImage(*window), before);
  EXPECT_EQ(window->AntDef().Modified, 0);
  EXPECT_EQ(window->Doc().RunSettings().MaxPulses, 2048);
  EXPECT_EQ(window->DialogFontOffsetValue(), -2);
  EXPECT_EQ(window->Doc().JobSettings().CurDir, job.CurDir);
  EXPECT_EQ(window->Doc().JobSettings().FixFreeAngle, job.FixFreeAngle);
  // The main window's font family is captured above, so Cancel is also shown to leave the dialogs'
  // font untouched.
  EXPECT_EQ(window->font().family(), family);
}

TEST_F(SetupDialogTest, OptionsOutsideTheModelLeaveItUnchanged) {
  auto window = StartWindow();
  ASSERT_TRUE(window->OpenModelFile(Example("dipole.vxq")));
  Calculate(*window);
  MarkFresh(*window);
  // FixFreeAngle is set to 1 first, so that choosing "auto" below is a real change to 0.
  JobSettingsRecord fixed = window->Doc().JobSettings();
  fixed.FixFreeAngle = 1;
  window->Doc().ChangeJobSettings(fixed);
  const int direction = window->Doc().JobSettings().CurDir;
  const std::string before = ModelImage(*window);
  // The current direction is a view option: model and results stay.
  ASSERT_TRUE(FromMenu(*window, [](TSetUpForm& dialog) {
    Tick(dialog.findChild<QCheckBox*>("CurDirCB"));
    PressOk(dialog);
  }));
  // The checkbox toggles whatever value CurDir held before, so the expected value is the opposite
  // of `direction`.
  EXPECT_EQ(window->Doc().JobSettings().CurDir, direction == 0 ? 1 : 0);
  EXPECT_EQ(window->AntDef().Modified, 0);
  // After a view-only change the results from the calculation above are still current.
  EXPECT_TRUE(window->Doc().ResultsAreCurrent());
  WaitForRelayout();
  // The elevation over free space is a calculation setting: the results go stale, the model stays.
  ASSERT_TRUE(FromMenu(*window, [](TSetUpForm& dialog) {
    Tick(Radio(dialog, "auto - maximal radiation"));
    PressOk(dialog);
  }));
  EXPECT_EQ(window->Doc().JobSettings().FixFreeAngle, 0);
  EXPECT_EQ(ModelImage(*window), before);
  EXPECT_EQ(window->AntDef().Modified, 0);
  EXPECT_FALSE(window->Doc().ResultsAreCurrent());
}

TEST_F(SetupDialogTest, HairpinMatchWorksOutJx) {
  auto window = StartWindow();
  const struct {
    const char* r0;
    const char* proposed;
    const char* answer;  // null: the proposal is confirmed as it stands
    // The expected jX follows -R0 * sqrt(R / R0 - 1), where R is the accepted answer; with R0 50
    // and R 100 this gives -50 * sqrt(1) = -50.
    QString jx;
  } cases[] = {
      {"50", "100.0", "100", "-50.0"},
      {"75", "150.0", nullptr, QString::fromStdString(FloatToText6(-75.0))},
      {"28", "50", nullptr, QString::fromStdString(FloatToText6(-28.0 * std::sqrt(50.0 / 28.0 - 1.0)))},
      {"50", "100.0", "50", "0"},
      {"50", "100.0", "20", ""},
      {"50", "100.0", "abc", ""},
      {"25*2", "100.0", "(50+50)*2", QString::fromStdString(FloatToText6(-50.0 * std::sqrt(3.0)))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.r0) + " / " + (c.answer ? c.answer : "proposed"));
    ASSERT_TRUE(FromToolButton(*window, [&](TSetUpForm& dialog) {
      TypeInto(Line(dialog, "EEditRO"), c.r0);
      // jX is preset to "3" so that every outcome of the prompt is visible as a change, or as no
      // change.
      TypeInto(Line(dialog, "EditJXO"), "3");
      ASSERT_TRUE(WithDialog<QInputDialog>([&] { Click(dialog, "AutojX"); },
                                           [&](QInputDialog& query) {
                                             EXPECT_EQ(query.windowTitle(), "Pellido-Zorva");
                                             EXPECT_EQ(query.labelText(), "");
                                             EXPECT_EQ(query.textValue(), c.proposed);
                                             if (c.answer) TypeInto(query.findChild<QLineEdit*>(), c.answer);
                                             // Return accepts the prompt with whatever text is in
                                             // its line edit.
                                             QTest::keyClick(query.findChild<QLineEdit*>(), Qt::Key_Return);
                                           }));
      EXPECT_EQ(Line(dialog, "EditJXO")->text(), c.jx);
      PressCancel(dialog);
    }));
    WaitForRelayout();
  }
  // Cancel in the prompt keeps jX; without a reference resistance above 0 no prompt opens.
  ASSERT_TRUE(FromToolButton(*window, [&](TSetUpForm& dialog) {
    TypeInto(Line(dialog, "EditJXO"), "3");
    ASSERT_TRUE(WithDialog<QInputDialog>([&] { Click(dialog, "AutojX"); },
                                         [](QInputDialog& query) {
                                           TypeInto(query.findChild<QLineEdit*>(), "200");
                                           // Escape dismisses the prompt even though "200" was
                                           // typed, and jX keeps "3".
                                           QTest::keyClick(query.findChild<QLineEdit*>(), Qt::Key_Escape);
                                         }));
    EXPECT_EQ(Line(dialog, "EditJXO")->text(), "3");
    for (const char* r0 : {"0", "-50", "abc"}) {
      TypeInto(Line(dialog, "EEditRO"), r0);
      // WithDialog returns false when no prompt appears after the click.
      EXPECT_FALSE(WithDialog<QInputDialog>([&] { Click(dialog, "AutojX"); }, [](QInputDialog&) {}));
      EXPECT_EQ(Line(dialog, "EditJXO")->text(), "3");
    }
    PressCancel(dialog);
  }));
}

TEST_F(SetupDialogTest, FontOffsetAndFontNameReachTheLaterDialogs) {
  auto window = StartWindow();
  const QString family = "DejaVu Serif";
  // The chosen family must differ from the current one, or the checks below could pass without any
  // change.
  ASSERT_NE(window->font().family(), family);
  ASSERT_TRUE(FromToolButton(*window, [&](TSetUpForm& dialog) {
    EXPECT_EQ(dialog.font().pointSize(), 10 + window->DialogFontOffsetValue());
    TypeInto(Line(dialog, "EditFont"), "+3");
    // 13 is 10 + 3, and the dialog's font follows the offset field as soon as it is typed.
    EXPECT_EQ(dialog.font().pointSize(), 13);  // shown while typing
    // Cancel in the font dialog keeps the font.
    const QFont shown = dialog.font();
    ASSERT_TRUE(WithDialog<QFontDialog>([&] { Click(dialog, "FntSpBt"); },
                                        [&](QFontDialog& fonts) {
                                          fonts.setCurrentFont(QFont(family, 20));
                                          PressButton(fonts, QDialogButtonBox::Cancel);
                                        }));
    EXPECT_EQ(dialog.font(), shown);
    // A chosen font gives its name; the size stays 10 + the offset.
    ASSERT_TRUE(WithDialog<QFontDialog>([&] { Click(dialog, "FntSpBt"); },
                                        [&](QFontDialog& fonts) {
                                          // The font dialog opens at the setup dialog's current
                                          // size, which already reflects the typed offset.
                                          EXPECT_EQ(fonts.currentFont().pointSize(), 13);
                                          fonts.setCurrentFont(QFont(family, 20));
                                          PressButton(fonts, QDialogButtonBox::Ok);
                                        }));
    EXPECT_EQ(dialog.font().family(), family);
    EXPECT_EQ(dialog.font().pointSize(), 13);
    PressOk(dialog);
  }));
  EXPECT_EQ(window->DialogFontOffsetValue(), 3);
  EXPECT_EQ(window->font().family(), family);
  WaitForRelayout();
  // A dialog opened later through the Comment command receives the same family and the same
  // 13-point size.
  ASSERT_TRUE(WithDialog<TTextEditDlg>([&] { window->Commands()[Command::Comment]->trigger(); },
                                       [&](TTextEditDlg& dialog) {
                                         EXPECT_EQ(dialog.font().family(), family);
                                         EXPECT_EQ(dialog.font().pointSize(), 13);
                                         PressCancel(dialog);
                                       }));
  ASSERT_TRUE(CloseWindow(*window));
  // The family is written under Font/Name when the window closes.
  EXPECT_EQ(ReadBack().ReadString("Font", "Name", ""), family.toStdString());
}

// BeginEngineCall's result is held in `call` for the rest of the test; during that time neither
// the menu nor the toolbar opens the dialog.
TEST_F(SetupDialogTest, RefusedDuringAnEngineCall) {
  auto window = StartWindow();
  auto call = CalculationOf(*window).EngineBusy().BeginEngineCall([] {});
  EXPECT_FALSE(FromMenu(*window, [](TSetUpForm&) {}));
  EXPECT_FALSE(FromToolButton(*window, [](TSetUpForm&) {}));
}

// MININEC takes as many current pulses as "Maximum pulses" allows, up to the most it takes:
// a model beyond the setting greys Start with a reason that names the setting, and a larger
// setting frees it at once. (MININEC once refused more than 5000 pulses whatever was set.)
TEST_F(SetupDialogTest, MaximumPulsesIsTheLimitMininecObeys) {
  auto window = StartWindow();
  // Three thin wires 1.4 wavelengths long together, 4000 segments per wavelength: about
  // 5800 pulses.
  ASSERT_TRUE(window->OpenModelFile(WriteModelText(
      "pulses.pzl",
      "Pulses\r\n*\r\n14.15\r\n***Wires***\r\n3\r\n"
      "-4.2,\t-5.35,\t10,\t-4.2,\t5.35,\t10,\t0.0001\r\n0,\t-5.08,\t10,\t0,\t5.08,\t10,\t0.0001\r\n"
      "3.2,\t-4.9,\t10,\t3.2,\t4.9,\t10,\t0.0001\r\n***Source***\r\n1,\t1\r\nw2c,\t0,\t1\r\n***Load***\r\n0,\t1\r\n"
      "***Segmentation***\r\n4000,\t4000,\t2,\t2\r\n***G/H/M/R/AzEl/X***\r\n0,\t0,\t0,\t50\r\n")));
  // The pulse limit checked here belongs to MININEC, so the NEC engine must not be the one chosen.
  ASSERT_FALSE(CalculationOf(*window).NecEngineChosen());
  // Each limit is set through the dialog, and the relayout wait lets Start's state and tooltip
  // follow the new limit.
  auto set_pulses = [&](const char* pulses) {
    ASSERT_TRUE(FromMenu(*window, [&](TSetUpForm& dialog) {
      TypeInto(Line(dialog, "EditPls"), pulses);
      PressOk(dialog);
    }));
    WaitForRelayout();
  };
  QPushButton* start = StartButton(*window);
  // 4096 is below the model's roughly 5800 pulses, so Start is greyed.
  set_pulses("4096");
  const QString reason =
      "PULSE NUMBER EXCEEDS DIMENSION (MAX=4096): raise \"Maximum pulses\" in Service > Setup (at most 8192) or use "
      "fewer segments";
  EXPECT_FALSE(start->isEnabled());
  EXPECT_EQ(start->toolTip(), reason);
  // The memo's last line repeats the same reason that Start's tooltip gives.
  EXPECT_EQ(MemoText(*window).split('\n').last(), reason);
  // 8192 is above the roughly 5800 pulses, so Start is enabled again and its tooltip is cleared.
  set_pulses("8192");
  EXPECT_TRUE(start->isEnabled());
  EXPECT_TRUE(start->toolTip().isEmpty()) << start->toolTip().toStdString();
  // The most the engine takes is the most the setup takes.
  MessageBoxAnswers answers;
  ASSERT_TRUE(FromMenu(*window, [&](TSetUpForm& dialog) {
    // 8193 is one above the largest accepted value; the refusal leaves MaxPulses at 8192.
    TypeInto(Line(dialog, "EditPls"), "8193");
    PressOk(dialog);
    EXPECT_TRUE(dialog.isVisible());
    PressCancel(dialog);
  }));
  ASSERT_EQ(answers.Texts().size(), 1);
  EXPECT_TRUE(answers.Texts().front().startsWith("Maximum pulses:")) << answers.Texts().front().toStdString();
  EXPECT_EQ(window->Doc().RunSettings().MaxPulses, 8192);
}

}  // namespace
}  // namespace vorlix
