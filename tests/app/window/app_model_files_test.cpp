// What a model file or text holds reaches the calculation whole, as the user meets it in the
// window: a stack made in the stack dialog is drawn and calculated as two antennas; a deck
// saved as ".vxq" opens again with its own segments and result; a deck's cards are read
// whatever their case, and what the model cannot take is refused or named in the memo; a
// model text's number field with letters is refused with its line.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <complex>

#include "app/dialogs/stack_dlg_box.h"
#include "app/dialogs/text_edit_dlg.h"
#include "app/shared/main_commands.h"
#include "model/files/vxq_file.h"
#include "model/results/result_history.h"
#include "model/wires/real_wires.h"
#include "platform/gui/check_list.h"
#include "tests/app/fixtures/app_dialogs_fixture.h"

namespace vorlix {
namespace model_files_test {

// The deck of a dipole 10 m up over real ground with a load and a line to a dummy wire: its
// segment counts are its own, and it asks for a sweep of six frequencies.
const QByteArray kDipoleDeck =
    "CM dipole 10 m up over real ground, 50 ohm load, 300 ohm line to a dummy wire\n"
    "CE\n"
    "GW 1 21 0 -5.14 10 0 5.14 10 0.001\n"
    "GW 2 3 3 -0.2 10 3 0.2 10 0.001\n"
    "GE 1\n"
    "GN 2 0 0 0 13 0.005\n"
    "LD 0 1 3 3 50 0 0\n"
    "LD 5 1 0 0 3.7e7\n"
    "TL 1 11 2 2 300 1.5 0 0 0 0\n"
    "EX 0 1 11 0 1 0\n"
    "FR 0 6 0 0 13.9 0.1\n"
    "RP 0 91 1 1000 0 0 1 0\n"
    "EN\n";

class ModelFilesWindowTest : public DialogWindowTest {
 protected:
  static const SourceResult& LastSource(TMainWnd& window, int source) {
    const CRESULTAT& history = window.Doc().ResultHistory();
    return history.SummaryAt(history.Count() - 1).Sources[static_cast<std::size_t>(source)];
  }
  static int LastSourceCount(TMainWnd& window) {
    const CRESULTAT& history = window.Doc().ResultHistory();
    return history.SummaryAt(history.Count() - 1).SourceCount;
  }
  // The memo's line that begins with `start`, empty when none does.
  static QString MemoLine(TMainWnd& window, const QString& start) {
    for (const QString& line : MemoText(window).split('\n'))
      if (line.startsWith(start)) return line;
    return {};
  }
  static QStringList WireListTexts(TMainWnd& window) {
    QStringList texts;
    const auto* list = window.findChild<CheckListBox*>("WrsLB");
    for (int row = 0; row < list->count(); ++row) texts << list->item(row)->text();
    return texts;
  }
  static void TypeCount(TStackDlgBox& dialog, const char* name, const QString& text) {
    auto* box = dialog.findChild<QComboBox*>(name);
    box->setFocus();
    box->lineEdit()->selectAll();
    QTest::keyClick(box->lineEdit(), Qt::Key_Delete);
    QTest::keyClicks(box->lineEdit(), text);
  }
};

// The Yagi stacked two high at half a wavelength with "Make stack": the view shows both
// Yagis, and Start calculates both (two sources, twice the segments, the coupling's new
// impedance), with the stack named in the memo.
TEST_F(ModelFilesWindowTest, AStackMadeInTheDialogIsDrawnAndCalculatedWhole) {
  for (const char* engine : {"MinNRB", "NcRB"}) {
    SCOPED_TRACE(engine);
    auto window = OpenFresh("yagi3.vxq");
    QTest::mouseClick(Child<QRadioButton>(*window, engine), Qt::LeftButton, {}, QPoint(6, 6));
    ASSERT_TRUE(RunCalculation(*window));
    const std::complex<float> single(LastSource(*window, 0).ZRe, LastSource(*window, 0).ZIm);
    const QString single_segments = MemoLine(*window, "SEG = ");
    const int single_wires = window->Doc().TheRealWires().Count;
    ASSERT_EQ(single_wires, 3);

    ASSERT_TRUE(WithDialog<TStackDlgBox>([&] { window->Commands()[Command::MakeStack]->trigger(); },
                                         [&](TStackDlgBox& dialog) {
                                           TypeCount(dialog, "VC", "2");
                                           TypeInto(Field(dialog, "VW"), "0.5");  // wavelengths
                                           PressOk(dialog);                       // "Make stack"
                                         }));
    ASSERT_EQ(window->AntDef().VerticalStackCount, 2);
    // What the view draws: the Yagi and its copy half a wavelength above it.
    const CRealWires& drawn = window->Doc().TheRealWires();
    ASSERT_EQ(drawn.Count, 2 * single_wires);
    for (int w = 0; w < single_wires; ++w)
      EXPECT_NEAR(
          drawn.Wires[static_cast<std::size_t>(w + single_wires)].Z1 - drawn.Wires[static_cast<std::size_t>(w)].Z1,
          0.5 * kSpeedOfLight / window->AntDef().DesignFrequency, 1e-9);

    ASSERT_TRUE(RunCalculation(*window));
    EXPECT_EQ(MemoLine(*window, "Stack "), "Stack 1 x 2");
    ASSERT_EQ(LastSourceCount(*window), 2);
    const std::complex<float> stacked(LastSource(*window, 0).ZRe, LastSource(*window, 0).ZIm);
    EXPECT_GT(std::abs(stacked - single), 1.0f);  // the copy half a wavelength away couples
    if (engine == std::string("NcRB")) {
      const int segments = single_segments.section(' ', 2).toInt();
      ASSERT_GT(segments, 0);
      EXPECT_EQ(MemoLine(*window, "SEG = "), QString("SEG = %1").arg(2 * segments));
    }
    ForgetTheChanges(*window);
  }
}

// The stacked Yagi's text (its header 3, 1, 2 at half a wavelength) opened, and given a
// wavelength in the stack dialog: still the Yagi and one copy, drawn and calculated with two
// sources by either engine, not a stack built twice over.
TEST_F(ModelFilesWindowTest, AStackedTextGivenAWiderSpacingStaysOneStack) {
  QByteArray text = FileBytes(QString(VORLIX_EXAMPLES_DIR) + "yagi3.pzl");
  const QByteArray header = "***Wires***\n3\n";
  ASSERT_TRUE(text.contains(header));
  text.replace(header, "***Wires***\n3,\t1,\t2,\t10.5936395759717,\t10.5936395759717,\t0\n");
  for (const char* engine : {"MinNRB", "NcRB"}) {
    SCOPED_TRACE(engine);
    auto window = StartWindow();
    OpenThroughMenu(*window, dialogs_, WriteModelText("stacked.pzl", text));
    ASSERT_EQ(window->AntDef().VerticalStackCount, 2);
    QTest::mouseClick(Child<QRadioButton>(*window, engine), Qt::LeftButton, {}, QPoint(6, 6));
    ASSERT_TRUE(RunCalculation(*window));
    // NEC-2's segments, MININEC's pulses.
    const QString count_line = engine == std::string("NcRB") ? "SEG = " : "PULSES = ";
    const QString half = MemoLine(*window, count_line);
    ASSERT_FALSE(half.isEmpty());

    ASSERT_TRUE(WithDialog<TStackDlgBox>([&] { window->Commands()[Command::MakeStack]->trigger(); },
                                         [&](TStackDlgBox& dialog) {
                                           TypeInto(Field(dialog, "VW"), "1");  // a wavelength
                                           PressOk(dialog);
                                         }));
    ASSERT_NEAR(window->AntDef().VerticalStackSpacing, kSpeedOfLight / 14.15, 1e-9);
    EXPECT_EQ(window->Doc().TheRealWires().Count, 6);
    EXPECT_EQ(MemoLine(*window, "Wires = ").toStdString(), "Wires = 6");
    ASSERT_TRUE(RunCalculation(*window));
    EXPECT_EQ(MemoLine(*window, "Stack ").toStdString(), "Stack 1 x 2");
    EXPECT_EQ(LastSourceCount(*window), 2);
    EXPECT_EQ(MemoLine(*window, count_line).toStdString(), half.toStdString())
        << "as many segments as at half a wavelength";
    ForgetTheChanges(*window);
  }
}

// The deck run, saved with File > Save (as ".vxq"), another model opened, then the saved
// file: the same 24 segments and the same impedance.
TEST_F(ModelFilesWindowTest, ADeckSavedAsVxqOpensAgainWithItsOwnSegmentsAndResult) {
  auto window = StartWindow();
  const QString deck = WriteModelText("dipole_over_ground.nec", kDipoleDeck);
  OpenThroughMenu(*window, dialogs_, deck);
  ASSERT_EQ(window->CurrentModelFile(), deck);
  ASSERT_TRUE(RunCalculation(*window));
  EXPECT_EQ(MemoLine(*window, "SEG = "), "SEG = 24");
  const SourceResult first = LastSource(*window, 0);

  const QString saved = Folder() + "dipole_over_ground.vxq";
  dialogs_.save_answers.push_back(saved);
  window->Commands()[Command::Save]->trigger();
  ASSERT_EQ(window->CurrentModelFile(), saved);
  OpenThroughMenu(*window, dialogs_, Example("dipole.vxq"));
  ASSERT_EQ(window->CurrentModelFile(), Folder() + "dipole.vxq");
  OpenThroughMenu(*window, dialogs_, saved);
  ASSERT_EQ(window->CurrentModelFile(), saved);
  ASSERT_TRUE(RunCalculation(*window));
  EXPECT_EQ(MemoLine(*window, "SEG = "), "SEG = 24");
  EXPECT_EQ(LastSource(*window, 0).ZRe, first.ZRe);
  EXPECT_EQ(LastSource(*window, 0).ZIm, first.ZIm);
}

// A model text that gives its wire 51 segments (the rule gives fewer), saved with File > Save
// chosen from the menu (as ".vxq"), another model opened, then the saved file: the same 51
// segments and the same impedance. (The file kept no mark of them: it opened with the rule's.)
TEST_F(ModelFilesWindowTest, AModelTextsOwnSegmentCountsSurviveItsVxqFile) {
  auto window = StartWindow();
  QByteArray text = FileBytes(Example("dipole.pzl"));
  text.replace("0,\t-5.14,\t10,\t0,\t5.14,\t10,\t0.001", "0,\t-5.14,\t10,\t0,\t5.14,\t10,\t0.001,\t51");
  const QString model = WriteModelText("counted.pzl", text);
  OpenThroughMenu(*window, dialogs_, model);
  ASSERT_EQ(window->CurrentModelFile(), model);
  ASSERT_EQ(window->AntDef().Elements[0].I2, 51);
  ASSERT_TRUE(RunCalculation(*window));
  const SourceResult first = LastSource(*window, 0);

  const QString saved = Folder() + "counted.vxq";
  dialogs_.save_answers.push_back(saved);
  ChooseFromMenuBar(*window, window->Commands()[Command::Save]);
  ASSERT_EQ(window->CurrentModelFile(), saved);
  OpenThroughMenu(*window, dialogs_, Example("dipole.vxq"));
  OpenThroughMenu(*window, dialogs_, saved);
  ASSERT_EQ(window->CurrentModelFile(), saved);
  EXPECT_EQ(window->AntDef().Elements[0].I2, 51);
  ASSERT_TRUE(RunCalculation(*window));
  EXPECT_EQ(LastSource(*window, 0).ZRe, first.ZRe);
  EXPECT_EQ(LastSource(*window, 0).ZIm, first.ZIm);
}

// The dipole with its wire's segment count 0, written as a ".vxq" file: by a model built in the
// program (the writer marks no count below 1 as the model's own) and by a deck's (marked for
// its own counts, as an earlier program marked a count of 0 too). Opened, the wire has the
// rule's count, and both engines take it: neither names a wire without segments or a source on
// a wire the model does not have.
TEST_F(ModelFilesWindowTest, AVxqWireOfNoSegmentsOpensWithTheRulesCountInBothEngines) {
  ANTDEF dipole;
  std::string comment;
  ASSERT_TRUE(ReadModelFileBytes(dipole, FileBytes(Example("dipole.vxq")).toStdString(), comment, "dipole.vxq"));
  const std::int32_t rule = dipole.Elements[0].I2;
  for (const std::int32_t origin : {kOriginBuilt, kOriginNecImport}) {
    SCOPED_TRACE(origin);
    ANTDEF written = dipole;
    written.Origin = origin;
    written.Elements[0].I2 = 0;
    const QString file = WriteModelText("no_segments.vxq", QByteArray::fromStdString(ModelFileBytes(written, "", 1)));
    auto window = StartWindow();
    OpenThroughMenu(*window, dialogs_, file);
    ASSERT_EQ(window->CurrentModelFile(), file);
    EXPECT_EQ(window->AntDef().Elements[0].I2, rule);
    for (const char* engine : {"MinNRB", "NcRB"}) {
      SCOPED_TRACE(engine);
      QTest::mouseClick(Child<QRadioButton>(*window, engine), Qt::LeftButton, {}, QPoint(6, 6));
      QPushButton* start = StartButton(*window);
      EXPECT_TRUE(QTest::qWaitFor([&] { return start->isEnabled() && start->toolTip().isEmpty(); }, 20000))
          << start->toolTip().toStdString();
      ASSERT_TRUE(RunCalculation(*window)) << MemoText(*window).toStdString();
    }
  }
}

// A deck named on the command line opens as it does through File > Open: with its own
// segment counts, which the first showing of the window leaves alone.
TEST_F(ModelFilesWindowTest, ADeckNamedOnTheCommandLineKeepsItsOwnSegments) {
  StartOptions options = Options();
  options.arguments = {WriteModelText("dipole_over_ground.nec", kDipoleDeck)};
  auto window = std::make_unique<TMainWnd>(options);
  window->show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return window->FormShownFlag(); }, 10000));
  EXPECT_TRUE(MemoText(*window).contains("Segments = 24")) << MemoText(*window).toStdString();
  ASSERT_TRUE(RunCalculation(*window));
  EXPECT_EQ(MemoLine(*window, "SEG = "), "SEG = 24");
  ForgetTheChanges(*window);
  CloseWindow(*window);
}

