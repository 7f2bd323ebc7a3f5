// Seeded random sequences of the window's own commands (the view's "Exchange start and end
// points", "E1 <--> E2", "Add wire" and "Delete" of the wire list, the Wire page's "Conductor"
// box, Edit > Wire scale, "Move and rotate", "Search and replace", the calculation frequency, DM2
// and the design frequency typed key by key, the radius dialog, the axes exchanged from the Edit
// menu and a wire's end typed on the Wire page) on decks with GR, GM and GX copies, tags two wires
// share, load ranges on one wire and across wires and a wire drooping towards a perfect ground,
// each deck given with its records on their wires' tags, on tag 0 and, for copies, with the
// copies written one by one. After every step each form carries the same sources, loads and
// line ends on the same segments with the same values; every few steps both engines give the
// same impedance for every form (or refuse every form).
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QRegularExpression>
#include <QToolBar>
#include <algorithm>
#include <complex>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/dialogs/move_dlg_box.h"
#include "app/dialogs/val_rep_dlg.h"
#include "app/dialogs/wire_scale_dlg.h"
#include "app/dialogs/wr_radius_form.h"
#include "app/shared/main_commands.h"
#include "model/wires/held_places.h"
#include "model/wires/record_place.h"
#include "platform/core/number_text.h"
#include "tests/app/fixtures/app_pages_fixture.h"
#include "tests/app/fixtures/window_parts.h"

