// Records on tag 0 (an absolute segment number) of NEC-2 decks opened through File > Open keep
// their place on the antenna through the user's own edits that renumber segments, as the same
// records given by their wires' tags do: the view's "Exchange start and end points", "E1 <-->
// E2" of the wire definition dialog, "Add wire" before a loaded wire and "Delete" of a wire
// before it; a record on a deleted wire goes with its wire, and the memo says so.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QRegularExpression>
#include <complex>
#include <functional>
#include <memory>
#include <string>

#include "app/dialogs/wire_ed_form.h"
#include "tests/app/fixtures/app_pages_fixture.h"
#include "tests/app/fixtures/deck_impedances.h"
#include "tests/app/fixtures/window_parts.h"

namespace vorlix {
namespace held_places_window_test {

QByteArray DeckD(const char* load) {
  return QByteArray("CM D\nCE\nGW 1 11 -5 0 10 5 0 10 0.001\nGW 2 11 -5 2 10 5 2 10 0.001\nGE 0\nEX 0 1 4 0 1 0\n") +
         load + "\nFR 0 1 0 0 14.2 0\nEN\n";
}
// Decks E and E2: three parallel wires of 11 segments, fed on wire 2 (E) or wire 3 (E2).
constexpr const char* kThreeWires =
    "GW 1 11 -5 -2 10 5 -2 10 0.001\nGW 2 11 -5 0 10 5 0 10 0.001\nGW 3 11 -5 2 10 5 2 10 0.001\nGE 0\n";
QByteArray DeckE(const char* load) {
  return QByteArray("CM E\nCE\n") + kThreeWires + "EX 0 2 6 0 1 0\n" + load + "\nFR 0 1 0 0 14.2 0\nEN\n";
}
QByteArray DeckE2(const char* load) {
  return QByteArray("CM E2\nCE\n") + kThreeWires + "EX 0 3 6 0 1 0\n" + load + "\nFR 0 1 0 0 14.2 0\nEN\n";
}
QByteArray DeckK(const char* load) {
  return QByteArray("CM K\nCE\nGW 1 11 -5 0 10 5 0 10 0.001\nGE 0\nEX 0 1 6 0 1 0\n") + load +
         "\nFR 0 1 0 0 14.2 0\nEN\n";
}
// Deck M: four radials of 3 segments made by GR from one, a vertical above the hub, fed in the
// middle of copy 2; and the same radials written one by one.
QByteArray DeckM(const char* source) {
  return QByteArray("CM M\nCE\nGW 1 3 0 0 10 5.2 0 10 0.001\nGR 1 4\nGW 10 5 0 0 10 0 0 15.2 0.001\nGE 0\n") + source +
         "\nFR 0 1 0 0 14.2 0\nEN\n";
}
QByteArray DeckMWritten(const char* source) {
  return QByteArray(
             "CM M\nCE\nGW 1 3 0 0 10 5.2 0 10 0.001\nGW 2 3 0 0 10 0 5.2 10 0.001\nGW 3 3 0 0 10 -5.2 0 10 0.001\n"
             "GW 4 3 0 0 10 0 -5.2 10 0.001\nGW 10 5 0 0 10 0 0 15.2 0.001\nGE 0\n") +
         source + "\nFR 0 1 0 0 14.2 0\nEN\n";
}
// Deck N: two wires of tag 1, the source on the second.
QByteArray DeckN(const char* source) {
  return QByteArray(
             "CM N\nCE\nGW 1 3 0 -2 10 0 -1 10 0.001\nGW 1 5 0 -1 10 0 1 10 0.001\nGW 2 3 0 1 10 0 2 10 0.001\nGE "
             "0\n") +
         source + "\nFR 0 1 0 0 14.2 0\nEN\n";
}
// An off-centre-fed dipole of 51 segments of 0.2 m, fed on segment 17 (y = -1.8 m), and a 5 m
// wire 0.2 m beside its fed half.
QByteArray DeckBeside(const char* source) {
  return QByteArray("CM beside\nCE\nGW 1 51 0 -5.1 10 0 5.1 10 0.001\nGW 2 25 0.2 -5 10 0.2 0 10 0.001\nGE 0\n") +
         source + "\nFR 0 1 0 0 14.15 0\nEN\n";
}

struct ShownRun {
  std::complex<double> nec2;
  std::complex<double> mininec;
  QString memo;
};

class HeldPlacesWindowTest : public PagesWindowTest {
 protected:
  // "Z1 = R+jX Ohm" from the memo; NaN when the memo has none.
  static std::complex<double> ShownImpedance(TMainWnd& window) {
    const QRegularExpression line(R"(Z1 = ([-0-9.]+)([+-])j([0-9.]+) Ohm)");
    const QRegularExpressionMatch match = line.match(MemoText(window));
    if (!match.hasMatch()) return {std::nan(""), std::nan("")};
    return {match.captured(1).toDouble(), match.captured(3).toDouble() * (match.captured(2) == "-" ? -1.0 : 1.0)};
  }
  // The deck opened through File > Open, `edit` done as a user does it, then Start with NEC-2
  // and with MININEC; the memo as the edit left it.
  ShownRun RunEdited(const char* name, const QByteArray& deck, const std::function<void(TMainWnd&)>& edit) {
    auto window = StartWindow();
    {
      MessageBoxAnswers answers;  // what the model check says of the deck
      OpenThroughMenu(*window, dialogs_, WriteModelText(name, deck));
    }
    EXPECT_EQ(window->CurrentModelFile(), Folder() + name);
    ShownRun shown;
    if (edit) edit(*window);
    shown.memo = MemoText(*window);
    for (const char* engine : {"NcRB", "MinNRB"}) {
      QTest::mouseClick(Child<QRadioButton>(*window, engine), Qt::LeftButton);
      ClickStart(*window);
      EXPECT_TRUE(window->Doc().ResultsAreCurrent()) << name << "\n" << MemoText(*window).toStdString();
      (std::string(engine) == "NcRB" ? shown.nec2 : shown.mininec) = ShownImpedance(*window);
    }
    ForgetTheChanges(*window);
    return shown;
  }
  // The same edit of the deck with its record on tag 0 and on its wire's tag: the same
  // impedances (the memo shows two decimals).
  void ExpectSameRun(const char* what, const QByteArray& absolute_deck, const QByteArray& tagged_deck,
                     const std::function<void(TMainWnd&)>& edit) {
    SCOPED_TRACE(what);
    const ShownRun absolute = RunEdited("absolute.nec", absolute_deck, edit);
    const ShownRun tagged = RunEdited("tagged.nec", tagged_deck, edit);
    EXPECT_LT(std::abs(absolute.nec2 - tagged.nec2), 0.006) << absolute.nec2 << " against " << tagged.nec2;
    EXPECT_LT(std::abs(absolute.mininec - tagged.mininec), 0.006) << absolute.mininec << " against " << tagged.mininec;
  }
  // Wire page, row `row` chosen, then the view's pop-up "Exchange start and end points".
  static std::function<void(TMainWnd&)> Exchange(int row) {
    return [row](TMainWnd& window) {
      ClickTab(window, kWireTab);
      ClickItem(List(window, "WrsLB"), row);
      ViewOf(window).ViewPopupMenu()->findChild<QAction*>("KS5")->trigger();
    };
  }
  // Wire page, row `row` chosen, its "Conductor" box clicked and the edit confirmed with OK.
  static std::function<void(TMainWnd&)> Conductor(int row) {
    return [row](TMainWnd& window) {
      ClickTab(window, kWireTab);
      ClickItem(List(window, "WrsLB"), row);
      Click(window, "WrEnbCB");
      Click(window, "OKEdBtn");
    };
  }
  // The calculation frequency the box shows typed again key by key, then Tab.
  static void TypeFrequency(TMainWnd& window) {
    auto* frequency = Child<QComboBox>(window, "DoFreq");
    ModelWindowTest::TypeInto(frequency, "14.2");
    QTest::keyClick(frequency, Qt::Key_Tab);
  }
  // Wire page, row `row` chosen, then the list's pop-up item (answering Yes to what it asks).
  static std::function<void(TMainWnd&)> WireListItem(int row, const char* item) {
    return [row, item](TMainWnd& window) {
      ClickTab(window, kWireTab);
      ClickItem(List(window, "WrsLB"), row);
      MessageBoxAnswers yes({QMessageBox::Yes});
      Popup(window, List(window, "WrsLB"), item);
    };
  }
};

// Deck D (a 1000 ohm load on segment 9 of the model, wire 1's ninth) with wire 1 turned end for
// end, and deck P (a load on the top three segments of the wire written down to the ground)
// with that wire turned, which the program turns back: the load stays where it was.
TEST_F(HeldPlacesWindowTest, ExchangingAWiresEndsKeepsARecordOnTagZeroInPlace) {
  ExpectSameRun("D, wire 1 exchanged", DeckD("LD 4 0 9 9 1000 0"), DeckD("LD 4 1 9 9 1000 0"), Exchange(0));
  ExpectSameRun("P, wire 2 exchanged", DeckP("LD 4 0 12 14 300 0 0"), DeckP("LD 4 2 1 3 300 0 0"), Exchange(1));
}

// Deck E (three wires, a 1000 ohm load on segment 28 of the model, wire 3's sixth): a wire
// added on the first row, or the first wire deleted, leaves the load on wire 3's sixth segment,
// now counted as 39 or 17.
TEST_F(HeldPlacesWindowTest, AWireAddedOrDeletedBeforeKeepsARecordOnTagZeroOnItsWire) {
  ExpectSameRun("E, a wire added on the first row", DeckE("LD 4 0 28 28 1000 0"), DeckE("LD 4 3 6 6 1000 0"),
                WireListItem(0, "Wr1"));
  ExpectSameRun("E, the first wire deleted", DeckE("LD 4 0 28 28 1000 0"), DeckE("LD 4 3 6 6 1000 0"),
                WireListItem(0, "Wr2"));
}

// Deck E with its loaded wire 3 deleted: the load on tag 0 goes with the wire, as the load on
// its tag does, and the memo says so; Start runs the two wires left.
TEST_F(HeldPlacesWindowTest, ARecordOnTagZeroGoesWithItsDeletedWire) {
  const ShownRun absolute = RunEdited("e.nec", DeckE("LD 4 0 28 28 1000 0"), [](TMainWnd& window) {
    WireListItem(2, "Wr2")(window);
    EXPECT_EQ(window.AntDef().LoadCount, 0);
  });
  EXPECT_TRUE(
      absolute.memo.contains("Load 1, given on segment 28 of the model, lay on wire 3: it went with the wire "
                             "deleted, as a record given by the wire's tag does."))
      << absolute.memo.toStdString();
  const ShownRun tagged = RunEdited("e_tagged.nec", DeckE("LD 4 3 6 6 1000 0"), WireListItem(2, "Wr2"));
  EXPECT_LT(std::abs(absolute.nec2 - tagged.nec2), 0.006) << absolute.nec2 << " against " << tagged.nec2;
  EXPECT_LT(std::abs(absolute.mininec - tagged.mininec), 0.006) << absolute.mininec << " against " << tagged.mininec;
}

// Deck E (the load on wire 3) and E2 (the load on wire 2, the feed on wire 3) with the first
// wire's "Conductor" box unticked on the Wire page and OK: the wire leaves the counting, and
// the load given on tag 0 stays on its wire, as given by its tag (E: 64.29 - j37.81 / 63.93 -
// j37.02; before, the load on tag 0 named a segment past the model, or sat on the feed point).
TEST_F(HeldPlacesWindowTest, AWireLeavingTheCalculationKeepsARecordOnTagZeroOnItsWire) {
  ExpectSameRun("E, wire 1 not calculated", DeckE("LD 4 0 28 28 1000 0"), DeckE("LD 4 3 6 6 1000 0"), Conductor(0));
  ExpectSameRun("E2, wire 1 not calculated", DeckE2("LD 4 0 17 17 1000 0"), DeckE2("LD 4 2 6 6 1000 0"), Conductor(0));
  const ShownRun tagged = RunEdited("e.nec", DeckE("LD 4 3 6 6 1000 0"), Conductor(0));
  EXPECT_LT(std::abs(tagged.nec2 - std::complex<double>(64.29, -37.81)), 0.006) << tagged.nec2;
  EXPECT_LT(std::abs(tagged.mininec - std::complex<double>(63.93, -37.02)), 0.006) << tagged.mininec;
}

// Deck E2's load on tag 0 with its own wire's "Conductor" box unticked: no segment number of the
// model names that wire, so the load keeps its numbers and Start names it; ticked again, the
// load is back on its segment and Start runs.
TEST_F(HeldPlacesWindowTest, ARecordNoNumberCanPlaceGreysStartNamingIt) {
  auto window = StartWindow();
  {
    MessageBoxAnswers answers;
    OpenThroughMenu(*window, dialogs_, WriteModelText("e2.nec", DeckE2("LD 4 0 17 17 1000 0")));
  }
  QPushButton* start = StartButton(*window);
  Conductor(1)(*window);
  const QString reason =
      "Load 1, given on segment 17 of the model, lies on wire 2, which is not calculated (its \"Conductor\" box is "
      "unticked): no segment number of the model names it; tick the box again, or give it on another wire";
  EXPECT_TRUE(QTest::qWaitFor([&] { return start->toolTip() == reason; }, 5000)) << start->toolTip().toStdString();
  EXPECT_FALSE(start->isEnabled());
  Conductor(1)(*window);
  EXPECT_TRUE(QTest::qWaitFor([&] { return start->isEnabled(); }, 5000)) << start->toolTip().toStdString();
  EXPECT_EQ(window->AntDef().Loads[0].I3, 17);
  ForgetTheChanges(*window);
}

// Deck K's lumped range, a series R-L-C range and a wire's conductivity given by segment
// numbers, "E1 <--> E2" confirmed in the wire definition dialog, which turns the wire and
// segments it again in one change: on tag 0 as on the wire's tag, each segment's load where it
// sat (K: the loads on segments 26, 29 and 32 of 37), the conductivity over the whole wire.
TEST_F(HeldPlacesWindowTest, AWireTurnedAndSegmentedAgainInOneChangeKeepsEachLoadWhereItSat) {
  ExpectSameRun("K, E1 <--> E2", DeckK("LD 4 0 2 4 300 0"), DeckK("LD 4 1 2 4 300 0"), ExchangeEndsInDialog);
  ExpectSameRun("R-L-C, E1 <--> E2", DeckK("LD 0 0 2 4 30 1e-6 0"), DeckK("LD 0 1 2 4 30 1e-6 0"),
                ExchangeEndsInDialog);
  ExpectSameRun("conductivity, E1 <--> E2", DeckK("LD 5 0 1 11 1e4"), DeckK("LD 5 1 1 11 1e4"), ExchangeEndsInDialog);
  const ShownRun k = RunEdited("k.nec", DeckK("LD 4 0 2 4 300 0"), ExchangeEndsInDialog);
  const QByteArray written =
      "CM K\nCE\nGW 1 37 5 0 10 -5 0 10 0.001\nGE 0\nEX 0 1 19 0 1 0\nLD 4 1 26 26 300 0\nLD 4 1 29 29 300 0\n"
      "LD 4 1 32 32 300 0\nFR 0 1 0 0 14.2 0\nEN\n";
  EXPECT_LT(std::abs(k.nec2 - DeckImpedances(written, EngineKind::Nec2).front()), 0.006) << k.nec2;
  EXPECT_LT(std::abs(k.mininec - DeckImpedances(written, EngineKind::Mininec).front()), 0.006) << k.mininec;
}

// Deck M's source on the middle of a GR copy and deck N's on the second of two wires of one
// tag follow a new segmentation (the calculation frequency typed) as the radials written one by
// one and the source given on tag 0 do (before, the copy's source stayed on segment 2 of 19 and
// the shared tag's moved onto the first wire).
TEST_F(HeldPlacesWindowTest, RecordsOnACopysTagOrASharedTagFollowANewSegmentation) {
  ExpectSameRun("M, typed frequency", DeckM("EX 0 2 2 0 1 0"), DeckMWritten("EX 0 2 2 0 1 0"), TypeFrequency);
  ExpectSameRun("N, typed frequency", DeckN("EX 0 1 5 0 1 0"), DeckN("EX 0 0 5 0 1 0"), TypeFrequency);
}

// Deck E's W003 deleted from the Wire list: its load, given on tag 0, is asked for as one given
// by the wire's tag is; No keeps both.
TEST_F(HeldPlacesWindowTest, DeletingAWireAsksForTheRecordsOnItWhateverTheirTag) {
  for (const char* load : {"LD 4 0 28 28 1000 0", "LD 4 3 6 6 1000 0"}) {
    SCOPED_TRACE(load);
    auto window = StartWindow();
    {
      MessageBoxAnswers answers;
      OpenThroughMenu(*window, dialogs_, WriteModelText("e.nec", DeckE(load)));
    }
    ClickTab(*window, kWireTab);
    ClickItem(List(*window, "WrsLB"), 2);
    MessageBoxAnswers no({QMessageBox::No});
    Popup(*window, List(*window, "WrsLB"), "Wr2");
    EXPECT_EQ(no.Texts(), QStringList{"Deleting W003 also deletes L1 (on that wire). Delete W003 and L1?"});
    EXPECT_EQ(window->AntDef().ElementCount, 3);
    EXPECT_EQ(window->AntDef().LoadCount, 1);
    ForgetTheChanges(*window);
  }
}

// A model text's load on segment 3 of the 11 its wire is given, the wires segmented again by
// DM2 typed as 120 (59 segments): the load lands on the segment its centre lies in, 14, whether
// or not the Load page showed it first (before, the text's position led to 15 and the page's,
// written as it showed the load, to 14).
TEST_F(HeldPlacesWindowTest, AModelTextsLoadLandsAlikeWhetherOrNotTheLoadPageShowedIt) {
  const QByteArray text =
      "Loaded dipole\r\n*\r\n14.15\r\n***Wires***\r\n1\r\n0,\t-5.14,\t10,\t0,\t5.14,\t10,\t0.001,\t11\r\n"
      "***Source***\r\n1,\t1\r\nw1c,\t0,\t1\r\n***Load***\r\n1,\t1\r\nw1c-3,\t1,\t50,\t0\r\n"
      "***Segmentation***\r\n800,\t80,\t2,\t2\r\n";
  for (const bool shown : {false, true}) {
    SCOPED_TRACE(shown ? "the Load page shown first" : "the Load page not shown");
    auto window = StartWindow();
    {
      MessageBoxAnswers answers;
      OpenThroughMenu(*window, dialogs_, WriteModelText("loaded.pzl", text));
    }
    ASSERT_EQ(window->AntDef().Elements[0].I2, 11);
    ASSERT_EQ(window->AntDef().Loads[0].I3, 3);
    if (shown) {
      ClickTab(*window, kLoadTab);
      ClickItem(List(*window, "LoadsLB"), 0);
    }
    auto* dm2 = Child<QComboBox>(*window, "EditDM2");
    ModelWindowTest::TypeInto(dm2, "120");
    QTest::keyClick(dm2, Qt::Key_Tab);
    ASSERT_EQ(window->AntDef().Elements[0].I2, 59);
    EXPECT_EQ(window->AntDef().Loads[0].I3, 14);
    ForgetTheChanges(*window);
  }
}

// The off-centre-fed dipole beside a parasitic wire, its ends exchanged in the wire definition
// dialog: the antenna is the same, so the source stays on the half beside the parasitic wire
// (y = -1.8 m, within half a segment of the new segmentation OK gives), given on tag 0 or on
// its wire's tag.
TEST_F(HeldPlacesWindowTest, ExchangingEndsInTheWireDialogKeepsTheSourceInPlace) {
  for (const char* source : {"EX 0 1 17 0 1 0", "EX 0 0 17 0 1 0"}) {
    SCOPED_TRACE(source);
    RunEdited("beside.nec", DeckBeside(source), [](TMainWnd& window) {
      ExchangeEndsInDialog(window);
      const ANTCARD& wire = window.AntDef().Elements[0];
      ASSERT_EQ(wire.F2, 5.1) << "exchanged";
      const double half_segment = 10.2 / wire.I2 / 2.0;
      EXPECT_NEAR(window.Doc().TheRealWires().SourcePoints[0].Y, -1.8, half_segment + 1e-9);
    });
  }
  ExpectSameRun("beside, E1 <--> E2", DeckBeside("EX 0 0 17 0 1 0"), DeckBeside("EX 0 1 17 0 1 0"),
                ExchangeEndsInDialog);
}

}  // namespace held_places_window_test
}  // namespace vorlix
