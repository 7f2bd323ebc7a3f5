// The editable drop-down number boxes of the main window and the dialogs, driven as a user
// does: a typed or pasted text stays as it was given (the lists complete nothing), a list
// entry can still be chosen, a value the model refuses gives way to the one it holds, and a
// run uses what the boxes show.
#include <QAbstractItemView>
#include <QClipboard>

#include "app/dialogs/set_up_form.h"
#include "app/dialogs/stack_dlg_box.h"
#include "app/dialogs/wire_scale_dlg.h"
#include "model/results/result_history.h"
#include "platform/gui/box_note.h"
#include "tests/app/fixtures/app_pages_fixture.h"
#include "tests/app/fixtures/window_parts.h"
#include "tests/views/farfield_window_driver.h"
#include "views/near_field_window.h"

namespace vorlix {
namespace {

class NumberBoxesTest : public PagesWindowTest {
 protected:
  static constexpr int kCalculationTab = 0;

  // A box's text and the keys typed over its whole text (Ctrl+A first). A key the box refused
  // leaves a text that is not what was typed: Enter refuses the whole edit, and the box shows
  // its text from before the keys again.
  struct Typing {
    const char* box;
    const char* keys;
    const char* shown;
    bool refused;
  };

  // yagi3 with a transmission line added (not marked: MININEC still runs the model), its
  // page shown.
  std::unique_ptr<TMainWnd> WindowWithALine() {
    auto window = OpenOnPage("yagi3.vxq", kLineTab);
    Popup(*window, List(*window, "NTTLLB"), "TL1");
    EXPECT_EQ(window->AntDef().LineCount, 1);
    return window;
  }
  static const ANTCARD& TheLine(TMainWnd& window) { return window.AntDef().Lines[0]; }

  static std::string Shown(const QComboBox* box) { return box->currentText().toStdString(); }
  static void TypeOver(QComboBox* box, const char* keys) {
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, keys);
  }
  static void PasteOver(QComboBox* box, const char* text) {
    QApplication::clipboard()->setText(text);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
  }
  // The keys typed stay as typed, also after Enter where Enter is no dialog's OK; then the
  // list's second entry is chosen with a click into the open list.
  static void ExpectTypedTextStays(QComboBox* box, const Typing& typing, bool enter) {
    SCOPED_TRACE(typing.box);
    ASSERT_NE(box, nullptr);
    const int entries = box->count();
    const std::string before = Shown(box);
    TypeOver(box, typing.keys);
    EXPECT_EQ(Shown(box), typing.shown);
    if (enter) {
      QTest::keyClick(box, Qt::Key_Return);
      if (typing.refused) {
        EXPECT_EQ(std::stod(Shown(box)), std::stod(before));  // as the model holds it: "1.91" of "1.910"
      } else {
        EXPECT_EQ(Shown(box), typing.shown);
      }
    }
    EXPECT_EQ(box->count(), entries);
    box->showPopup();
    QAbstractItemView* list = box->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(1, 0)).center());
    EXPECT_EQ(Shown(box), box->itemText(1).toStdString());
  }
  template <typename D>
  static void ExpectTypedTextStaysIn(D& dialog, std::initializer_list<Typing> typings) {
    for (const Typing& typing : typings)
      ExpectTypedTextStays(dialog.template findChild<QComboBox*>(typing.box), typing, false);
  }
  // The SWR line of the last run in the history.
  static std::string LastSwrLine(TMainWnd& window) {
    std::vector<std::string> lines;
    window.Doc().ResultHistory().Summary(window.Doc().ResultHistory().Count(), lines);
    for (const std::string& line : lines)
      if (line.starts_with("SWR = ")) return line;
    return {};
  }
};

