// Records on tag 0 of NEC-2 decks opened through File > Open, as a user meets them: the pages
// keep them ticked and say what they cover, the view marks them, Start calculates them with
// either engine as the engines calculate the deck read, and the Stack dialog repeats them on
// each copy's own wires. The line page says what wire 0 means and why a line is not ticked. A
// record on tag 0 keeps its place through every step that renumbers segments: the deck's
// import, a typed frequency, the turn of a grounded wire and the definition editor. The model
// text keeps the segment counts it gives: the definition editor changes what was changed, and
// the temporary memory gives the model back as it was kept.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <cmath>
#include <complex>
#include <memory>
#include <string>
#include <vector>

#include "app/antenna_view/antenna_view_image.h"
#include "app/dialogs/stack_dlg_box.h"
#include "app/dialogs/text_edit_dlg.h"
#include "app/shared/main_commands.h"
#include "engine/calculation_engine.h"
#include "model/files/nec_deck.h"
#include "model/files/nec_deck_import.h"
#include "model/program/calculation_model.h"
#include "model/wires/real_wires.h"
#include "tests/app/fixtures/app_pages_fixture.h"
#include "tests/app/fixtures/deck_impedances.h"
#include "tests/app/fixtures/window_parts.h"
#include "views/antenna_drawing.h"

