// The edit commands as a user reaches them (Edit menu, view pop-up, shortcuts, the lists'
// pop-up, the material box): every editing action marks the model and makes old results
// stale; a bad model text changes nothing; the dispatch refreshes without forgetting an
// edit; commands are enabled only where they act; during an engine call all are refused.
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>

#include "app/dialogs/text_edit_dlg.h"
#include "app/dialogs/user_mater.h"
#include "app/pages/wire_page.h"
#include "model/records/materials.h"
#include "tests/app/fixtures/app_pages_fixture.h"
#include "tests/app/fixtures/window_parts.h"

namespace vorlix {
namespace {

class EditCommandsTest : public PagesWindowTest {
 protected:
  static QAction* ViewItem(TMainWnd& window, const char* name) { return ViewOf(window).ViewMenuItem(name); }
  // Hides or shows the editing pages as the user does, with the view pop-up's "Edit Antenna".
  static void SetPagesHidden(TMainWnd& window, bool hidden) {
    if (ViewItem(window, "AntEdit")->isChecked() == hidden) ViewItem(window, "AntEdit")->trigger();
  }
  static QComboBox* Materials(TMainWnd& window) { return Child<QComboBox>(window, "MaterialSel"); }
  // Shortcuts reach the active window only.
  static void Activate(TMainWnd& window) {
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  }

  static void RunCalculation(TMainWnd& window) {
    CalculationOf(window).CalTrgBtnClick();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !CalculationOf(window).CalculationRunning(); }, 60000));
    ASSERT_TRUE(window.Doc().ResultsAreCurrent());
  }

  // "antenna de&Finition edit" with the memo's whole text replaced by pasting `edit` of it.
  static bool EditModelText(TMainWnd& window, const std::function<QString(QString)>& edit) {
    return WithDialog<TTextEditDlg>([&] { window.Commands()[Command::AntennaDefinitionEdit]->trigger(); },
                                    [&](TTextEditDlg& dialog) {
                                      auto* memo = dialog.findChild<QPlainTextEdit*>("Memo");
                                      QApplication::clipboard()->setText(edit(memo->toPlainText()));
                                      memo->setFocus();
                                      QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
                                      QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
                                      PressOk(dialog);
                                    });
  }
};