namespace vorlix {
namespace places_property_test {

struct DeckForms {
  const char* name;
  std::vector<QByteArray> forms;  // the same elements; the records given in other ways
  QByteArray written;             // the copies written out as wires of their own (none: empty)
};

QByteArray Deck(const char* wires, const char* records) {
  return QByteArray("CM property\nCE\n") + wires + records + "FR 0 1 0 0 14.2 0\nEN\n";
}

std::vector<DeckForms> Decks() {
  const char* three =
      "GW 1 11 -5 -2 10 5 -2 10 0.001\nGW 2 11 -5 0 10 5 0 10 0.001\nGW 3 11 -5 2 10 5 2 10 0.001\nGE 0\n";
  const char* two = "GW 1 11 -5 0 10 5 0 10 0.001\nGW 2 11 -5 2 10 5 2 10 0.001\nGE 0\n";
  const char* radials = "GW 1 3 0 0 10 5.2 0 10 0.001\nGR 1 4\nGW 10 5 0 0 10 0 0 15.2 0.001\nGE 0\n";
  const char* written =
      "GW 1 3 0 0 10 5.2 0 10 0.001\nGW 2 3 0 0 10 0 5.2 10 0.001\nGW 3 3 0 0 10 -5.2 0 10 0.001\n"
      "GW 4 3 0 0 10 0 -5.2 10 0.001\nGW 10 5 0 0 10 0 0 15.2 0.001\nGE 0\n";
  const char* shared = "GW 1 3 0 -2 10 0 -1 10 0.001\nGW 1 5 0 -1 10 0 1 10 0.001\nGW 2 3 0 1 10 0 2 10 0.001\nGE 0\n";
  const char* moved = "GW 1 7 -3 0 10 3 0 10 0.001\nGM 1 1 0 0 0 0 3 0 1\nGE 0\n";
  const char* movedWritten = "GW 1 7 -3 0 10 3 0 10 0.001\nGW 2 7 -3 3 10 3 3 10 0.001\nGE 0\n";
  const char* mirrored = "GW 1 5 0.5 0 10 5.5 0 10 0.001\nGX 1 100\nGE 0\n";
  const char* mirroredWritten = "GW 1 5 0.5 0 10 5.5 0 10 0.001\nGW 2 5 -0.5 0 10 -5.5 0 10 0.001\nGE 0\n";
  const char* drooping = "GW 1 11 0 -5 10 0 5 10 0.001\nGW 2 11 0 5 10 0 5 0.5 0.001\nGE 1\nGN 1\n";
  return {
      {"three wires, a load on the third",
       {Deck(three, "EX 0 2 6 0 1 0\nLD 4 3 6 6 1000 0\n"), Deck(three, "EX 0 0 17 0 1 0\nLD 4 0 28 28 1000 0\n")},
       {}},
      {"a range across two wires",
       {Deck(two, "EX 0 1 6 0 1 0\nLD 4 1 8 11 100 0\nLD 4 2 1 4 100 0\n"),
        Deck(two, "EX 0 0 6 0 1 0\nLD 4 0 8 15 100 0\n")},
       {}},
      {"ranges on one wire",
       {Deck(two, "EX 0 1 6 0 1 0\nLD 0 2 2 4 30 1e-6 0\nLD 2 1 8 10 20 0 0\n"),
        Deck(two, "EX 0 0 6 0 1 0\nLD 0 0 13 15 30 1e-6 0\nLD 2 0 8 10 20 0 0\n")},
       {}},
      {"GR radials fed on a copy",
       {Deck(radials, "EX 0 2 2 0 1 0\nLD 4 10 2 4 50 0\n"), Deck(radials, "EX 0 0 5 0 1 0\nLD 4 0 14 16 50 0\n")},
       Deck(written, "EX 0 2 2 0 1 0\nLD 4 10 2 4 50 0\n")},
      {"a tag two wires share",
       {Deck(shared, "EX 0 1 5 0 1 0\nLD 4 1 1 2 20 0\n"), Deck(shared, "EX 0 0 5 0 1 0\nLD 4 0 1 2 20 0\n")},
       {}},
      {"a GM copy",
       {Deck(moved, "EX 0 1 4 0 1 0\nLD 4 2 3 3 200 0\n"), Deck(moved, "EX 0 0 4 0 1 0\nLD 4 0 10 10 200 0\n")},
       Deck(movedWritten, "EX 0 1 4 0 1 0\nLD 4 2 3 3 200 0\n")},
      {"a GX mirrored arm",
       {Deck(mirrored, "EX 0 1 1 0 1 0\nLD 4 2 2 3 40 0\n"), Deck(mirrored, "EX 0 0 1 0 1 0\nLD 4 0 7 8 40 0\n")},
       Deck(mirroredWritten, "EX 0 1 1 0 1 0\nLD 4 2 2 3 40 0\n")},
      {"a wire drooping towards the ground",
       {Deck(drooping, "EX 0 1 6 0 1 0\nLD 4 2 1 3 300 0\n"), Deck(drooping, "EX 0 0 6 0 1 0\nLD 4 0 12 14 300 0\n")},
       {}},
  };
}

// What the antenna carries: every source, load and line end on its real wire and segment, with
// its values, whatever record or tag gives it. A record no number places (parked) and one whose
// place is on a wire not calculated are nowhere alike.
std::vector<std::string> Carried(TMainWnd& window) {
  const ANTDEF& m = window.AntDef();
  const CRealWires& wires = window.Doc().TheRealWires();
  const auto parked = [&](RecordList list, int index) {
    const std::vector<ParkedRecord>& unplaced = window.Doc().UnplacedRecords();
    return std::any_of(unplaced.begin(), unplaced.end(),
                       [&](const ParkedRecord& p) { return p.list == list && p.index == index; });
  };
  std::vector<std::string> carried;
  const auto add = [&](const char* what, RecordPlace place, const std::string& values) {
    if (!place.Found()) {
      carried.push_back(FormatText("%s nowhere: %s", what, values.c_str()));
      return;
    }
    for (const SegmentSpan& span : place.Spans)
      for (int s = span.First; s <= span.Last; ++s)
        carried.push_back(FormatText("%s on wire %d segment %d: %s", what, span.RealWire, s, values.c_str()));
  };
  for (int i = 0; i < m.SourceCount; ++i) {
    const ANTCARD& source = m.Sources[static_cast<std::size_t>(i)];
    RecordPlace place = PlaceOf(wires, SourceReference(source));
    if (parked(RecordList::Source, i)) place.Spans.clear();
    add("source", place, FormatText("%g %g", source.F1, source.F2));
  }
  for (int i = 0; i < m.LoadCount; ++i) {
    const ANTCARD& load = m.Loads[static_cast<std::size_t>(i)];
    RecordPlace place = PlaceOf(wires, LoadReference(load));
    if (parked(RecordList::Load, i)) place.Spans.clear();
    add("load", place, FormatText("type %d %.9g %.9g %.9g", load.I1, load.F1, load.F2, load.F3));
  }
  std::sort(carried.begin(), carried.end());
  return carried;
}

class PlacesPropertyTest : public PagesWindowTest, public testing::WithParamInterface<std::size_t> {
 protected:
  // One step of a sequence: what a user does, given the numbers the random source drew.
  struct Step {
    const char* name;
    std::function<void(TMainWnd&, unsigned)> act;
  };