// A deck written wholly in lower case opens as the deck it is, and the memo names what the
// model passes over: the rest of the frequency sweep and the pattern request.
TEST_F(ModelFilesWindowTest, ALowerCaseDeckOpensWholeAndTheMemoNamesWhatIsPassedOver) {
  auto window = StartWindow();
  OpenThroughMenu(*window, dialogs_, Example("yagi3.vxq"));
  const QString deck = WriteModelText("lower.nec", kDipoleDeck.toLower());
  OpenThroughMenu(*window, dialogs_, deck);
  ASSERT_EQ(window->CurrentModelFile(), deck);
  EXPECT_EQ(WireListTexts(*window).size(), 2);
  EXPECT_DOUBLE_EQ(window->AntDef().CalcFrequency, 13.9);
  EXPECT_EQ(MemoLine(*window, "line 11:"),
            "line 11: the deck asks for 6 frequencies from 13.9 MHz; the model takes the first");
  EXPECT_EQ(MemoLine(*window, "line 12:"), "line 12: the RP card is skipped; the program sets what it asks for itself");
  EXPECT_TRUE(StartButton(*window)->isEnabled());
}

// The Yagi's text cut short after its wires opens as far as it goes, and the memo names the
// sections it did not hold; the whole text names none.
TEST_F(ModelFilesWindowTest, ATextCutShortOpensWithAMemoLineNamingWhatItLacks) {
  auto window = StartWindow();
  const QString whole = Example("yagi3.pzl");
  const QList<QByteArray> lines = FileBytes(whole).split('\n');
  ASSERT_GT(lines.size(), 8);
  OpenThroughMenu(*window, dialogs_, WriteModelText("yagi3_cut.pzl", lines.mid(0, 8).join('\n') + '\n'));
  ASSERT_EQ(WireListTexts(*window).size(), 3);
  EXPECT_EQ(window->AntDef().SourceCount, 0);
  EXPECT_EQ(MemoLine(*window, "The file holds no"),
            "The file holds no source, load, segmentation or ground section: the model is read as far as the file "
            "goes.");

  OpenThroughMenu(*window, dialogs_, whole);
  ASSERT_EQ(window->AntDef().SourceCount, 1);
  EXPECT_EQ(MemoLine(*window, "The file holds no"), "");
}