TEST_F(EditCommandsTest, EveryEditingActionMarksTheModelAndMakesResultsStale) {
  struct Case {
    const char* name;
    std::vector<QMessageBox::StandardButton> answers;
    std::function<void(EditCommandsTest&, TMainWnd&)> act;
    bool stale = true;  // false: the change does not matter to a calculation
  };
  const auto edit_item = [](const char* item) {
    return [item](EditCommandsTest&, TMainWnd& window) { EditCommandsOf(window).EditMenuItem(item)->trigger(); };
  };
  const std::vector<Case> cases = {
      {"Axis X", {QMessageBox::Yes}, edit_item("KXY1")},
      {"Axis Z", {QMessageBox::Yes}, edit_item("KXZ1")},
      {"Axis Y", {QMessageBox::Yes}, edit_item("KYZ1")},
      {"2 digits", {QMessageBox::Yes, QMessageBox::Yes}, edit_item("K23")},
      {"3 digits", {QMessageBox::No, QMessageBox::Yes}, edit_item("K24")},
      {"4 digits", {QMessageBox::Yes, QMessageBox::Yes}, edit_item("K25")},
      {"Exchange start and end points", {}, [](EditCommandsTest&, TMainWnd& w) { ViewItem(w, "KS5")->trigger(); }},
      {"Restore data from temporery",
       {QMessageBox::Yes},
       [](EditCommandsTest&, TMainWnd& w) {
         w.Commands()[Command::SaveTemporary]->trigger();
         EditModel(w, [](ANTDEF& model) { model.Elements[0].F2 = -7.0; });
         ForgetTheChanges(w);
         w.Commands()[Command::RestoreTemporary]->trigger();
       }},
      {"antenna de&Finition edit",
       {},
       [](EditCommandsTest&, TMainWnd& w) {
         EXPECT_TRUE(EditModelText(w, [](QString text) { return text.replace("0.001", "0.002"); }));
       }},
      {"typed coordinate", {}, [](EditCommandsTest&, TMainWnd& w) { Type(Edit(w, "X1Ed"), "-1.5"); }},
      {"Enter toggles the wire's check",
       {},
       [](EditCommandsTest&, TMainWnd& w) { QTest::keyClick(List(w, "WrsLB"), Qt::Key_Return); },
       false},  // a check mark only marks wires for the move dialog
      {"Add wire", {}, [](EditCommandsTest&, TMainWnd& w) { Popup(w, List(w, "WrsLB"), "Wr1"); }},
      {"Delete",
       {},
       [](EditCommandsTest&, TMainWnd& w) {
         MessageBoxAnswers yes({QMessageBox::Yes});  // its source goes with it
         Popup(w, List(w, "WrsLB"), "Wr2");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto window = OpenOnPage("dipole.vxq", kWireTab);
    // An end with more digits than any rounding keeps: every action changes the model.
    EditModel(*window, [](ANTDEF& model) { model.Elements[0].F2 = -5.123456; });
    ClickItem(List(*window, "WrsLB"), 0);
    RunCalculation(*window);
    ForgetTheChanges(*window);
    {
      MessageBoxAnswers answers(c.answers);
      c.act(*this, *window);
    }
    EXPECT_EQ(window->AntDef().Modified, 1);
    EXPECT_EQ(window->Doc().ResultsAreCurrent(), !c.stale);
  }
  // The flag stands for what the file holds: rounding values that are round already leaves
  // the model unmarked.
  auto window = OpenOnPage("dipole.vxq", kWireTab);
  {
    MessageBoxAnswers answers({QMessageBox::Yes, QMessageBox::Yes});
    EditCommandsOf(*window).EditMenuItem("K23")->trigger();
  }
  EXPECT_EQ(window->AntDef().Modified, 0);
}

TEST_F(EditCommandsTest, ABadModelTextGivesTheReadersMessageAndChangesNothing) {
  struct Case {
    const char* name;
    QString from, to;
  };
  const Case cases[] = {
      {"field that is no number", "0.001", "0.0o1"},
      {"more wires than the list holds", "***Wires***\n1\n", "***Wires***\n99999\n"},
      {"a wire line missing", "***Wires***\n1\n", "***Wires***\n2\n"},
      {"zero frequency", "*\n14.15\n", "*\n0\n"},
      {"source on a wire that does not exist", "w1c", "w7c"},
  };
  auto window = OpenOnPage("dipole.vxq", kWireTab);
  ForgetTheChanges(*window);
  const std::string before = ModelImage(*window);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MessageBoxAnswers answers;
    ASSERT_TRUE(EditModelText(*window, [&](QString text) {
      EXPECT_TRUE(text.contains(c.from));
      return text.replace(c.from, c.to);
    }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !answers.Texts().isEmpty(); }, 1000));
    EXPECT_EQ(answers.Texts().size(), 1);
    EXPECT_TRUE(answers.Texts().value(0).startsWith("Invalid format of file antenna definition.\nline "))
        << answers.Texts().value(0).toStdString();
    EXPECT_EQ(ModelImage(*window), before);
    EXPECT_EQ(window->AntDef().Modified, 0);
    EXPECT_EQ(List(*window, "WrsLB")->count(), 1);
  }
}

TEST_F(EditCommandsTest, ARefusedModelTextStaysInTheDialogUntilItReads) {
  auto window = OpenOnPage("dipole.vxq", kWireTab);
  ForgetTheChanges(*window);
  const std::string before = ModelImage(*window);
  QString typed;
  int wrong_line = 0;
  // Answers every message box for the whole command, also one that comes after the dialog.
  MessageBoxAnswers answers;
  ASSERT_TRUE(WithDialog<TTextEditDlg>([&] { window->Commands()[Command::AntennaDefinitionEdit]->trigger(); },
                                       [&](TTextEditDlg& dialog) {
                                         auto* memo = dialog.findChild<QPlainTextEdit*>("Memo");
                                         // A new name, and the wire count mistyped.
                                         QStringList lines = memo->toPlainText().split('\n');
                                         lines[0] = "Renamed dipole";
                                         wrong_line = static_cast<int>(lines.indexOf("***Wires***")) + 2;
                                         ASSERT_GT(wrong_line, 1);
                                         lines[wrong_line - 1] += "x";
                                         typed = lines.join('\n');
                                         QApplication::clipboard()->setText(typed);
                                         memo->setFocus();
                                         QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
                                         QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
                                         PressOk(dialog);
                                         ASSERT_TRUE(QTest::qWaitFor([&] { return !answers.Texts().isEmpty(); }, 1000));
                                         EXPECT_EQ(answers.Texts().value(0).section('\n', 1, 1).section(':', 0, 0),
                                                   QString("line %1").arg(wrong_line));
                                         // The dialog stays with the user's text and the caret on the wrong line; the
                                         // model is as it was.
                                         EXPECT_TRUE(dialog.isVisible());
                                         EXPECT_EQ(memo->toPlainText(), typed);
                                         EXPECT_EQ(memo->textCursor().blockNumber(), wrong_line - 1);
                                         EXPECT_EQ(ModelImage(*window), before);
                                         EXPECT_EQ(window->AntDef().Modified, 0);
                                         // Corrected where the caret is, the text is taken.
                                         QTest::keyClick(memo, Qt::Key_End);
                                         QTest::keyClick(memo, Qt::Key_Backspace);
                                         PressOk(dialog);
                                         EXPECT_FALSE(dialog.isVisible());
                                       }));
  EXPECT_EQ(answers.Texts().size(), 1);  // the corrected text is taken without a message
  EXPECT_EQ(window->AntDef().NameText(), "Renamed dipole");
  EXPECT_EQ(window->AntDef().ElementCount, 1);
  EXPECT_EQ(window->AntDef().Modified, 1);
}