  static int Rows(TMainWnd& window) { return window.AntDef().UsedElementCount(); }
  // A straight wire's row, the draw'th of them.
  static int StraightRow(TMainWnd& window, unsigned draw) {
    std::vector<int> rows;
    for (int e = 0; e < Rows(window); ++e)
      if (window.AntDef().Elements[static_cast<std::size_t>(e)].Kind == CardKind::GW) rows.push_back(e);
    return rows.empty() ? -1 : rows[draw % rows.size()];
  }
  static void ChooseWire(TMainWnd& window, int row) {
    ClickTab(window, kWireTab);
    ClickItem(List(window, "WrsLB"), row);
  }
  static void TypeAndTab(TMainWnd& window, const char* box, const char* value) {
    auto* combo = Child<QComboBox>(window, box);
    ModelWindowTest::TypeInto(combo, value);
    QTest::keyClick(combo, Qt::Key_Tab);
  }
  static QAbstractButton* ToolButton(TMainWnd& window, Command command) {
    return qobject_cast<QAbstractButton*>(
        window.findChild<QToolBar*>("ToolBar1")->widgetForAction(window.Commands()[command]));
  }

  // The steps that do the same to copies and to the copies written out: the counting of the
  // segments.
  static constexpr int kNeutralSteps[] = {8, 9, 10};
  static std::vector<Step> Steps() {
    return {
        {"reverse",
         [](TMainWnd& w, unsigned draw) {
           const int row = StraightRow(w, draw);
           if (row < 0) return;
           ChooseWire(w, row);
           ViewOf(w).ViewPopupMenu()->findChild<QAction*>("KS5")->trigger();
         }},
        {"E1 <--> E2",
         [](TMainWnd& w, unsigned draw) {
           const int row = StraightRow(w, draw);
           if (row < 0) return;
           ChooseWire(w, row);
           // The wire definition is a command of the view: the pages go while it is open.
           QAction* pages = ViewOf(w).ViewMenuItem("AntEdit");
           pages->trigger();
           ChooseFromMenuBar(w, w.Commands()[Command::WireDefinition]);
           ASSERT_TRUE(QTest::qWaitFor([&] { return EditCommandsOf(w).WireEdForm() != nullptr; }, 20000));
           TWireEdForm* form = EditCommandsOf(w).WireEdForm();
           QTest::mouseClick(form->findChild<QAbstractButton*>("Button1"), Qt::LeftButton);
           {
             MessageBoxAnswers refused;  // a wire the dialog refuses (one lying on another) stays
             QTest::mouseClick(form->findChild<QAbstractButton*>("OKBtn"), Qt::LeftButton);
           }
           if (EditCommandsOf(w).WireEdForm() != nullptr)
             QTest::mouseClick(EditCommandsOf(w).WireEdForm()->findChild<QAbstractButton*>("CancelBtn"),
                               Qt::LeftButton);
           ASSERT_TRUE(QTest::qWaitFor([&] { return EditCommandsOf(w).WireEdForm() == nullptr; }, 20000));
           pages->trigger();
         }},
        {"add wire",
         [](TMainWnd& w, unsigned draw) {
           ChooseWire(w, static_cast<int>(draw % static_cast<unsigned>(Rows(w))));
           Popup(w, List(w, "WrsLB"), "Wr1");
         }},
        {"delete wire",
         [](TMainWnd& w, unsigned draw) {
           if (Rows(w) <= 3) return;  // the antenna keeps some wires to carry its records
           ChooseWire(w, static_cast<int>(draw % static_cast<unsigned>(Rows(w))));
           MessageBoxAnswers yes({QMessageBox::Yes, QMessageBox::Yes});
           Popup(w, List(w, "WrsLB"), "Wr2");
         }},
        {"conductor",
         [](TMainWnd& w, unsigned draw) {
           const int row = StraightRow(w, draw);
           if (row < 0) return;
           ChooseWire(w, row);
           Click(w, "WrEnbCB");
           Click(w, "OKEdBtn");
         }},
        {"wire scale",
         [](TMainWnd& w, unsigned draw) {
           ASSERT_TRUE(
               WithDialog<TWireScaleDlg>([&] { QTest::mouseClick(ToolButton(w, Command::WireScale), Qt::LeftButton); },
                                         [draw](TWireScaleDlg& dialog) {
                                           TypeInto(Field(dialog, "TSC"), draw % 2 == 0 ? "1.1" : "0.93");
                                           PressOk(dialog);
                                         }));
         }},
        {"move",
         [](TMainWnd& w, unsigned draw) {
           QTest::mouseClick(ToolButton(w, Command::MoveRotate), Qt::LeftButton);
           TMoveDlgBox* dialog = EditCommandsOf(w).MoveDialog();
           ASSERT_NE(dialog, nullptr);
           NumericEdit* edit = dialog->findChild<NumericEdit*>(draw % 2 == 0 ? "EditX" : "EditZ");
           edit->setFocus();
           edit->selectAll();
           QTest::keyClick(edit, Qt::Key_Delete);
           QTest::keyClicks(edit, draw % 2 == 0 ? "0.5" : "1");
           QTest::mouseClick(dialog->findChild<QAbstractButton*>("OKBtn"), Qt::LeftButton);
         }},
        {"search and replace",
         [](TMainWnd& w, unsigned draw) {
           // A drooping wire brought down to the ground, or a height changed.
           const char* replaced[][2] = {{"0.5", "0"}, {"10", "9"}, {"5", "5.5"}};
           const auto& pair = replaced[draw % 3];
           MessageBoxAnswers answers;  // "nothing found" is fine
           (void)WithDialog<TValRepDlg>(
               [&] {
                 ActivateForKeys(w);
                 QTest::keyClick(&w, Qt::Key_R, Qt::ControlModifier);
               },
               [&](TValRepDlg& dialog) {
                 TypeInto(Field(dialog, "EditOld"), pair[0]);
                 TypeInto(Field(dialog, "EditNew"), pair[1]);
                 PressOk(dialog);
               });
         }},
        {"calculation frequency",
         [](TMainWnd& w, unsigned draw) {
           const char* values[] = {"14.2", "21.1", "7.05"};
           TypeAndTab(w, "DoFreq", values[draw % 3]);
         }},
        {"DM2",
         [](TMainWnd& w, unsigned draw) {
           const char* values[] = {"40", "120", "80"};
           TypeAndTab(w, "EditDM2", values[draw % 3]);
         }},
        {"design frequency",
         [](TMainWnd& w, unsigned draw) {
           const char* values[] = {"14.2", "3.6", "21.3"};
           TypeAndTab(w, "Freq", values[draw % 3]);
         }},
        {"radius",
         [](TMainWnd& w, unsigned draw) {
           const int row = StraightRow(w, draw);
           if (row < 0) return;
           ChooseWire(w, row);
           // A thicker wire takes fewer segments, a thinner one more.
           (void)WithDialog<TWrRadiusForm>([&] { QTest::mouseClick(Child<QLineEdit>(w, "RadEd"), Qt::LeftButton); },
                                           [draw](TWrRadiusForm& dialog) {
                                             TypeInto(Field(dialog, "REdit"), draw % 2 == 0 ? "40" : "0.5");
                                             PressOk(dialog);
                                           });
         }},
        {"axes exchanged",
         [](TMainWnd& w, unsigned draw) {
           const char* items[] = {"KXY1", "KXZ1", "KYZ1"};
           MessageBoxAnswers yes({QMessageBox::Yes});
           EditCommandsOf(w).EditMenuItem(items[draw % 3])->trigger();
         }},
        {"wire end typed",
         [](TMainWnd& w, unsigned draw) {
           const int row = StraightRow(w, draw);
           if (row < 0) return;
           ChooseWire(w, row);
           Type(Edit(w, draw % 2 == 0 ? "X2Ed" : "Y2Ed"), draw % 4 < 2 ? "7" : "-2.5");
           Click(w, "OKEdBtn");
         }},
    };
  }

