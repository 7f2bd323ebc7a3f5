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
// 11 segments; segmented again they hold 37, so the four loads are segments 36 to 39.
const QByteArray kDeckF =
    "CM F\nCE\nGW 1 11 -10 0 10 0 0 10 0.001\nGW 2 11 0 0 10 10 0 10 0.001\nGW 3 21 -10 3 10 10 3 10 0.001\nGE 0\n"
    "EX 0 3 11 0 1 0\nLD 4 0 10 13 300 0\nFR 0 1 0 0 14.2 0\nEN\n";
const QByteArray kDeckFAgain =
    "CM F\nCE\nGW 1 37 -10 0 10 0 0 10 0.001\nGW 2 37 0 0 10 10 0 10 0.001\nGW 3 75 -10 3 10 10 3 10 0.001\nGE 0\n"
    "EX 0 3 38 0 1 0\nLD 4 0 36 39 300 0\nFR 0 1 0 0 14.2 0\nEN\n";
// A loaded dipole: arms of 11 segments on a feed wire of one, 50 ohm on the three segments of
// arm 2 next to the feed. Segmented again (arms of 19, a feed wire of 3) the three loads lie
// about the place of the old second segment: segments 2 to 4.
const QByteArray kLoadedDipole =
    "CM loaded dipole\nCE\nGW 1 1 0 -0.1 10 0 0.1 10 0.001\nGW 2 11 0 0.1 10 0 5.1 10 0.001\n"
    "GW 3 11 0 -0.1 10 0 -5.1 10 0.001\nGE 0\nEX 0 1 1 0 1 0\nLD 4 2 1 3 50 0\nFR 0 1 0 0 14.2 0\nEN\n";
const QByteArray kLoadedDipoleAgain =
    "CM loaded dipole\nCE\nGW 1 3 0 -0.1 10 0 0.1 10 0.001\nGW 2 19 0 0.1 10 0 5.1 10 0.001\n"
    "GW 3 19 0 -0.1 10 0 -5.1 10 0.001\nGE 0\nEX 0 1 2 0 1 0\nLD 4 2 2 4 50 0\nFR 0 1 0 0 14.2 0\nEN\n";
// Deck H: a trap Yagi for 21 MHz whose traps are loads on segments 4 and 38 of the driven
// element and 6 and 42 of the reflector, every segment 0.2 m.
const QByteArray kDeckH =
    "CM H\nCE\nGW 1 41 0 -4.1 10 0 4.1 10 0.001\nGW 2 47 -2.5 -4.7 10 -2.5 4.7 10 0.001\nGE 0\nEX 0 1 21 0 1 0\n"
    "LD 1 1 4 4 0 4e-6 14.09e-12\nLD 1 1 38 38 0 4e-6 14.09e-12\nLD 1 2 6 6 0 4e-6 14.09e-12\n"
    "LD 1 2 42 42 0 4e-6 14.09e-12\nFR 0 1 0 0 21.0 0\nEN\n";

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

// The calculation frequency typed again: the memo says once which range moved, and each engine
// shows what it gives the deck written with the new counts (the memo rounds each part to two
// decimals: within 0.0071). Before, deck F's range stretched over 12 segments and the dipole's
// collapsed to one.
TEST_F(RangeSegmentationWindowTest, ATypedFrequencyKeepsALoadRangesSegmentsAndSaysSo) {
  const struct {
    const char* name;
    const QByteArray& deck;
    const QByteArray& again;
    const char* moved;
  } decks[] = {
      {"f.nec", kDeckF, kDeckFAgain, "load 1 on segments 36 to 39 of the model (before 10 to 13)"},
      {"loaded.nec", kLoadedDipole, kLoadedDipoleAgain, "load 1 on segments 2 to 4 of wire 2 (before 1 to 3)"},
  };
  const QString said =
      "Segmented again, the ranges of loads keep their total impedance (lumped) or their length along the wire (per "
      "metre): ";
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

// A command that segments the wires again by the model's rule, not only a typed frequency,
// says which range on a tag moved: the loaded dipole scaled by 1.1 through the tool bar.
TEST_F(RangeSegmentationWindowTest, AWireScaleSaysWhichRangeOnATagMoved) {
  auto window = OpenDeck("loaded.nec", kLoadedDipole);
  QWidget* scale = window->findChild<QToolBar*>("ToolBar1")->widgetForAction(window->Commands()[Command::WireScale]);
  ASSERT_TRUE(WithDialog<TWireScaleDlg>([&] { QTest::mouseClick(scale, Qt::LeftButton); },
                                        [](TWireScaleDlg& dialog) {
                                          TypeInto(Field(dialog, "TSC"), "1.1");
                                          PressOk(dialog);
                                        }));
  const QStringList memo = MemoText(*window).split('\n');
  const QStringList said = memo.filter("Segmented again, the ranges of loads keep their total impedance");
  ASSERT_EQ(said.size(), 1) << memo.join('\n').toStdString();
  EXPECT_TRUE(said.front().endsWith(" of wire 2 (before 1 to 3)")) << said.front().toStdString();
  EXPECT_NE(window->AntDef().Loads[0].I3, 1);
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
