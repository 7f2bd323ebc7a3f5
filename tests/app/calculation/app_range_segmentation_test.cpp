// Load ranges through a new segmentation and loads MININEC cannot put at their place, as a user
// meets them: a deck opened through File > Open, the calculation frequency typed (the value
// shown, Tab), Start pressed with each engine, the memo read.
#include <QComboBox>
#include <QRegularExpression>
#include <QToolBar>
#include <complex>
#include <memory>
#include <string>
#include <vector>

#include "app/dialogs/wire_scale_dlg.h"
#include "app/shared/main_commands.h"
#include "engine/calculation_engine.h"
#include "model/files/nec_deck.h"
#include "model/files/nec_deck_import.h"
#include "model/program/calculation_model.h"
#include "tests/app/fixtures/app_dialogs_fixture.h"
#include "tests/app/fixtures/deck_impedances.h"

namespace vorlix {
namespace range_segmentation_window_test {

// Deck F: 300 ohm on segments 10 to 13 of the model, across the joint of two collinear wires of
// 11 segments; segmented again they hold 37, and each load sits on the segment its old centre
// lies in: segments 32 and 36 of wire 1, 2 and 6 of wire 2.
const QByteArray kDeckF =
    "CM F\nCE\nGW 1 11 -10 0 10 0 0 10 0.001\nGW 2 11 0 0 10 10 0 10 0.001\nGW 3 21 -10 3 10 10 3 10 0.001\nGE 0\n"
    "EX 0 3 11 0 1 0\nLD 4 0 10 13 300 0\nFR 0 1 0 0 14.2 0\nEN\n";
const QByteArray kDeckFAgain =
    "CM F\nCE\nGW 1 37 -10 0 10 0 0 10 0.001\nGW 2 37 0 0 10 10 0 10 0.001\nGW 3 75 -10 3 10 10 3 10 0.001\nGE 0\n"
    "EX 0 3 38 0 1 0\nLD 4 0 32 32 300 0\nLD 4 0 36 36 300 0\nLD 4 0 39 39 300 0\nLD 4 0 43 43 300 0\n"
    "FR 0 1 0 0 14.2 0\nEN\n";
// A loaded dipole: arms of 11 segments on a feed wire of one, 50 ohm on the three segments of
// arm 2 next to the feed. Segmented again (arms of 19, a feed wire of 3) the three loads sit on
// segments 1, 3 and 5.
const QByteArray kLoadedDipole =
    "CM loaded dipole\nCE\nGW 1 1 0 -0.1 10 0 0.1 10 0.001\nGW 2 11 0 0.1 10 0 5.1 10 0.001\n"
    "GW 3 11 0 -0.1 10 0 -5.1 10 0.001\nGE 0\nEX 0 1 1 0 1 0\nLD 4 2 1 3 50 0\nFR 0 1 0 0 14.2 0\nEN\n";
const QByteArray kLoadedDipoleAgain =
    "CM loaded dipole\nCE\nGW 1 3 0 -0.1 10 0 0.1 10 0.001\nGW 2 19 0 0.1 10 0 5.1 10 0.001\n"
    "GW 3 19 0 -0.1 10 0 -5.1 10 0.001\nGE 0\nEX 0 1 2 0 1 0\nLD 4 2 1 1 50 0\nLD 4 2 3 3 50 0\nLD 4 2 5 5 50 0\n"
    "FR 0 1 0 0 14.2 0\nEN\n";
// Deck R: 100 ohm on each of segments 8 to 15 of the model, wire 1's last four and wire 2's
// first four; with 37 segments a wire each sits where it sat, on its own segment.
const QByteArray kDeckR =
    "CM R\nCE\nGW 1 11 -5 0 10 5 0 10 0.001\nGW 2 11 -5 2 10 5 2 10 0.001\nGE 0\nEX 0 1 6 0 1 0\n"
    "LD 4 0 8 15 100 0\nFR 0 1 0 0 14.2 0\nEN\n";
const QByteArray kDeckRAgain =
    "CM R\nCE\nGW 1 37 -5 0 10 5 0 10 0.001\nGW 2 37 -5 2 10 5 2 10 0.001\nGE 0\nEX 0 1 19 0 1 0\n"
    "LD 4 0 26 26 100 0\nLD 4 0 29 29 100 0\nLD 4 0 32 32 100 0\nLD 4 0 36 36 100 0\nLD 4 0 39 39 100 0\n"
    "LD 4 0 43 43 100 0\nLD 4 0 46 46 100 0\nLD 4 0 49 49 100 0\nFR 0 1 0 0 14.2 0\nEN\n";
// Deck P: 300 ohm on the top three segments of a wire written down to a perfect ground (2.7 m
// of wire below the joint), which is turned to start at the ground: segments 9 to 11 of 11,
// then 29, 32 and 36 of 37.
const QByteArray kDeckP =
    "CM P\nCE\nGW 1 11 0 -5 10 0 5 10 0.001\nGW 2 11 0 5 10 0 5 0 0.001\nGE 1\nLD 4 0 12 14 300 0 0\n"
    "EX 0 1 6 0 1 0\nGN 1\nFR 0 1 0 0 14.2 0\nEN\n";
const QByteArray kDeckPAgain =
    "CM P\nCE\nGW 1 37 0 -5 10 0 5 10 0.001\nGW 2 37 0 5 0 0 5 10 0.001\nGE 1\nLD 4 2 29 29 300 0 0\n"
    "LD 4 2 32 32 300 0 0\nLD 4 2 36 36 300 0 0\nEX 0 1 19 0 1 0\nGN 1\nFR 0 1 0 0 14.2 0\nEN\n";
// Deck L: 300 ohm on each of segments 3 to 7 of 19 and 100 ohm on segment 14. "3.6" typed into
// the design frequency gives 9 segments, where two loads meet on segment 2 and two on 3 (600
// ohm each) and one stays on 4; "14.2" typed then gives 37, each load where it sat on the 9.
const QByteArray kDeckL =
    "CM L\nCE\nGW 1 19 -5 0 10 5 0 10 0.001\nGE 0\nEX 0 1 10 0 1 0\nLD 4 1 3 7 300 0\nLD 4 1 14 14 100 0\n"
    "FR 0 1 0 0 14.2 0\nEN\n";
const QByteArray kDeckLAgain =
    "CM L\nCE\nGW 1 37 -5 0 10 5 0 10 0.001\nGE 0\nEX 0 1 19 0 1 0\nLD 4 1 7 7 600 0\nLD 4 1 11 11 600 0\n"
    "LD 4 1 15 15 300 0\nLD 4 1 27 27 100 0\nFR 0 1 0 0 14.2 0\nEN\n";
// Deck H: a trap Yagi for 21 MHz whose traps are loads on segments 4 and 38 of the driven
// element and 6 and 42 of the reflector, every segment 0.2 m.
const QByteArray kDeckH =
    "CM H\nCE\nGW 1 41 0 -4.1 10 0 4.1 10 0.001\nGW 2 47 -2.5 -4.7 10 -2.5 4.7 10 0.001\nGE 0\nEX 0 1 21 0 1 0\n"
    "LD 1 1 4 4 0 4e-6 14.09e-12\nLD 1 1 38 38 0 4e-6 14.09e-12\nLD 1 2 6 6 0 4e-6 14.09e-12\n"
    "LD 1 2 42 42 0 4e-6 14.09e-12\nFR 0 1 0 0 21.0 0\nEN\n";

const QString kSegmentedAgain =
    "Segmented again, each segment of a lumped load range keeps its load where it sat (loads that meet on one segment "
    "add in series) and a load per metre keeps its length along the wire: ";

class RangeSegmentationWindowTest : public DialogWindowTest {
 protected:
  using DialogWindowTest::TypeInto;  // a dialog's field
  using ModelWindowTest::TypeInto;   // the window's boxes
  std::unique_ptr<TMainWnd> OpenDeck(const char* name, const QByteArray& deck) {
    auto window = StartWindow();
    MessageBoxAnswers answers;
    OpenThroughMenu(*window, dialogs_, WriteModelText(name, deck));
    EXPECT_EQ(window->CurrentModelFile(), Folder() + name);
    return window;
  }
  // The impedance the engine gives the deck as read, readied as Start readies it.
  static std::complex<double> EngineImpedance(const QByteArray& deck, EngineKind kind) {
    const std::vector<std::complex<double>> z = DeckImpedances(deck, kind);
    return z.empty() ? std::complex<double>{std::nan(""), 0.0} : z.front();
  }
  // "Z1 = R+jX Ohm" from the memo lines.
  static std::complex<double> ShownImpedance(const QStringList& memo) {
    const QRegularExpression line(R"(^Z1 = ([-0-9.]+)([+-])j([0-9.]+) Ohm$)");
    for (const QString& text : memo)
      if (const QRegularExpressionMatch match = line.match(text); match.hasMatch())
        return {match.captured(1).toDouble(), match.captured(3).toDouble() * (match.captured(2) == "-" ? -1.0 : 1.0)};
    return {std::nan(""), std::nan("")};
  }
};

// The calculation frequency typed again, key by key: the memo says once what became of each
// range, and each engine shows what it gives the same antenna written with the new counts and
// each load where it sat (the memo rounds each part to two decimals: within 0.0071). Before,
// deck F's range stretched over 12 segments, the dipole's collapsed to one, deck R's four
// segments of each wire were squeezed about their middle and deck P's 2.7 m became 0.8 m.
TEST_F(RangeSegmentationWindowTest, ATypedFrequencyKeepsALoadRangesSegmentsAndSaysSo) {
  const struct {
    const char* name;
    const QByteArray& deck;
    const QByteArray& again;
    const char* moved;
  } decks[] = {
      {"f.nec", kDeckF, kDeckFAgain,
       "load 1 (before 10 to 13) is now loads 1 to 4, on segments 32, 36, 39 and 43 of "
       "the model"},
      {"loaded.nec", kLoadedDipole, kLoadedDipoleAgain,
       "load 1 (before 1 to 3) is now loads 1 to 3, on segments 1, 3 and 5 of wire 2"},
      {"r.nec", kDeckR, kDeckRAgain,
       "load 1 (before 8 to 15) is now loads 1 to 8, on segments 26, 29, 32, 36, 39, 43, 46 and 49 of the model"},
      {"p.nec", kDeckP, kDeckPAgain,
       "load 1 (before 20 to 22) is now loads 1 to 3, on segments 66, 69 and 73 of the model"},
  };
  const QString said = kSegmentedAgain;
  for (const auto& d : decks) {
    SCOPED_TRACE(d.name);
    auto window = OpenDeck(d.name, d.deck);
    auto* frequency = Child<QComboBox>(*window, "DoFreq");
    TypeInto(frequency, "14.2");
    QTest::keyClick(frequency, Qt::Key_Tab);
    const QStringList typed = MemoText(*window).split('\n');
    EXPECT_EQ(typed.filter(said).size(), 1) << typed.join('\n').toStdString();
    EXPECT_TRUE(typed.contains(said + d.moved)) << typed.join('\n').toStdString();
    for (const auto& [button, kind] : {std::pair{"NcRB", EngineKind::Nec2}, std::pair{"MinNRB", EngineKind::Mininec}}) {
      const QStringList memo = RunWith(*window, button);
      const std::complex<double> expected = EngineImpedance(d.again, kind);
      EXPECT_LT(std::abs(ShownImpedance(memo) - expected), 0.0075) << button << ": " << expected << "\n"
                                                                   << memo.join('\n').toStdString();
    }
    ForgetTheChanges(*window);
  }
}

// "3.6" and then "14.2" typed key by key into the design frequency: each value is one edit, so
// the 1 MHz that "14.2" passes on its way moves no load; deck L's loads land where the two
// values leave them, and the loads' total stays 1600 ohm (before, the 1 MHz gathered the range
// onto every segment of the wire: 11,100 ohm where there were 1,500).
TEST_F(RangeSegmentationWindowTest, ADesignFrequencyTypedKeyByKeyIsOneEditForTheLoads) {
  auto window = OpenDeck("l.nec", kDeckL);
  window->activateWindow();  // Tab moves the focus on, which ends the edit
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  auto* design = Child<QComboBox>(*window, "Freq");
  for (const char* value : {"3.6", "14.2"}) {
    TypeInto(design, value);
    QTest::keyClick(design, Qt::Key_Tab);
  }
  ASSERT_EQ(window->AntDef().Elements[0].I2, 37);
  double total = 0.0;
  for (int l = 0; l < window->AntDef().LoadCount; ++l) total += window->AntDef().Loads[static_cast<std::size_t>(l)].F1;
  EXPECT_DOUBLE_EQ(total, 1600.0);
  for (const auto& [button, kind] : {std::pair{"NcRB", EngineKind::Nec2}, std::pair{"MinNRB", EngineKind::Mininec}}) {
    const QStringList memo = RunWith(*window, button);
    const std::complex<double> expected = EngineImpedance(kDeckLAgain, kind);
    EXPECT_LT(std::abs(ShownImpedance(memo) - expected), 0.0075) << button << ": " << expected << "\n"
                                                                 << memo.join('\n').toStdString();
  }
  ForgetTheChanges(*window);
}

// A command that segments the wires again by the model's rule, not only a typed frequency,
// says what became of a range on a tag: the loaded dipole scaled by 1.1 through the tool bar.
TEST_F(RangeSegmentationWindowTest, AWireScaleSaysWhichRangeOnATagMoved) {
  auto window = OpenDeck("loaded.nec", kLoadedDipole);
  QWidget* scale = window->findChild<QToolBar*>("ToolBar1")->widgetForAction(window->Commands()[Command::WireScale]);
  ASSERT_TRUE(WithDialog<TWireScaleDlg>([&] { QTest::mouseClick(scale, Qt::LeftButton); },
                                        [](TWireScaleDlg& dialog) {
                                          TypeInto(Field(dialog, "TSC"), "1.1");
                                          PressOk(dialog);
                                        }));
  const QStringList memo = MemoText(*window).split('\n');
  const QStringList said = memo.filter(kSegmentedAgain);
  ASSERT_EQ(said.size(), 1) << memo.join('\n').toStdString();
  EXPECT_TRUE(said.front().endsWith("load 1 (before 1 to 3) is now loads 1 to 3, on segments 1, 3 and 5 of wire 2"))
      << said.front().toStdString();
  EXPECT_EQ(window->AntDef().LoadCount, 3);
  ForgetTheChanges(*window);
}

// Deck H opened and run with MININEC: its division of the wires has no pulse within a quarter
// segment of the traps' segments, so beside the impedance the memo says where each trap sits.
TEST_F(RangeSegmentationWindowTest, MininecSaysWhereTheTrapsOfAYagiSit) {
  auto window = OpenDeck("h.nec", kDeckH);
  const QStringList memo = RunWith(*window, "MinNRB");
  EXPECT_LT(std::abs(ShownImpedance(memo) - EngineImpedance(kDeckH, EngineKind::Mininec)), 0.0075)
      << memo.join('\n').toStdString();
  EXPECT_TRUE(
      memo.contains("MININEC calculates load 1 at 0.65 m along wire 1, not at the centre of its segment 4 "
                    "(0.70 m): its division of the wire has no pulse nearer, and the results follow that "
                    "place; on a wire of its own it sits where it is given"))
      << memo.join('\n').toStdString();
  EXPECT_EQ(memo.filter(" not at the centre of its segment ").size(), 4) << memo.join('\n').toStdString();
}

}  // namespace range_segmentation_window_test
}  // namespace vorlix