  // "Z1 = R+jX Ohm", or that Start did not run.
  static std::string Run(TMainWnd& window, const char* engine) {
    QTest::mouseClick(Child<QRadioButton>(window, engine), Qt::LeftButton);
    QPushButton* start = StartButton(window);
    if (!start->isEnabled()) return "refused";  // each form names its record its own way
    ClickStart(window);
    const QStringList memo = MemoText(window).split('\n');
    const QStringList z = memo.filter(QRegularExpression("^Z1 = "));
    return z.isEmpty() ? "no impedance" : z.front().toStdString();
  }

  struct Record {
    std::vector<std::vector<std::string>> carried;  // after each step
    std::vector<std::string> runs;                  // at each check
  };
  Record Drive(const QByteArray& deck, const std::vector<std::pair<int, unsigned>>& sequence) {
    Record record;
    auto window = StartWindow();
    {
      MessageBoxAnswers answers;
      OpenThroughMenu(*window, dialogs_, WriteModelText("form.nec", deck));
    }
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    const std::vector<Step> steps = Steps();
    record.carried.push_back(Carried(*window));
    for (std::size_t k = 0; k < sequence.size(); ++k) {
      const auto& [step, draw] = sequence[k];
      steps[static_cast<std::size_t>(step)].act(*window, draw);
      record.carried.push_back(Carried(*window));
      if (k % 4 == 3)
        for (const char* engine : {"NcRB", "MinNRB"}) record.runs.push_back(Run(*window, engine));
    }
    ForgetTheChanges(*window);
    return record;
  }