// One row per editable drop-down box. Each list holds longer numbers that begin as the typed
// text does ("2" and "21.050"); a refused key ("-", "x") keeps the selection the next key
// replaces. The added height takes a sign: it may lower an antenna.
TEST_F(NumberBoxesTest, EveryDropDownBoxTakesWhatIsTypedAndStillChoosesFromItsList) {
  auto window = WindowWithALine();
  ActivateForKeys(*window);
  ExpectTypedTextStays(Child<QComboBox>(*window, "TLZ0CB"), {"TLZ0CB", "x3", "3", true}, true);
  EXPECT_DOUBLE_EQ(TheLine(*window).F1, 25.0);  // the entry chosen
  ExpectTypedTextStays(Child<QComboBox>(*window, "TLZ0CB"), {"TLZ0CB", "3", "3", false}, true);
  ClickTab(*window, kCalculationTab);
  QTest::mouseClick(Child<QRadioButton>(*window, "CalcSel1"), Qt::LeftButton);  // a height over the ground
  const Typing main_boxes[] = {
      {"Freq", "-7", "7", true},        {"DoFreq", "-2", "2", true},      {"ZCB", "-2", "2", true},
      {"EditDM1", "-150", "150", true}, {"EditDM2", "-45", "45", true},   {"EditSC", "-2", "2", true},
      {"EditEC", "-5", "5", true},      {"AntHeight", "-2", "-2", false}, {"Freq", "7", "7", false},
      {"DoFreq", "2", "2", false},      {"EditDM1", "150", "150", false},
  };
  for (const Typing& typing : main_boxes) ExpectTypedTextStays(Child<QComboBox>(*window, typing.box), typing, true);

  ASSERT_TRUE(WithDialog<TSetUpForm>(
      [&] { window->Commands()[Command::Setup]->trigger(); },
      [](TSetUpForm& dialog) {
        ExpectTypedTextStaysIn(
            dialog, {{"EEditRO", "2", "2", false}, {"EditPls", "1", "1", false}, {"EditFont", "-", "-", false}});
      }));
  ASSERT_TRUE(
      WithDialog<TStackDlgBox>([&] { window->Commands()[Command::MakeStack]->trigger(); },
                               [](TStackDlgBox& dialog) {
                                 ExpectTypedTextStaysIn(dialog, {{"HC", "2", "2", false}, {"VC", "1", "1", false}});
                               }));
  ASSERT_TRUE(WithDialog<TWireScaleDlg>([&] { window->Commands()[Command::WireScale]->trigger(); },
                                        [](TWireScaleDlg& dialog) {
                                          ExpectTypedTextStaysIn(dialog, {{"TFreq", "2", "2", false}});
                                        }));

  ViewWindowsOf(*window).OpenPlotWindow(3);
  TNrFieldForm* near_field = ViewWindowsOf(*window).NearFieldWindow();
  ASSERT_NE(near_field, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(near_field));
  test::MenuItem(*near_field, {"Set", "Set of the coordinates"})->trigger();
  ExpectTypedTextStaysIn(*near_field, {{"PowerCB", "5", "5", false}});
  ViewWindowsOf(*window).CloseNearFieldWindow();
}

// The added height takes a minus, typed as "-" or as the typographic minus, and lowers the
// antenna by what was typed. A key a box cannot take is refused with a note that names it and
// says what the box takes.
TEST_F(NumberBoxesTest, AMinusLowersTheAntennaAndARefusedKeyIsNamedInANote) {
  auto window = StartWindow();
  ASSERT_TRUE(window->OpenModelFile(Example("dipole.pzl")));  // 10 m up
  ActivateForKeys(*window);
  QTest::mouseClick(Child<QRadioButton>(*window, "CalcSel1"), Qt::LeftButton);  // perfect ground
  auto* height = Child<QComboBox>(*window, "AntHeight");
  height->setFocus();
  QTest::keyClick(height, Qt::Key_A, Qt::ControlModifier);
  TypeCharacters(height->lineEdit(), QString::fromUtf16(u"\u22128"));
  QTest::keyClick(height, Qt::Key_Return);
  EXPECT_EQ(Shown(height), "-8");
  EXPECT_DOUBLE_EQ(window->AntDef().Env.AntHeight, -8.0);
  EXPECT_TRUE(StartButton(*window)->isEnabled());  // 2 m over the ground

  auto* run = Child<QComboBox>(*window, "DoFreq");
  TypeOver(run, "R/2");
  EXPECT_EQ(Shown(run), "2");
  EXPECT_EQ(ShownBoxNote(window.get()), "\"/\" is not taken: this box takes a number of digits and one decimal point.");
}