TEST_F(EditCommandsTest, AModelTextReplacesTheModelAndTheListsFollow) {
  auto window = OpenOnPage("dipole.vxq", kWireTab);
  ClickItem(List(*window, "WrsLB"), 0);
  ASSERT_TRUE(EditModelText(*window, [](QString text) {
    return text.replace("***Wires***\n1\n", "***Wires***\n2\n0,\t-5,\t12,\t0,\t5,\t12,\t0.002\n");
  }));
  const ANTDEF& model = window->AntDef();
  ASSERT_EQ(model.ElementCount, 2);
  EXPECT_DOUBLE_EQ(model.Elements[0].F3, 12.0);
  EXPECT_DOUBLE_EQ(model.Elements[0].F7, 0.002);
  EXPECT_DOUBLE_EQ(model.Elements[1].F3, 10.0);
  EXPECT_EQ(List(*window, "WrsLB")->count(), 2);
  EXPECT_EQ(model.SourceCount, 1);
  EXPECT_EQ(WiresPageOf(*window).Selected(), 1);  // the selected wire still exists
  EXPECT_EQ(model.Modified, 1);
  // Cancel, and OK without a change, leave the model as it is.
  ForgetTheChanges(*window);
  const std::string before = ModelImage(*window);
  ASSERT_TRUE(WithDialog<TTextEditDlg>([&] { window->Commands()[Command::AntennaDefinitionEdit]->trigger(); },
                                       [](TTextEditDlg& dialog) { PressOk(dialog); }));
  EXPECT_EQ(ModelImage(*window), before);
  EXPECT_EQ(model.Modified, 0);
}

// The model text has no field for a real ground's constants: the editor says so above the text,
// and a text edited there and taken keeps the model's ground, as the temporary memory does. (OK gave the model the
// ground of a new one, 13 and 5 mS/m, and nothing said that the text did not hold 5 and 1 mS/m.)
TEST_F(EditCommandsTest, TheModelTextSaysWhatItDoesNotHoldAndTheEditKeepsTheModelsGround) {
  auto window = OpenOnPage("dipole.vxq", kWireTab);
  QTest::mouseClick(Child<QRadioButton>(*window, "CalcSel2"), Qt::LeftButton);  // the "Mininec" ground
  ASSERT_EQ(window->AntDef().Env.GroundType, GroundType::Mininec);
  window->Doc().Change(ModelChange::kRunSettings, [](ANTDEF& model) {
    model.Env.Media[0].Dieleciric = 5.0;
    model.Env.Media[0].Conductivity = 0.001;
  });
  QString note;
  ASSERT_TRUE(WithDialog<TTextEditDlg>([&] { window->Commands()[Command::AntennaDefinitionEdit]->trigger(); },
                                       [&](TTextEditDlg& dialog) {
                                         auto* label = dialog.findChild<QLabel*>("NoteLb");
                                         ASSERT_NE(label, nullptr);
                                         EXPECT_TRUE(label->isVisible());
                                         note = label->text();
                                         auto* memo = dialog.findChild<QPlainTextEdit*>("Memo");
                                         memo->setFocus();
                                         QTest::keyClick(memo, Qt::Key_Home, Qt::ControlModifier);
                                         QTest::keyClicks(memo, "Edited ");
                                         PressOk(dialog);
                                       }));
  EXPECT_TRUE(
      note.contains("The text holds no ground constants: the model's real ground (permittivity 5 and "
                    "conductivity 0.001 S/m) is not in it"))
      << note.toStdString();
  const ANTDEF& model = window->AntDef();
  EXPECT_TRUE(model.NameText().starts_with("Edited ")) << model.NameText();
  EXPECT_EQ(model.Env.GroundType, GroundType::Mininec);
  EXPECT_DOUBLE_EQ(model.Env.Media[0].Dieleciric, 5.0);
  EXPECT_DOUBLE_EQ(model.Env.Media[0].Conductivity, 0.001);

  // The temporary memory keeps the text and the model's ground beside it: restored, the model
  // has its 5 and 1 mS/m again, and the memo named what the text does not hold when it was kept.
  window->Commands()[Command::SaveTemporary]->trigger();
  EXPECT_TRUE(MemoText(*window).contains("The text holds no ground constants")) << MemoText(*window).toStdString();
  window->Doc().Change(ModelChange::kRunSettings, [](ANTDEF& edited) { edited.Env.Media[0].Dieleciric = 20.0; });
  {
    MessageBoxAnswers answers({QMessageBox::Yes});  // restore?
    window->Commands()[Command::RestoreTemporary]->trigger();
  }
  EXPECT_DOUBLE_EQ(model.Env.Media[0].Dieleciric, 5.0);
  EXPECT_DOUBLE_EQ(model.Env.Media[0].Conductivity, 0.001);
  ForgetTheChanges(*window);
}