namespace vorlix {
namespace tag_zero_window_test {

const QByteArray kDeckA =
    "CM A: a dipole whose wires are all of 1e3 S/m\nCE\nGW 1 11 -5 0 10 5 0 10 0.001\nGE 0\nEX 0 1 6 0 1 0\n"
    "LD 5 0 0 0 1e3\nFR 0 1 0 0 14.2 0\nEN\n";
const QByteArray kDeckB =
    "CM B: two wires, a resistive load on absolute segment 17 (wire 2, segment 6)\nCE\n"
    "GW 1 11 -5 0 10 5 0 10 0.001\nGW 2 11 -5 2 10 5 2 10 0.001\nGE 0\nEX 0 1 6 0 1 0\nLD 4 0 17 17 1000 0\n"
    "FR 0 1 0 0 14.2 0\nEN\n";
const QByteArray kDeckC =
    "CM C: two wires, fed by absolute segment number 6 (wire 1, segment 6)\nCE\n"
    "GW 1 11 -5 0 10 5 0 10 0.001\nGW 2 11 -5 2 10 5 2 10 0.001\nGE 0\nEX 0 0 6 0 1 0\nFR 0 1 0 0 14.2 0\nEN\n";
// Decks A and C stacked 2 x 1 by hand, the copy 5 m along Y and fed on its own first wire.
const QByteArray kDeckATwice =
    "CM A twice\nCE\nGW 1 11 -5 0 10 5 0 10 0.001\nGW 2 11 -5 5 10 5 5 10 0.001\nGE 0\nEX 0 1 6 0 1 0\n"
    "EX 0 2 6 0 1 0\nLD 5 0 0 0 1e3\nFR 0 1 0 0 14.2 0\nEN\n";
const QByteArray kDeckCTwice =
    "CM C twice\nCE\nGW 1 11 -5 0 10 5 0 10 0.001\nGW 2 11 -5 2 10 5 2 10 0.001\nGW 3 11 -5 5 10 5 5 10 0.001\n"
    "GW 4 11 -5 7 10 5 7 10 0.001\nGE 0\nEX 0 1 6 0 1 0\nEX 0 3 6 0 1 0\nFR 0 1 0 0 14.2 0\nEN\n";

// Decks of the renumbering steps: B and C in their tag forms; P, a wire written down to a
// perfect ground with a load on its top three segments (and one across the joint, which the
// turn of wire 2 would split); Q, whose counts of 10 the import raises to 11, fed on the deck's
// segment 11 (wire 2's first), and R, a load past its 20 segments; Y, an off-centre-fed dipole.
const QByteArray kDeckBTagged =
    "CM B tagged\nCE\nGW 1 11 -5 0 10 5 0 10 0.001\nGW 2 11 -5 2 10 5 2 10 0.001\nGE 0\nEX 0 1 6 0 1 0\n"
    "LD 4 2 6 6 1000 0\nFR 0 1 0 0 14.2 0\nEN\n";
const QByteArray kDeckCTagged =
    "CM C tagged\nCE\nGW 1 11 -5 0 10 5 0 10 0.001\nGW 2 11 -5 2 10 5 2 10 0.001\nGE 0\nEX 0 1 6 0 1 0\n"
    "FR 0 1 0 0 14.2 0\nEN\n";
QByteArray DeckQ(const char* record) {
  return QByteArray("CM Q\nCE\nGW 1 10 -5 0 10 5 0 10 0.001\nGW 2 10 -3 2 10 3 2 10 0.001\nGE 0\n") + record +
         "\nFR 0 1 0 0 14.2 0\nEN\n";
}
const QByteArray kDeckU =
    "CM U: two-band trap dipole, traps 8.2 uH / 60 pF parallel\nCE\nGW 1 33 0 -16.77 10 0 -10.17 10 0.001\n"
    "GW 2 1 0 -10.17 10 0 -9.97 10 0.001\nGW 3 101 0 -9.97 10 0 9.97 10 0.001\nGW 4 1 0 9.97 10 0 10.17 10 0.001\n"
    "GW 5 33 0 10.17 10 0 16.77 10 0.001\nGE 0\nEX 0 3 51 0 1 0\nLD 1 2 1 1 0 8.2e-6 60e-12\n"
    "LD 1 4 1 1 0 8.2e-6 60e-12\nFR 0 1 0 0 3.75 0\nEN\n";
const QByteArray kDeckY =
    "CM Y: off-centre-fed dipole\nCE\nGW 1 51 0 -5.1 10 0 5.1 10 0.001\nGE 0\nEX 0 1 17 0 1 0\n"
    "FR 0 1 0 0 14.15 0\nEN\n";

// The impedances the window shows for a deck opened through File > Open, with a frequency
// typed into "F of calculation" (and Tab) first when given, Start pressed with NEC-2 and with
// MININEC; and the Load page's note of load 1.
struct ShownRun {
  std::complex<double> nec2;
  std::complex<double> mininec;
  QString load_place;
};

class TagZeroWindowTest : public PagesWindowTest {
 protected:
  std::unique_ptr<TMainWnd> OpenDeck(const char* name, const QByteArray& deck) {
    auto window = StartWindow();
    MessageBoxAnswers answers;  // what the model check says of the deck
    OpenThroughMenu(*window, dialogs_, WriteModelText(name, deck));
    EXPECT_EQ(window->CurrentModelFile(), Folder() + name);
    return window;
  }
  // "Zn = R+jX Ohm" of source n from the memo; NaN when the memo has none.
  static std::complex<double> ShownImpedance(TMainWnd& window, int source) {
    const QRegularExpression line(QString(R"(Z%1 = ([-0-9.]+)([+-])j([0-9.]+) Ohm)").arg(source));
    const QRegularExpressionMatch match = line.match(MemoText(window));
    if (!match.hasMatch()) return {std::nan(""), std::nan("")};
    return {match.captured(1).toDouble(), match.captured(3).toDouble() * (match.captured(2) == "-" ? -1.0 : 1.0)};
  }
  // Start with the engine of the radio button, the memo cleared first by the run; then the
  // impedances of every source against the engine's own for the deck (the memo shows two
  // decimals: 0.006 Ohm).
  static void StartAndCompare(TMainWnd& window, const char* engine_button, const QByteArray& deck, EngineKind kind) {
    QTest::mouseClick(Child<QRadioButton>(window, engine_button), Qt::LeftButton);
    ClickStart(window);
    ASSERT_TRUE(window.Doc().ResultsAreCurrent()) << MemoText(window).toStdString();
    const std::vector<std::complex<double>> expected = DeckImpedances(deck, kind);
    ASSERT_FALSE(expected.empty());
    for (std::size_t s = 0; s < expected.size(); ++s) {
      const std::complex<double> shown = ShownImpedance(window, static_cast<int>(s) + 1);
      EXPECT_LT(std::abs(shown - expected[s]), 0.006)
          << "Z" << s + 1 << " " << shown << " against " << expected[s] << "\n"
          << MemoText(window).toStdString();
    }
  }
  static QString Note(TMainWnd& window, const char* name) {
    const QLabel* note = Child<QLabel>(window, name);
    return note != nullptr ? note->text() : QString("(no note)");
  }
  ShownRun RunShown(const char* name, const QByteArray& deck, const char* typed) {
    auto window = OpenDeck(name, deck);
    if (typed != nullptr) {
      auto* frequency = Child<QComboBox>(*window, "DoFreq");
      ModelWindowTest::TypeInto(frequency, typed);
      QTest::keyClick(frequency, Qt::Key_Tab);
    }
    ShownRun shown;
    for (const char* engine : {"NcRB", "MinNRB"}) {
      QTest::mouseClick(Child<QRadioButton>(*window, engine), Qt::LeftButton);
      ClickStart(*window);
      EXPECT_TRUE(window->Doc().ResultsAreCurrent()) << MemoText(*window).toStdString();
      (std::string(engine) == "NcRB" ? shown.nec2 : shown.mininec) = ShownImpedance(*window, 1);
    }
    if (window->AntDef().LoadCount > 0) {
      ClickTab(*window, kLoadTab);
      ClickItem(List(*window, "LoadsLB"), 0);
      shown.load_place = Note(*window, "LPlaceLb");
    }
    ForgetTheChanges(*window);
    return shown;
  }
  // The view's marks once its relayout has settled.
  static int Marked(TMainWnd& window, const WirePoint& point, std::uint32_t colour) {
    QTest::qWait(3 * TMainWnd::kRelayoutDelayMs);
    QApplication::processEvents();
    return MarkedPixels(window, point, colour);
  }
  // Edit > make Stack, two side by side 5 m apart (the spacing typed in metres), confirmed
  // with OK or with "Make new description as new antenna".
  bool StackTwoSideBySide(TMainWnd& window, const char* button) {
    return WithDialog<TStackDlgBox>([&] { window.Commands()[Command::MakeStack]->trigger(); },
                                    [&](TStackDlgBox& dialog) {
                                      for (const auto& [name, text] : {std::pair{"HC", "2"}, std::pair{"VC", "1"}}) {
                                        QComboBox* box = dialog.findChild<QComboBox*>(name);
                                        box->setFocus();
                                        box->lineEdit()->selectAll();
                                        QTest::keyClick(box->lineEdit(), Qt::Key_Delete);
                                        QTest::keyClicks(box->lineEdit(), text);
                                      }
                                      auto* lambda = dialog.findChild<QCheckBox*>("CBRmdSel");
                                      if (lambda->isChecked())
                                        QTest::mouseClick(lambda, Qt::LeftButton, {}, QPoint(8, lambda->height() / 2));
                                      TypeInto(Field(dialog, "HW"), "5");
                                      if (std::string(button) == "OK")
                                        PressOk(dialog);
                                      else
                                        QTest::mouseClick(dialog.findChild<QPushButton*>(button), Qt::LeftButton);
                                    });
  }
};

// Deck A's LD 5 0 0 0 gives every wire its conductivity: the Load page keeps it ticked and says
// so, and both engines calculate the lossy dipole.
TEST_F(TagZeroWindowTest, ALoadOnEveryWireStaysTickedAndIsCalculated) {
  auto window = OpenDeck("a.nec", kDeckA);
  ClickTab(*window, kLoadTab);
  ClickItem(List(*window, "LoadsLB"), 0);
  EXPECT_TRUE(List(*window, "LoadsLB")->Checked(0));
  EXPECT_EQ(window->AntDef().Loads[0].Flag, 1);
  EXPECT_EQ(Note(*window, "LPlaceLb"), "Wire 0, segments 0: all wires");
  StartAndCompare(*window, "NcRB", kDeckA, EngineKind::Nec2);
  StartAndCompare(*window, "MinNRB", kDeckA, EngineKind::Mininec);
  EXPECT_TRUE(List(*window, "LoadsLB")->Checked(0)) << "showing the file's records unticks none";
}

// Deck B's LD 4 0 17 17 is on segment 17 of the model, wire 2's sixth: said, marked there and
// calculated by both engines (MININEC refused it as off its pulses).
TEST_F(TagZeroWindowTest, ALoadOnSegment17OfTheModelIsShownMarkedAndCalculated) {
  auto window = OpenDeck("b.nec", kDeckB);
  ClickTab(*window, kLoadTab);
  ClickItem(List(*window, "LoadsLB"), 0);
  EXPECT_TRUE(List(*window, "LoadsLB")->Checked(0));
  EXPECT_EQ(Note(*window, "LPlaceLb"),
            "Wire 0 counts the model's segments: segment 17 of the model (wire 2, segment 6)");
  EXPECT_EQ(Child<QLabel>(*window, "LPosLb")->text(), "Pos = 50.0%");
  const WirePoint mark = window->Doc().TheRealWires().LoadPoints[0];
  EXPECT_NEAR(mark.X, 0.0, 1e-9);
  EXPECT_NEAR(mark.Y, 2.0, 1e-9);
  EXPECT_GT(Marked(*window, mark, ViewColour::Red), 4) << "the load's X on wire 2";
  StartAndCompare(*window, "NcRB", kDeckB, EngineKind::Nec2);
  StartAndCompare(*window, "MinNRB", kDeckB, EngineKind::Mininec);

  // Its segment box counts the model's segments: 22 takes wire 2's last, 23 is refused.
  Enter(Edit(*window, "LPosEd"), "22");
  EXPECT_EQ(window->AntDef().Loads[0].I3, 22);
  EXPECT_EQ(Note(*window, "LPlaceLb"),
            "Wire 0 counts the model's segments: segment 22 of the model (wire 2, segment 11)");
  Enter(Edit(*window, "LPosEd"), "23");
  EXPECT_EQ(window->AntDef().Loads[0].I3, 22);
}

// Deck C stacked 2 x 1, 5 m apart, through the Stack dialog: the copy's source is drawn and
// calculated on the copy's own first wire, as the stack built by hand; so is deck A's, whose
// load on every wire each copy carries once. "Make new description as new antenna" builds the
// same copies into the model.
TEST_F(TagZeroWindowTest, TheStackFeedsEachCopyOnItsOwnWire) {
  const struct {
    const char* name;
    const QByteArray& deck;
    const QByteArray& byHand;
  } decks[] = {{"c.nec", kDeckC, kDeckCTwice}, {"a.nec", kDeckA, kDeckATwice}};
  for (const auto& d : decks) {
    SCOPED_TRACE(d.name);
    auto window = OpenDeck(d.name, d.deck);
    {
      MessageBoxAnswers answers;
      ASSERT_TRUE(StackTwoSideBySide(*window, "OK"));
      ASSERT_TRUE(answers.Texts().isEmpty()) << answers.Texts().join("; ").toStdString();
    }
    ASSERT_EQ(window->AntDef().HorizontalStackCount, 2);
    const WirePoint copy = window->Doc().TheRealWires().SourcePoints[1];
    EXPECT_NEAR(copy.Y, 5.0, 1e-9) << "on the copy's first wire";
    EXPECT_GT(Marked(*window, copy, ViewColour::Red), 4) << "the copy's source drawn";
    StartAndCompare(*window, "NcRB", d.byHand, EngineKind::Nec2);
    StartAndCompare(*window, "MinNRB", d.byHand, EngineKind::Mininec);

    MessageBoxAnswers yes({QMessageBox::Yes});  // "Creat new description of the antenna with all wires? Make it?"
    ASSERT_TRUE(StackTwoSideBySide(*window, "AntNewBtn"));
    ASSERT_EQ(window->AntDef().HorizontalStackCount, 1);
    ASSERT_EQ(window->AntDef().SourceCount, 2);
    StartAndCompare(*window, "NcRB", d.byHand, EngineKind::Nec2);
  }
}

// Deck B's load on segment 17 of the model and deck C's source on its segment 6 stay on wire 2's
// and wire 1's middle when the calculation frequency is typed (the wires segmented again), and
// both engines give what the decks with the records on their wires' tags give.
TEST_F(TagZeroWindowTest, ATypedFrequencyKeepsRecordsOnTagZeroInTheirPlace) {
  const struct {
    const char* name;
    const QByteArray& deck;
    const QByteArray& tagged;
  } decks[] = {{"b.nec", kDeckB, kDeckBTagged}, {"c.nec", kDeckC, kDeckCTagged}};
  for (const auto& d : decks) {
    SCOPED_TRACE(d.name);
    const ShownRun absolute = RunShown(d.name, d.deck, "14.2");
    const ShownRun tagged = RunShown("tagged.nec", d.tagged, "14.2");
    EXPECT_LT(std::abs(absolute.nec2 - tagged.nec2), 0.006) << absolute.nec2 << " against " << tagged.nec2;
    EXPECT_LT(std::abs(absolute.mininec - tagged.mininec), 0.006) << absolute.mininec << " against " << tagged.mininec;
  }
  const ShownRun b = RunShown("b.nec", kDeckB, "14.2");
  EXPECT_EQ(b.load_place, "Wire 0 counts the model's segments: segment 56 of the model (wire 2, segment 19)");
}

// Deck P's load on the top three segments of wire 2, which runs down to the ground and is
// turned to start there, stays at the top; a load across the joint of the two wires is no
// longer one range once wire 2 is turned: it becomes a load on each wire, each segment's load
// where it sat, and runs as those loads given by their wires' tags.
TEST_F(TagZeroWindowTest, TheTurnOfAGroundedWireKeepsRecordsOnTagZeroInTheirPlace) {
  const struct {
    const char* name;
    QByteArray absolute;
    QByteArray tagged;
  } decks[] = {
      {"top", DeckP("LD 4 0 12 14 300 0 0"), DeckP("LD 4 2 1 3 300 0 0")},
      {"across", DeckP("LD 4 0 10 13 300 0 0"), DeckP("LD 4 1 10 11 300 0 0\nLD 4 2 1 2 300 0 0")},
  };
  for (const auto& d : decks) {
    SCOPED_TRACE(d.name);
    const ShownRun absolute = RunShown("p.nec", d.absolute, nullptr);
    const ShownRun tagged = RunShown("p_tagged.nec", d.tagged, nullptr);
    EXPECT_LT(std::abs(absolute.nec2 - tagged.nec2), 0.006) << absolute.nec2 << " against " << tagged.nec2;
    EXPECT_LT(std::abs(absolute.mininec - tagged.mininec), 0.006) << absolute.mininec << " against " << tagged.mininec;
  }
}

// Deck P's range across the joint, opened through File > Open: the memo says the two loads it
// became once the grounded wire is turned, and Start says them again beside the run.
TEST_F(TagZeroWindowTest, OpeningADeckWhoseTurnSplitsARangeSaysWhatItBecame) {
  const QString line =
      "Wires turned or renumbered, each load of a range stays where it sat: load 1 (before 10 to 13) is now loads 1 "
      "to 2, on segments 10 to 11 and 21 to 22 of the model";
  auto window = OpenDeck("p.nec", DeckP("LD 4 0 10 13 300 0 0"));
  EXPECT_TRUE(MemoText(*window).split('\n').contains(line)) << MemoText(*window).toStdString();
  ClickStart(*window);
  EXPECT_TRUE(MemoText(*window).split('\n').contains(line)) << MemoText(*window).toStdString();
  ForgetTheChanges(*window);
}

// Deck Q, fed on the deck's segment 11, is fed on wire 2's first segment, as the deck with the
// source on wire 2; deck R, loaded past the deck's 20 segments, is refused naming its line.
TEST_F(TagZeroWindowTest, TheImportCountsTagZeroInTheDecksOwnSegments) {
  const ShownRun absolute = RunShown("q.nec", DeckQ("EX 0 0 11 0 1 0"), nullptr);
  const ShownRun tagged = RunShown("q_tagged.nec", DeckQ("EX 0 2 1 0 1 0"), nullptr);
  EXPECT_LT(std::abs(absolute.nec2 - tagged.nec2), 0.006) << absolute.nec2 << " against " << tagged.nec2;
  EXPECT_LT(std::abs(absolute.mininec - tagged.mininec), 0.006) << absolute.mininec << " against " << tagged.mininec;

  auto window = OpenDeck("c.nec", kDeckC);
  MessageBoxAnswers answers;
  OpenThroughMenu(*window, dialogs_, WriteModelText("r.nec", DeckQ("EX 0 1 5 0 1 0\nLD 4 0 21 21 50 0")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !answers.Texts().isEmpty(); }, 2000));
  EXPECT_TRUE(answers.Texts().value(0).contains("line 7: no segment 21 in the structure, which has 20 segments"))
      << answers.Texts().join("; ").toStdString();
  EXPECT_EQ(window->CurrentModelFile(), Folder() + "c.nec") << "the model open stays";
}

// Deck Y in "antenna deFinition edit": the radius changed on the wire's line, the wire keeps the
// 51 segments its line gives and the source its segment 17, and nothing is said; NEC-2 runs the
// deck with the new radius. The count changed to 39 on the same line: the source's unchanged
// line keeps its place along the wire (32.4 %), and the memo says the counts changed.
TEST_F(TagZeroWindowTest, TheDefinitionEditorKeepsTheCountsAndAnUnchangedSourceInItsPlace) {
  auto window = OpenDeck("y.nec", kDeckY);
  const double fraction = window->AntDef().Sources[0].F7;
  ASSERT_DOUBLE_EQ(fraction, 16.5 / 51.0);
  const auto edit = [&](const QString& from, const QString& to) {
    MessageBoxAnswers answers;
    ASSERT_TRUE(WithDialog<TTextEditDlg>([&] { window->Commands()[Command::AntennaDefinitionEdit]->trigger(); },
                                         [&](TTextEditDlg& dialog) {
                                           auto* memo = dialog.findChild<QPlainTextEdit*>("Memo");
                                           QString text = memo->toPlainText();
                                           ASSERT_TRUE(text.contains(from)) << text.toStdString();
                                           text.replace(text.indexOf(from), from.size(), to);
                                           QApplication::clipboard()->setText(text);
                                           memo->setFocus();
                                           QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
                                           QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
                                           PressOk(dialog);
                                         }));
  };
  const auto run_as = [&](const QByteArray& placed) {
    QTest::mouseClick(Child<QRadioButton>(*window, "NcRB"), Qt::LeftButton);
    ClickStart(*window);
    const std::vector<std::complex<double>> expected = DeckImpedances(placed, EngineKind::Nec2);
    ASSERT_EQ(expected.size(), 1u);
    EXPECT_LT(std::abs(ShownImpedance(*window, 1) - expected[0]), 0.006) << MemoText(*window).toStdString();
  };
  const ANTDEF& model = window->AntDef();
  edit("0.001,", "0.0011,");
  EXPECT_EQ(model.Elements[0].I2, 51);
  EXPECT_EQ(model.Elements[0].F7, 0.0011);
  EXPECT_EQ(model.Sources[0].I3, 17);
  EXPECT_FALSE(MemoText(*window).contains("other segment counts")) << MemoText(*window).toStdString();
  run_as("CM Y thicker\nCE\nGW 1 51 0 -5.1 10 0 5.1 10 0.0011\nGE 0\nEX 0 1 17 0 1 0\nFR 0 1 0 0 14.15 0\nEN\n");

  EXPECT_NEAR(model.Sources[0].F7, fraction, 0.5 / 51.0);
  edit("0.0011,\t51", "0.0011,\t39");
  ASSERT_EQ(model.Elements[0].I2, 39);
  EXPECT_DOUBLE_EQ(model.Sources[0].F7, 12.5 / 39.0) << "the centre of its segment";
  EXPECT_EQ(model.Sources[0].I3, 13) << "the segment of 39 nearest 32.4 % of the wire";
  EXPECT_EQ(MemoText(*window).count("The model text gives other segment counts (wire 1 from 51 to 39 segments)"), 1)
      << MemoText(*window).toStdString();
  run_as("CM Y as placed\nCE\nGW 1 39 0 -5.1 10 0 5.1 10 0.0011\nGE 0\nEX 0 1 13 0 1 0\nFR 0 1 0 0 14.15 0\nEN\n");
  ForgetTheChanges(*window);
}

// Deck U, the trap dipole of 169 segments, kept with Edit > "save data to temporarY memory",
// segmented again by its frequency typed (39 segments), then given back with "Restore data from
// temporery": its own counts come back, and NEC-2 gives what it gave before.
TEST_F(TagZeroWindowTest, TheTemporaryMemoryGivesBackTheModelsOwnSegmentCounts) {
  auto window = OpenDeck("u.nec", kDeckU);
  const ANTDEF& model = window->AntDef();
  const auto counts = [&] {
    std::vector<int> n;
    for (int e = 0; e < model.ElementCount; ++e) n.push_back(model.Elements[static_cast<std::size_t>(e)].I2);
    return n;
  };
  const std::vector<int> own = {33, 1, 101, 1, 33};
  ASSERT_EQ(counts(), own);
  QTest::mouseClick(Child<QRadioButton>(*window, "NcRB"), Qt::LeftButton);
  ClickStart(*window);
  const std::complex<double> saved = ShownImpedance(*window, 1);
  ASSERT_FALSE(std::isnan(saved.real())) << MemoText(*window).toStdString();

  ASSERT_TRUE(window->Commands()[Command::SaveTemporary]->isEnabled());
  window->Commands()[Command::SaveTemporary]->trigger();
  auto* frequency = Child<QComboBox>(*window, "DoFreq");
  ModelWindowTest::TypeInto(frequency, "3.75");
  QTest::keyClick(frequency, Qt::Key_Tab);
  ASSERT_NE(counts(), own) << "segmented again by the rule";
  {
    MessageBoxAnswers yes({QMessageBox::Yes});
    ASSERT_TRUE(window->Commands()[Command::RestoreTemporary]->isEnabled());
    window->Commands()[Command::RestoreTemporary]->trigger();
    EXPECT_EQ(yes.Texts().size(), 1);
  }
  EXPECT_EQ(counts(), own);
  ClickStart(*window);
  EXPECT_LT(std::abs(ShownImpedance(*window, 1) - saved), 0.006) << MemoText(*window).toStdString();
  ForgetTheChanges(*window);
}

// A new line starts with both ends on wire 0, segment 1: the page says that this is the model's
// first segment, and that a line between two ends of one segment is not calculated. With end 2
// on wire 2 the line keeps its mark; its end 1's segment box counts the model's segments.
TEST_F(TagZeroWindowTest, TheLinePageSaysWhatWireZeroMeansAndWhyALineIsNotTicked) {
  auto window = OpenDeck("c.nec", kDeckC);
  ClickTab(*window, kLineTab);
  Popup(*window, List(*window, "NTTLLB"), "TL1");
  ASSERT_EQ(window->AntDef().LineCount, 1);
  ClickItem(List(*window, "NTTLLB"), 0);
  const QString first = "Wire 0 counts the model's segments: segment 1 of the model (wire 1, segment 1)";
  EXPECT_EQ(Note(*window, "NTTLPlaceLb"), "E1: " + first + "\nE2: " + first);

  List(*window, "NTTLLB")->item(0)->setCheckState(Qt::Checked);
  EXPECT_FALSE(List(*window, "NTTLLB")->Checked(0));
  EXPECT_EQ(window->AntDef().Lines[0].Flag, 0);
  EXPECT_EQ(Note(*window, "NTTLPlaceLb"),
            "TL0 is not calculated: both its ends are on segment 1 of the model (wire 1, segment 1).\nE1: " + first +
                "\nE2: " + first);

  Enter(Edit(*window, "TLEn2Wr"), "2");
  EXPECT_EQ(Note(*window, "NTTLPlaceLb"), "E1: " + first);
  MessageBoxAnswers answers;
  List(*window, "NTTLLB")->item(0)->setCheckState(Qt::Checked);
  EXPECT_EQ(window->AntDef().Lines[0].Flag, 1) << "a wire-0 end on a segment of the model is calculated";
  EXPECT_TRUE(List(*window, "NTTLLB")->Checked(0));

  Enter(Edit(*window, "TLEn1Seg"), "12");
  EXPECT_EQ(window->AntDef().Lines[0].I2, 12);
  EXPECT_EQ(Note(*window, "NTTLPlaceLb"),
            "E1: Wire 0 counts the model's segments: segment 12 of the model (wire 2, segment 1)");
  Enter(Edit(*window, "TLEn1Seg"), "23");
  EXPECT_EQ(window->AntDef().Lines[0].I2, 12) << "the model has 22 segments";
}

}  // namespace tag_zero_window_test
}  // namespace vorlix