// A frequency typed with a key its box refuses shows another number ("1e30" shows "130",
// "-5" shows "5"): the edit is refused whole when it ends, the box shows the frequency in use
// again and says why, and Start runs at that frequency. A shorter number taken on the way
// ("1" of "1e30", "14.2" of "14,2e1") is taken back. A box emptied begins the edit again; a
// refused key with nothing typed after it leaves the number typed ("3.5" of "3.5e").
TEST_F(NumberBoxesTest, AFrequencyTypedWithAKeyTheBoxRefusesIsRefusedWhole) {
  auto window = StartWindow();
  ASSERT_TRUE(window->OpenModelFile(Example("dipole.pzl")));
  ActivateForKeys(*window);
  auto* run = Child<QComboBox>(*window, "DoFreq");
  ASSERT_EQ(Shown(run), "14.15");
  const std::string model = ModelImage(*window);
  struct Case {
    const char* keys;
    const char* shown;    // as the keys left it
    const char* refused;  // the keys the box refused
  };
  for (const Case& c :
       {Case{"1e30", "130", "e"}, Case{"1e-20", "120", "e-"}, Case{"-5", "5", "-"}, Case{"14,2e1", "14.21", "e"}}) {
    SCOPED_TRACE(c.keys);
    TypeOver(run, c.keys);
    EXPECT_EQ(Shown(run), c.shown);
    QTest::keyClick(run, Qt::Key_Tab);
    EXPECT_EQ(Shown(run), "14.15");
    EXPECT_EQ(ShownBoxNote(window.get()).toStdString(),
              QString("\"%1\" was not taken: the \"%2\" typed was refused (this box takes a number of digits and "
                      "one decimal point); the model keeps 14.15.")
                  .arg(c.shown, c.refused)
                  .toStdString());
    EXPECT_EQ(window->AntDef().CalcFrequency, 14.15);
    EXPECT_TRUE(ModelImage(*window) == model) << "the model changed";
  }
  QStringList memo = StartOnceEnabled(*window);
  EXPECT_TRUE(memo.contains("F = 14.150 MHz")) << memo.join('\n').toStdString();

  TypeOver(run, "7e");
  QTest::keyClick(run, Qt::Key_Backspace);
  QTest::keyClicks(run, "3.5e");
  QTest::keyClick(run, Qt::Key_Tab);
  EXPECT_EQ(Shown(run), "3.5");
  memo = StartOnceEnabled(*window);
  EXPECT_TRUE(memo.contains("F = 3.500 MHz")) << memo.join('\n').toStdString();
}

// "2" typed into the calculation frequency runs the model at 2 MHz, "7" into the design
// frequency makes it 7 MHz.
TEST_F(NumberBoxesTest, TheRunTakesTheFrequenciesAsTyped) {
  auto window = StartWindow();
  ASSERT_TRUE(window->OpenModelFile(Example("dipole.pzl")));
  ActivateForKeys(*window);
  TypeOver(Child<QComboBox>(*window, "Freq"), "7");
  QTest::keyClick(Child<QComboBox>(*window, "Freq"), Qt::Key_Return);
  EXPECT_DOUBLE_EQ(window->AntDef().DesignFrequency, 7.0);
  auto* run = Child<QComboBox>(*window, "DoFreq");
  TypeOver(run, "2");
  QTest::keyClick(run, Qt::Key_Return);
  EXPECT_EQ(Shown(run), "2");
  ClickStart(*window);
  std::vector<std::string> lines;
  window->Doc().ResultHistory().Summary(window->Doc().ResultHistory().Count(), lines);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[1], "F = 2.000 MHz");
  EXPECT_DOUBLE_EQ(window->AntDef().DesignFrequency, 7.0);
}