TEST_F(EditCommandsTest, AModelTheTextFormCannotCarryIsRefusedBeforeAnyTextIsShown) {
  auto window = OpenOnPage("yagi3_tuned.vxq", kWireTab);  // it holds a transmission line
  ForgetTheChanges(*window);
  const std::string before = ModelImage(*window);
  MessageBoxAnswers answers;
  EXPECT_FALSE(WithDialog<TTextEditDlg>([&] { window->Commands()[Command::AntennaDefinitionEdit]->trigger(); },
                                        [](TTextEditDlg&) {}));
  EXPECT_EQ(answers.Texts().size(), 1);
  EXPECT_EQ(ModelImage(*window), before);
}

TEST_F(EditCommandsTest, TheRefreshAfterAModelDialogKeepsTheModifiedFlag) {
  auto window = OpenOnPage("dipole.vxq", kWireTab);
  ClickItem(List(*window, "WrsLB"), 0);
  Type(Edit(*window, "Z1Ed"), "0");  // one end on the ground: a pending edit, the model marked
  ASSERT_TRUE(WiresPageOf(*window).EditPending());
  ASSERT_EQ(window->AntDef().Modified, 1);
  for (Command command : {Command::SearchReplace, Command::WireScale}) {
    CloseEverything closer;
    window->Commands()[command]->trigger();  // whatever it shows is cancelled
    EXPECT_GE(closer.Closed(), 1);
    EXPECT_EQ(window->AntDef().Modified, 1);  // the edit before still reaches the save question
    EXPECT_FALSE(WiresPageOf(*window).EditPending());
    EXPECT_DOUBLE_EQ(window->AntDef().Elements[0].F3, 0.0);
    EXPECT_EQ(Edit(*window, "Z1Ed")->text().toDouble(), 0.0);  // the wire page shows the model again
    EXPECT_EQ(window->AntDef().GroundedWire, 1);               // the lowest end lies on the ground
  }
}