// In "antenna de&Finition edit" the frequency typed as "zz7" is refused with its line; the
// dialog stays and the model is as it was.
TEST_F(ModelFilesWindowTest, AModelTextFrequencyWithLettersIsRefusedWithItsLine) {
  auto window = OpenFresh("dipole.vxq");
  const std::string before = ModelImage(*window);
  MessageBoxAnswers answers;
  ASSERT_TRUE(WithDialog<TTextEditDlg>([&] { window->Commands()[Command::AntennaDefinitionEdit]->trigger(); },
                                       [&](TTextEditDlg& dialog) {
                                         auto* memo = dialog.findChild<QPlainTextEdit*>("Memo");
                                         QStringList lines = memo->toPlainText().split('\n');
                                         const int star = static_cast<int>(lines.indexOf("*"));
                                         ASSERT_GE(star, 0);
                                         lines[star + 1] = "zz7";
                                         QApplication::clipboard()->setText(lines.join('\n'));
                                         memo->setFocus();
                                         QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
                                         QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
                                         PressOk(dialog);
                                         ASSERT_TRUE(
                                             QTest::qWaitFor([&] { return !answers.Texts().isEmpty(); }, 20000));
                                         EXPECT_EQ(answers.Texts().value(0).section('\n', 1),
                                                   QString("line %1: frequency \"zz7\" is no number").arg(star + 2));
                                         EXPECT_TRUE(dialog.isVisible());
                                         PressCancel(dialog);
                                       }));
  EXPECT_EQ(ModelImage(*window), before);
  EXPECT_NE(window->AntDef().CalcFrequency, 7.0);
}

}  // namespace model_files_test
}  // namespace vorlix