// A value the model cannot take is refused: a paste that holds a refused character changes
// nothing, and a refused number typed gives way to the model's value when the edit ends (Enter,
// or the focus leaving the box); the model keeps its value throughout.
TEST_F(NumberBoxesTest, EveryBoxShowsTheValueTheModelHolds) {
  auto window = WindowWithALine();
  ActivateForKeys(*window);
  QComboBox* z0 = Child<QComboBox>(*window, "TLZ0CB");
  TypeOver(z0, "50");
  for (const char* keys : {".", "-"}) {
    TypeOver(z0, keys);
    QTest::keyClick(z0, Qt::Key_Return);
    EXPECT_EQ(Shown(z0), "50") << keys;
    EXPECT_DOUBLE_EQ(TheLine(*window).F1, 50.0) << keys;
  }
  // A Z0 typed with a sign is a crossed line, and the page says so.
  TypeOver(z0, "-75");
  QTest::keyClick(z0, Qt::Key_Return);
  EXPECT_EQ(Shown(z0), "75");
  EXPECT_TRUE(Child<QCheckBox>(*window, "TLX")->isChecked());
  EXPECT_DOUBLE_EQ(TheLine(*window).F1, -75.0);

  ClickTab(*window, kCalculationTab);
  QTest::mouseClick(Child<QRadioButton>(*window, "CalcSel1"), Qt::LeftButton);
  struct Case {
    const char* box;
    bool pasted;
    const char* text;
    const char* shown;  // after the edit ended; null: the text the box showed before
  };
  const Case cases[] = {
      {"ZCB", true, "-5", nullptr},
      {"ZCB", false, "0", nullptr},
      {"Freq", true, "-7", nullptr},
      {"Freq", false, "0", nullptr},
      {"DoFreq", false, "0", nullptr},
      {"DoFreq", false, ".", nullptr},
      {"EditDM1", false, "0", nullptr},
      {"EditDM1", false, "800.9", "800"},
      {"EditDM2", true, "-60", nullptr},
      {"EditDM2", false, "0", nullptr},
      {"EditSC", false, "1", nullptr},
      {"EditEC", false, "0", nullptr},
      {"AntHeight", false, ".", "0"},
      // The segmentation values a model file keeps back (DM1 from 100, DM2 from 40, EC 2 to
      // 5000, SC above 1 up to 3), as the help gives them; these were all taken. A number out
      // of range leaves the value in use before the edit, not the last shorter number in
      // range typed on the way ("3" of "3.01", "999" of "999999").
      {"EditSC", false, "5", nullptr},
      {"EditSC", false, "3.01", nullptr},
      {"EditEC", false, "999999", nullptr},
      {"EditEC", false, "5001", nullptr},
      {"EditEC", false, "1", nullptr},
      {"EditDM2", false, "1", nullptr},
      {"EditDM2", false, "39", nullptr},
      {"EditDM1", false, "3", nullptr},
      {"EditDM1", false, "99", nullptr},
      {"EditSC", false, "3", "3"},
      {"EditEC", false, "5000", "5000"},
      {"EditDM2", false, "40", "40"},
      {"EditDM1", false, "100", "100"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.box << (c.pasted ? " pasted " : " typed ") << c.text);
    auto* box = Child<QComboBox>(*window, c.box);
    const std::string before = Shown(box);
    const std::string model = ModelImage(*window);
    if (c.pasted) {
      PasteOver(box, c.text);
      EXPECT_EQ(Shown(box), before);  // a refused paste changes nothing at once
    } else {
      TypeOver(box, c.text);
    }
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(Shown(box), c.shown != nullptr ? c.shown : before);
    if (c.shown == nullptr) {
      EXPECT_TRUE(ModelImage(*window) == model) << "the model changed";
    }
  }
  // The values at the ends of the ranges were taken.
  EXPECT_EQ(window->AntDef().SC, 3.0);
  EXPECT_EQ(window->AntDef().EC, 5000);
  EXPECT_EQ(window->AntDef().DM2, 40);
  EXPECT_EQ(window->AntDef().DM1, 100);
  // Leaving the box ends the edit as Enter does.
  auto* freq = Child<QComboBox>(*window, "Freq");
  const std::string design = Shown(freq);
  TypeOver(freq, "0");
  QTest::keyClick(freq, Qt::Key_Tab);
  EXPECT_FALSE(freq->hasFocus());
  EXPECT_EQ(Shown(freq), design);

  // The run's SWR is to the impedance the box shows.
  auto* zcb = Child<QComboBox>(*window, "ZCB");
  TypeOver(zcb, "75");
  PasteOver(zcb, "-5");
  EXPECT_EQ(Shown(zcb), "75");
  // Free space again: over a ground yagi3 at its height 0 would lie on it.
  QTest::mouseClick(Child<QRadioButton>(*window, "CalcSel0"), Qt::LeftButton);
  ClickStart(*window);
  EXPECT_TRUE(LastSwrLine(*window).ends_with("(75.0 Ohm)")) << LastSwrLine(*window);
}

}  // namespace
}  // namespace vorlix
