// A record on tag 0 (an absolute segment number) runs as the same record given by its wire's
// tag through every change that renumbers the model's segments, made through the document as
// the window makes it: the deck's import (its even counts raised), a new segmentation (a typed
// calculation frequency, a wire edit), the turn of a wire that ends on the ground, the model
// text's editor, a wire turned end for end (the view's reverse, "E1 <--> E2"), a wire added or
// deleted before it, a scale and a move; in both engines. A stack whose records on tag 0
// cannot be repeated on every copy is refused, naming them.
#include <gtest/gtest.h>

#include <complex>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/document/document.h"
#include "model/editing/wire_coordinate_edits.h"
#include "model/files/pzl_text.h"
#include "model/files/vxq_file.h"
#include "model/wires/held_places.h"
#include "tests/engine/deck_calls.h"
#include "tests/engine/same_impedance.h"

namespace vorlix::test {
namespace tag_zero_steps_test {

// The deck read as File > Open reads it into the document (its grounded wires turned as the
// document turns them), `step` done to the document, then readied as Start readies it.
struct SteppedDeck {
  std::unique_ptr<ANTDEF> model = std::make_unique<ANTDEF>();
  std::unique_ptr<CRealWires> wires = std::make_unique<CRealWires>();
  std::string refusal;
};
using DocumentStep = std::function<void(Document&)>;
SteppedDeck Stepped(const std::vector<std::string>& lines, const DocumentStep& step) {
  SteppedDeck deck;
  deck.model->Reset();
  NecDeck cards;
  std::string comment;
  const ModelFileResult parsed = ParseNecDeck(TextLines(lines), cards, "deck.nec");
  const ModelFileResult read = parsed ? BuildFromNecCards(*deck.model, cards, comment, "deck.nec") : parsed;
  if (!read) {
    deck.refusal = read.MessageWithDetail();
    return deck;
  }
  Document document;
  document.Load(*deck.model, comment, "deck.nec");
  if (step) step(document);
  *deck.model = document.TheAntDef();
  *deck.wires = document.TheRealWires();
  deck.refusal = ReadyModelForRun(*deck.model, *deck.wires, RealWiresForRun::AsBuilt);
  return deck;
}
// A change of the model as a command of the window makes it.
DocumentStep Changed(ModelChangeKinds kinds, std::function<void(ANTDEF&)> edit) {
  return [kinds, edit](Document& document) { document.Change(kinds, [&edit](ANTDEF& model) { edit(model); }); };
}
// One that inserts, removes or turns elements, logging it as the commands do.
DocumentStep ChangedLogged(ModelChangeKinds kinds, std::function<void(ANTDEF&, ChangeLog&)> edit) {
  return [kinds, edit](Document& document) {
    document.Change(kinds, [&edit](ANTDEF& model, ChangeLog& log) { edit(model, log); });
  };
}
constexpr ModelChangeKinds kDialog = ModelChange::kElements | ModelChange::kGeometry;

EngineRun RunStepped(const std::vector<std::string>& lines, const DocumentStep& step, EngineKind kind) {
  const SteppedDeck deck = Stepped(lines, step);
  if (!deck.refusal.empty()) return NotRun(deck.refusal);
  RecordedLines log;
  return RunReadiedModel(*deck.model, *deck.wires, kind, &log);
}

std::vector<std::string> Deck(const char* name, std::vector<std::string> cards) {
  cards.insert(cards.begin(), {std::string("CM ") + name, "CE"});
  cards.emplace_back("EN");
  return cards;
}

const std::vector<std::string> kTwoWires = {"GW 1 11 -5 0 10 5 0 10 0.001", "GW 2 11 -5 2 10 5 2 10 0.001", "GE 0"};
const std::vector<std::string> kJoinedToGround = {"GW 1 11 0 -5 10 0 5 10 0.001", "GW 2 11 0 5 10 0 5 0 0.001", "GE 1"};
const std::vector<std::string> kTenAndTen = {"GW 1 10 -5 0 10 5 0 10 0.001", "GW 2 10 -3 2 10 3 2 10 0.001", "GE 0"};
const std::vector<std::string> kOffCentre = {"GW 1 51 0 -5.1 10 0 5.1 10 0.001", "GE 0"};
const std::vector<std::string> kThreeWires = {"GW 1 11 -5 -2 10 5 -2 10 0.001", "GW 2 11 -5 0 10 5 0 10 0.001",
                                              "GW 3 11 -5 2 10 5 2 10 0.001", "GE 0"};

std::vector<std::string> With(std::vector<std::string> wires, const std::vector<std::string>& records) {
  wires.insert(wires.end(), records.begin(), records.end());
  return wires;
}

struct DeckPair {
  const char* name;
  std::vector<std::string> absolute;  // records on tag 0
  std::vector<std::string> tagged;    // the same records on their wires' tags
};

// The decks: B (a load on wire 2's sixth segment), C (a source on wire 1's sixth), D (a load on
// the fed wire's ninth segment), E (a load on the third of three wires), P (a load on the top
// three segments of a wire written down to a perfect ground), Q (a source on wire 2's first
// segment of a deck whose counts of 10 are raised to 11) and Y (an off-centre-fed dipole).
std::vector<DeckPair> Decks() {
  return {
      {"B", Deck("B", With(kTwoWires, {"EX 0 1 6 0 1 0", "LD 4 0 17 17 1000 0", "FR 0 1 0 0 14.2 0"})),
       Deck("B", With(kTwoWires, {"EX 0 1 6 0 1 0", "LD 4 2 6 6 1000 0", "FR 0 1 0 0 14.2 0"}))},
      {"C", Deck("C", With(kTwoWires, {"EX 0 0 6 0 1 0", "FR 0 1 0 0 14.2 0"})),
       Deck("C", With(kTwoWires, {"EX 0 1 6 0 1 0", "FR 0 1 0 0 14.2 0"}))},
      {"D", Deck("D", With(kTwoWires, {"EX 0 1 4 0 1 0", "LD 4 0 9 9 1000 0", "FR 0 1 0 0 14.2 0"})),
       Deck("D", With(kTwoWires, {"EX 0 1 4 0 1 0", "LD 4 1 9 9 1000 0", "FR 0 1 0 0 14.2 0"}))},
      {"E", Deck("E", With(kThreeWires, {"EX 0 2 6 0 1 0", "LD 4 0 28 28 1000 0", "FR 0 1 0 0 14.2 0"})),
       Deck("E", With(kThreeWires, {"EX 0 2 6 0 1 0", "LD 4 3 6 6 1000 0", "FR 0 1 0 0 14.2 0"}))},
      {"P", Deck("P", With(kJoinedToGround, {"LD 4 0 12 14 300 0 0", "EX 0 1 6 0 1 0", "GN 1", "FR 0 1 0 0 14.2 0"})),
       Deck("P", With(kJoinedToGround, {"LD 4 2 1 3 300 0 0", "EX 0 1 6 0 1 0", "GN 1", "FR 0 1 0 0 14.2 0"}))},
      {"Q", Deck("Q", With(kTenAndTen, {"EX 0 0 11 0 1 0", "FR 0 1 0 0 14.2 0"})),
       Deck("Q", With(kTenAndTen, {"EX 0 2 1 0 1 0", "FR 0 1 0 0 14.2 0"}))},
      {"Y", Deck("Y", With(kOffCentre, {"EX 0 0 17 0 1 0", "FR 0 1 0 0 14.15 0"})),
       Deck("Y", With(kOffCentre, {"EX 0 1 17 0 1 0", "FR 0 1 0 0 14.15 0"}))},
  };
}

// The model text of the definition editor with field `field` of wire 1's line set to `value`,
// read back as the editor reads it.
void EditWireOneInText(ANTDEF& model, int field, const std::string& value) {
  std::string written;
  if (!WritePzlText(written, model, "")) return;  // refused, as the editor refuses it: the model stays
  TextLines lines;
  lines.SetText(written);
  std::vector<std::string> text = lines.Lines();
  const auto header = std::find(text.begin(), text.end(), kPzlWires);
  ASSERT_NE(header, text.end());
  std::string& wire = *(header + 2);
  std::vector<std::string> fields;
  for (std::size_t at = 0, comma = 0; comma != std::string::npos; at = comma + 1) {
    comma = wire.find(',', at);
    fields.push_back(wire.substr(at, comma == std::string::npos ? comma : comma - at));
  }
  fields[static_cast<std::size_t>(field)] = "\t" + value;
  wire.clear();
  for (std::size_t f = 0; f < fields.size(); ++f) wire += (f == 0 ? "" : ",") + fields[f];
  std::string edited;
  for (const std::string& line : text) edited += line + "\r\n";
  auto read = std::make_unique<ANTDEF>(model);
  read->Reset();
  std::string comment;
  ASSERT_TRUE(ParsePzlText(*read, edited, comment, "antenna definition"));
  (void)KeepUnchangedPlaces(model, written, edited, *read);
  model = *read;
}

struct Step {
  const char* name;
  DocumentStep change;
};
// "antenna deFinition edit" with field `field` of wire 1's line typed as `value`, then OK.
DocumentStep EditedInText(int field, std::string value) {
  return [field, value](Document& d) {
    auto model = std::make_unique<ANTDEF>(d.TheAntDef());
    EditWireOneInText(*model, field, value);
    d.Replace(*model, "");
  };
}
// A wire out of the antenna's way, added before every other as "Add wire" adds it on the first
// row: 2 m long, 20 m above and beside the antenna.
void AddWireBefore(ANTDEF& m, ChangeLog& log) {
  ASSERT_TRUE(m.AddWire(0, log));
  ANTCARD& wire = m.Elements[0];
  wire.F1 = wire.F4 = 20.0;
  wire.F2 = -1.0;
  wire.F5 = 1.0;
  wire.F3 = wire.F6 = 20.0;
  wire.I2 = 5;
}
void TurnEveryWire(ANTDEF& m, ChangeLog& log) {
  for (int e = 0; e < m.UsedElementCount(); ++e) m.ReverseWire(e, log);
}
std::vector<Step> Steps() {
  return {
      {"as read", nullptr},
      // The value the box shows, typed again: the model is segmented again.
      {"typed frequency",
       Changed(ModelChange::kRunSettings | ModelChange::kGeometry, [](ANTDEF& m) { m.AutoSegment(); })},
      {"wire edit", Changed(ModelChange::kRecords | ModelChange::kRealWires | ModelChange::kTyped,
                            [](ANTDEF& m) {
                              m.Elements[0].F7 = 0.0011;
                              m.AutoSegment();
                            })},
      {"definition editor, radius", EditedInText(6, "0.0011")},
      {"definition editor, segment count", EditedInText(7, "21")},
      // The view's "Exchange start and end points" on each wire.
      {"reverse", ChangedLogged(kDialog, TurnEveryWire)},
      // "E1 <--> E2" confirmed: the wire turned, and segmented again.
      {"E1 <--> E2", ChangedLogged(kDialog,
                                   [](ANTDEF& m, ChangeLog& log) {
                                     TurnEveryWire(m, log);
                                     m.AutoSegment();
                                   })},
      {"add a wire before", ChangedLogged(kDialog, AddWireBefore)},
      {"delete a wire before",
       [](Document& d) {
         ChangedLogged(kDialog, AddWireBefore)(d);
         ChangedLogged(kDialog, [](ANTDEF& m, ChangeLog& log) { m.DeleteWire(0, log); })(d);
       }},
      // Edit > Wire scale from 14.2 to 12 MHz, every axis: the wires segmented again.
      {"scale", Changed(kDialog,
                        [](ANTDEF& m) {
                          ScaleStraightWires(m, WireScaling{12.0, 14.2 / 12.0, {}, false});
                          m.AutoSegment();
                        })},
      // A step of the move dialog: every wire 3 m along X.
      {"move", Changed(ModelChange::kRealWiresShown | ModelChange::kLive,
                       [](ANTDEF& m) {
                         for (int e = 0; e < m.UsedElementCount(); ++e) {
                           m.Elements[static_cast<std::size_t>(e)].F1 += 3.0;
                           m.Elements[static_cast<std::size_t>(e)].F4 += 3.0;
                         }
                       })},
  };
}

// Equal places give equal equations: 1e-6 of |Z| (the same segments, sources and loads; a
// stored fraction may differ in its last bits, which neither engine reads where the segment
// is given).
TEST(TagZeroSteps, ARecordOnTagZeroRunsAsOnItsWiresTagThroughEveryRenumbering) {
  for (const DeckPair& deck : Decks()) {
    for (const Step& step : Steps()) {
      for (const EngineKind kind : {EngineKind::Nec2, EngineKind::Mininec}) {
        SCOPED_TRACE(std::string(deck.name) + ", " + step.name + ", " + EngineName(kind));
        ExpectSameImpedance(RunStepped(deck.absolute, step.change, kind), RunStepped(deck.tagged, step.change, kind));
      }
    }
  }
}

// A range across the joint of deck P is no longer one range once wire 2 is turned to start at
// the ground: it becomes one load on each wire, each segment's load where it sat, and runs as
// the same loads given by their wires' tags.
TEST(TagZeroSteps, ARangeTheTurnSplitsRunsAsTheSameLoadsOnTheirWiresTags) {
  const std::vector<std::string> absolute =
      Deck("P across", With(kJoinedToGround, {"LD 4 0 10 13 300 0 0", "EX 0 1 6 0 1 0", "GN 1", "FR 0 1 0 0 14.2 0"}));
  const std::vector<std::string> tagged = Deck(
      "P across", With(kJoinedToGround,
                       {"LD 4 1 10 11 300 0 0", "LD 4 2 1 2 300 0 0", "EX 0 1 6 0 1 0", "GN 1", "FR 0 1 0 0 14.2 0"}));
  const SteppedDeck deck = Stepped(absolute, nullptr);
  EXPECT_EQ(deck.refusal, "");
  EXPECT_EQ(deck.model->Elements[1].F3, 0.0) << "turned";
  ASSERT_EQ(deck.model->LoadCount, 2);
  EXPECT_EQ(deck.model->Loads[0].I3, 10);
  EXPECT_EQ(deck.model->Loads[0].I4, 11);
  EXPECT_EQ(deck.model->Loads[1].I3, 21);
  EXPECT_EQ(deck.model->Loads[1].I4, 22);
  for (const EngineKind kind : {EngineKind::Nec2, EngineKind::Mininec})
    ExpectSameImpedance(RunStepped(absolute, nullptr, kind), RunStepped(tagged, nullptr, kind));
}

// Two wires of 10 m with a value-table load on every wire, stacked 2 x 2, and a dipole of
// 999999999 segments whose every wire conducts at 1e3 S/m, stacked 3 x 1: neither stack can
// repeat its load on each copy's own segments; both engines refuse them with the load named.
TEST(TagZeroSteps, AStackThatCannotRepeatARecordOnTagZeroIsRefusedByName) {
  const struct {
    const char* name;
    std::vector<std::string> deck;
    std::function<void(ANTDEF&)> stack;  // made as the Stack dialog's OK makes it
    const char* reason;
  } cases[] = {
      {"a value table on every wire, 2 x 2", Deck("table", With(kTwoWires, {"EX 0 1 6 0 1 0", "FR 0 1 0 0 14.2 0"})),
       [](ANTDEF& m) {
         ANTCARD& load = m.Loads[0];
         load = ANTCARD{};
         load.Kind = CardKind::LD;
         load.I1 = LoadType::ValueTable;
         load.I4 = 2;  // rows
         load.Flag = 1;
         m.LoadTables[0].FirstColumn[0] = 14.0;
         m.LoadTables[0].SecondColumn[0] = 50.0;
         m.LoadTables[0].FirstColumn[1] = 15.0;
         m.LoadTables[0].SecondColumn[1] = 50.0;
         m.LoadCount = 1;
         m.HorizontalStackCount = m.VerticalStackCount = 2;
         m.HorizontalStackSpacing = m.VerticalStackSpacing = 5.0;
         m.StackMode = 1;
       },
       "The stack of 2 x 2 copies does not fit the model's lists: 2 x 2 copies cannot repeat load 1, a value table on "
       "every wire, on each copy's segments: give it on each wire by the wire's tag."},
      {"999999999 segments of 1e3 S/m, 3 x 1",
       Deck("overflow", {"GW 1 999999999 -5 0 10 5 0 10 0.001", "GE 0", "EX 0 1 500000000 0 1 0", "LD 5 0 0 0 1e3",
                         "FR 0 1 0 0 14.2 0"}),
       [](ANTDEF& m) {
         m.HorizontalStackCount = 3;
         m.HorizontalStackSpacing = 5.0;
       },
       "The stack of 3 x 1 copies does not fit the model's lists: 3 x 1 copies of 999999999 segments counted on tag "
       "0 (load 1) take segment numbers up to 2999999997; the largest segment number is 2147483647."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const DocumentStep stack = Changed(kDialog, c.stack);
    EXPECT_EQ(Stepped(c.deck, stack).refusal, c.reason);
    for (const EngineKind kind : {EngineKind::Nec2, EngineKind::Mininec})
      EXPECT_EQ(RunStepped(c.deck, stack, kind).refusal, c.reason);
    // Saved as the program saves it, the model opens again, and its run is refused alike.
    const SteppedDeck stacked = Stepped(c.deck, stack);
    auto read = std::make_unique<ANTDEF>();
    std::string comment;
    ASSERT_TRUE(ReadModelFileBytes(*read, ModelFileBytes(*stacked.model, "", kVxqElementsFirst), comment, "s.vxq"));
    auto wires = std::make_unique<CRealWires>();
    EXPECT_EQ(ReadyModelForRun(*read, *wires, RealWiresForRun::Rebuilt), c.reason);
  }
}

}  // namespace tag_zero_steps_test
}  // namespace vorlix::test