  void ExpectSame(const char* deck, const std::vector<Record>& records, const std::vector<std::string>& names) {
    for (std::size_t f = 1; f < records.size(); ++f) {
      for (std::size_t k = 0; k < records[0].carried.size(); ++k)
        EXPECT_EQ(records[f].carried[k], records[0].carried[k])
            << deck << ", form " << f + 1 << ", after "
            << (k == 0 ? std::string("opening") : names[k - 1] + " (step " + std::to_string(k) + ")");
      for (std::size_t r = 0; r < records[0].runs.size(); ++r)
        EXPECT_EQ(records[f].runs[r], records[0].runs[r]) << deck << ", form " << f + 1 << ", check " << r + 1;
    }
  }
};

TEST_P(PlacesPropertyTest, RandomCommandsLeaveEveryFormCarryingTheSameRecords) {
  const DeckForms deck = Decks()[GetParam()];
  const std::vector<Step> steps = Steps();
  std::mt19937 random(20261217u + static_cast<unsigned>(GetParam()));
  const auto draw = [&](int count, const auto& choose) {
    std::pair<std::vector<std::pair<int, unsigned>>, std::vector<std::string>> sequence;
    for (int k = 0; k < count; ++k) {
      const int step = choose(random());
      sequence.first.emplace_back(step, static_cast<unsigned>(random()));
      sequence.second.emplace_back(steps[static_cast<std::size_t>(step)].name);
    }
    return sequence;
  };
  const auto all = draw(10, [&](unsigned r) { return static_cast<int>(r % steps.size()); });
  std::vector<Record> records;
  for (const QByteArray& form : deck.forms) records.push_back(Drive(form, all.first));
  ExpectSame(deck.name, records, all.second);
  if (deck.written.isEmpty()) return;
  const auto neutral =
      draw(4, [](unsigned r) { return kNeutralSteps[r % (sizeof kNeutralSteps / sizeof kNeutralSteps[0])]; });
  ExpectSame(deck.name, {Drive(deck.forms.front(), neutral.first), Drive(deck.written, neutral.first)}, neutral.second);
}

INSTANTIATE_TEST_SUITE_P(Decks, PlacesPropertyTest, testing::Range<std::size_t>(0, Decks().size()));

}  // namespace places_property_test
}  // namespace vorlix