TEST_F(EditCommandsTest, CommandsAreEnabledOnlyWhereTheyAct) {
  auto window = OpenOnPage("yagi3.vxq", kWireTab);
  EditModel(*window, [&](ANTDEF& edited) {
    edited.Elements[1].Kind = CardKind::GA;  // an arc
    edited.TaperSets[0].Id = -1.0;
    edited.TaperSetCount = 1;
    edited.Elements[2].F7 = -1.0;  // a tapered wire
  });
  struct Case {
    int row;  // -1: none selected
    bool pages_hidden;
    bool wire_definition, taper_table, exchange;
  };
  const Case cases[] = {
      {-1, false, false, false, false}, {0, false, false, false, true}, {0, true, true, false, true},
      {1, true, false, false, false},   {2, true, true, true, true},    {2, false, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "row " << c.row << (c.pages_hidden ? ", pages hidden" : ""));
    SetPagesHidden(*window, false);
    if (c.row >= 0) {
      ClickItem(List(*window, "WrsLB"), c.row);
    } else {
      Popup(*window, List(*window, "WrsLB"), "Wr11");  // "Un&select"
    }
    SetPagesHidden(*window, c.pages_hidden);
    EXPECT_EQ(window->Commands()[Command::WireDefinition]->isEnabled(), c.wire_definition);
    EXPECT_EQ(ViewItem(*window, "KT3")->isEnabled(), c.wire_definition);
    EXPECT_EQ(window->Commands()[Command::TaperTable]->isEnabled(), c.taper_table);
    EXPECT_EQ(ViewItem(*window, "KS5")->isEnabled(), c.exchange);
    EXPECT_TRUE(ViewItem(*window, "KM2")->isVisible() && ViewItem(*window, "KM2")->isEnabled());
  }
  // Ctrl+T reaches the wire definition only while the pages are hidden.
  for (bool hidden : {false, true}) {
    SCOPED_TRACE(hidden ? "pages hidden" : "pages shown");
    SetPagesHidden(*window, hidden);
    Activate(*window);
    CloseEverything closer;
    QTest::keyClick(window.get(), Qt::Key_T, Qt::ControlModifier);
    QApplication::processEvents();
    const int opened = closer.Closed() + OtherWindowsShown(*window);
    EXPECT_EQ(opened > 0, hidden);
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top != window.get() && qobject_cast<QMenu*>(top) == nullptr) top->close();
  }
}

TEST_F(EditCommandsTest, AMaterialDoubleClickOpensTheUserMaterialOnly) {
  auto window = OpenOnPage("dipole.vxq", 0);
  ASSERT_EQ(Materials(*window)->currentIndex(), kNoLossMaterial);
  EXPECT_FALSE(
      WithDialog<TUserMater>([&] { QTest::mouseDClick(Materials(*window), Qt::LeftButton); }, [](TUserMater&) {}));
  window->Doc().ChangeUserMaterial({1.724e-8, 1.0});
  Materials(*window)->setCurrentIndex(kUserMaterial);
  EXPECT_TRUE(WithDialog<TUserMater>([&] { QTest::mouseDClick(Materials(*window), Qt::LeftButton); },
                                     [](TUserMater& dialog) { PressCancel(dialog); }));
}

TEST_F(EditCommandsTest, DuringAnEngineCallEveryCommandAndShortcutIsRefused) {
  auto window = OpenOnPage("dipole.vxq", kWireTab);
  ClickItem(List(*window, "WrsLB"), 0);
  window->Commands()[Command::SaveTemporary]->trigger();
  window->Doc().ChangeUserMaterial({1.724e-8, 1.0});
  Materials(*window)->setCurrentIndex(kUserMaterial);
  SetPagesHidden(*window, true);  // the wire definition command acts
  ASSERT_TRUE(window->Commands()[Command::WireDefinition]->isEnabled());
  ForgetTheChanges(*window);
  const std::string before = ModelImage(*window);
  Activate(*window);
  CloseEverything closer;
  {
    auto call = CalculationOf(*window).EngineBusy().BeginEngineCall([] {});
    for (int key : {Qt::Key_M, Qt::Key_R, Qt::Key_T}) QTest::keyClick(window.get(), key, Qt::ControlModifier);
    for (Command command : {Command::MoveRotate, Command::SearchReplace, Command::WireDefinition, Command::WireScale,
                            Command::MakeStack, Command::AntennaDefinitionEdit, Command::RestoreTemporary})
      window->Commands()[command]->trigger();
    for (const char* item : {"KM2", "KT3", "KS5"}) ViewItem(*window, item)->trigger();
    for (const char* item : {"KXY1", "K23"}) EditCommandsOf(*window).EditMenuItem(item)->trigger();
    QTest::mouseDClick(Materials(*window), Qt::LeftButton);
    QApplication::processEvents();
    Materials(*window)->hidePopup();  // the click's own list
    // The menu of the commands that change nothing (the taper table) is locked too.
    EXPECT_FALSE(window->Commands().edit_menu->menuAction()->isEnabled());
  }
  EXPECT_EQ(closer.Closed(), 0);  // nothing asked, nothing shown
  EXPECT_EQ(OtherWindowsShown(*window), 0);
  EXPECT_EQ(ModelImage(*window), before);
  EXPECT_EQ(window->AntDef().Modified, 0);
}

}  // namespace
}  // namespace vorlix
