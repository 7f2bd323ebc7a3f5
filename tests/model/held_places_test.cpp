// Every record, on any tag, keeps its place on the antenna through the document's one gate,
// whatever the change declares: a record on a wire's tag, on a GR copy's tag, on a tag two
// wires share and on tag 0 land alike; a lumped range keeps each of its loads where it sat; a
// value typed key by key is one edit; a record no number can place is named until it can be.
#include "model/wires/held_places.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "model/document/document.h"
#include "model/files/nec_deck.h"
#include "model/files/nec_deck_import.h"
#include "model/wires/record_place.h"
#include "platform/core/text_lines.h"

namespace vorlix {
namespace held_places_test {

// The deck read and opened in a document as File > Open opens it.
std::unique_ptr<Document> Opened(const std::vector<std::string>& cards) {
  std::vector<std::string> lines = {"CM held", "CE"};
  lines.insert(lines.end(), cards.begin(), cards.end());
  lines.emplace_back("EN");
  auto model = std::make_unique<ANTDEF>();
  model->Reset();
  NecDeck deck;
  std::string comment;
  EXPECT_TRUE(ParseNecDeck(TextLines(lines), deck, "held.nec"));
  EXPECT_TRUE(BuildFromNecCards(*model, deck, comment, "held.nec"));
  auto document = std::make_unique<Document>();
  document->Load(*model, comment, "held.nec");
  return document;
}

// Where each record sits: for each reference, the real wire and segments it covers.
using Where = std::vector<std::vector<SegmentSpan>>;
Where Places(const Document& document) {
  const ANTDEF& m = document.TheAntDef();
  const CRealWires& wires = document.TheRealWires();
  Where where;
  for (int s = 0; s < m.SourceCount; ++s) where.push_back(PlaceOf(wires, SourceReference(m.Sources[s])).Spans);
  for (int l = 0; l < m.LoadCount; ++l) where.push_back(PlaceOf(wires, LoadReference(m.Loads[l])).Spans);
  for (int t = 0; t < m.LineCount; ++t)
    for (int end = 0; end < 2; ++end) where.push_back(PlaceOf(wires, TwoPortEndReference(m.Lines[t], end)).Spans);
  return where;
}

constexpr ModelChangeKinds kSegmentedAgain = ModelChange::kRunSettings | ModelChange::kGeometry;
void SegmentAgain(Document& document) {
  document.Change(kSegmentedAgain, [](ANTDEF& m) { m.AutoSegment(); });
}

// The same records given in two ways place each record on the same wire and segments after
// the same change.
void ExpectSamePlaces(const std::vector<std::string>& one, const std::vector<std::string>& other,
                      const std::function<void(Document&)>& change) {
  const auto a = Opened(one);
  const auto b = Opened(other);
  ASSERT_EQ(Places(*a), Places(*b)) << "as opened";
  change(*a);
  change(*b);
  EXPECT_EQ(Places(*a), Places(*b));
  EXPECT_FALSE(Places(*a).front().empty());
}

const std::vector<std::string> kThreeWires = {"GW 1 11 -5 -2 10 5 -2 10 0.001", "GW 2 11 -5 0 10 5 0 10 0.001",
                                              "GW 3 11 -5 2 10 5 2 10 0.001", "GE 0"};
std::vector<std::string> With(std::vector<std::string> cards, const std::vector<std::string>& more) {
  cards.insert(cards.end(), more.begin(), more.end());
  return cards;
}

// Deck M: four radials made by GR from one wire of 3 segments, fed in the middle of copy 2;
// the same radials written one by one; the model segmented again.
TEST(HeldPlaces, ARecordOnACopysTagFollowsANewSegmentationAsOnTheWireWrittenOut) {
  const std::vector<std::string> byGr = {"GW 1 3 0 0 10 5.2 0 10 0.001",
                                         "GR 1 4",
                                         "GW 10 5 0 0 10 0 0 15.2 0.001",
                                         "GE 0",
                                         "EX 0 2 2 0 1 0",
                                         "FR 0 1 0 0 14.2 0"};
  const std::vector<std::string> written = {"GW 1 3 0 0 10 5.2 0 10 0.001",
                                            "GW 2 3 0 0 10 0 5.2 10 0.001",
                                            "GW 3 3 0 0 10 -5.2 0 10 0.001",
                                            "GW 4 3 0 0 10 0 -5.2 10 0.001",
                                            "GW 10 5 0 0 10 0 0 15.2 0.001",
                                            "GE 0",
                                            "EX 0 2 2 0 1 0",
                                            "FR 0 1 0 0 14.2 0"};
  const auto copies = Opened(byGr);
  SegmentAgain(*copies);
  const auto wires = Opened(written);
  SegmentAgain(*wires);
  const ANTCARD& source = copies->TheAntDef().Sources[0];
  EXPECT_EQ(source.I2, 2);
  EXPECT_EQ(source.I3, wires->TheAntDef().Sources[0].I3);
  EXPECT_EQ(source.I3, (copies->TheAntDef().Elements[0].I2 + 1) / 2) << "the middle of the copy";
}

// Deck N: two wires of tag 1, the source on the second; on tag 0 the same segment.
TEST(HeldPlaces, ARecordOnATagTwoWiresShareStaysOnItsWire) {
  const std::vector<std::string> wires = {"GW 1 3 0 -2 10 0 -1 10 0.001", "GW 1 5 0 -1 10 0 1 10 0.001",
                                          "GW 2 3 0 1 10 0 2 10 0.001", "GE 0"};
  ExpectSamePlaces(With(wires, {"EX 0 1 5 0 1 0", "FR 0 1 0 0 14.2 0"}),
                   With(wires, {"EX 0 0 5 0 1 0", "FR 0 1 0 0 14.2 0"}), SegmentAgain);
  const auto document = Opened(With(wires, {"EX 0 1 5 0 1 0", "FR 0 1 0 0 14.2 0"}));
  SegmentAgain(*document);
  const RecordPlace place = PlaceOf(document->TheRealWires(), SourceReference(document->TheAntDef().Sources[0]));
  ASSERT_TRUE(place.Found());
  EXPECT_EQ(place.First().RealWire, 1) << "on the second wire still";
}

// The import counts a tag's numbers through its own wires as the deck wrote them, whatever
// even counts before a wire it raises: tag 8 on a wire of 8 segments and a stub of 1.
TEST(HeldPlaces, TheImportKeepsASharedTagsNumbersOnTheirWires) {
  const auto raised = Opened({"GW 8 8 0 -2 10 0 2 10 0.001", "GW 8 1 0 2 10 0 2.2 10 0.001", "GE 0", "EX 0 8 9 0 1 0",
                              "LD 4 8 9 9 50 0", "FR 0 1 0 0 14.2 0"});
  const ANTDEF& model = raised->TheAntDef();
  ASSERT_EQ(model.Elements[0].I2, 9);
  EXPECT_EQ(model.Sources[0].I3, 10);
  EXPECT_EQ(model.Loads[0].I3, 10);
  const RecordPlace place = PlaceOf(raised->TheRealWires(), SourceReference(model.Sources[0]));
  EXPECT_EQ(place.First(), (SegmentSpan{1, 1, 1})) << "on the stub";
}

// The "Conductor" mark of the first wire changed as a record's value is (kRecords, no rebuild
// asked): the gate sees the counting change and keeps deck E2's load on tag 0 on wire 2.
TEST(HeldPlaces, AWireLeavingTheCountingKeepsTheRecordsAfterItOnTheirWires) {
  const auto deck = [](const char* load) { return With(kThreeWires, {"EX 0 3 6 0 1 0", load, "FR 0 1 0 0 14.2 0"}); };
  const auto untick = [](Document& d) {
    d.Change(ModelChange::kRecords | ModelChange::kTyped, [](ANTDEF& m) { m.Elements[0].Flag = 0; });
  };
  ExpectSamePlaces(deck("LD 4 0 17 17 1000 0"), deck("LD 4 2 6 6 1000 0"), untick);
  const auto document = Opened(deck("LD 4 0 17 17 1000 0"));
  untick(*document);
  EXPECT_EQ(document->TheAntDef().Loads[0].I3, 6);
  EXPECT_EQ(CalculatedSegments(document->TheRealWires()), 22) << "the real wires follow the mark";
}

// A record on tag 0 whose own wire leaves the counting has no number: it keeps its numbers,
// the document names it, and it is placed again once the wire is calculated again.
TEST(HeldPlaces, ARecordWithoutANumberIsNamedUntilItsWireCountsAgain) {
  const auto document = Opened(With(kThreeWires, {"EX 0 3 6 0 1 0", "LD 4 0 17 17 1000 0", "FR 0 1 0 0 14.2 0"}));
  const auto mark = [&](std::uint8_t flag) {
    document->Change(ModelChange::kRecords | ModelChange::kRealWires, [flag](ANTDEF& m) { m.Elements[1].Flag = flag; });
  };
  mark(0);
  ASSERT_EQ(document->UnplacedRecords().size(), 1u);
  EXPECT_EQ(document->UnplacedRecords().front().text,
            "Load 1, given on segment 17 of the model, lies on wire 2, which is not calculated (its \"Conductor\" "
            "box is unticked): no segment number of the model names it; tick the box again, or give it on another "
            "wire");
  mark(1);
  EXPECT_TRUE(document->UnplacedRecords().empty());
  EXPECT_EQ(document->TheAntDef().Loads[0].I3, 17);
  // A value of the parked load changed meanwhile (its resistance) leaves its place held.
  mark(0);
  document->Change(ModelChange::kRecords | ModelChange::kTyped, [](ANTDEF& m) { m.Loads[0].F1 = 500.0; });
  ASSERT_EQ(document->UnplacedRecords().size(), 1u);
  mark(1);
  EXPECT_TRUE(document->UnplacedRecords().empty());
  EXPECT_EQ(document->TheAntDef().Loads[0].I3, 17);
  EXPECT_EQ(document->TheAntDef().Loads[0].F1, 500.0);
  // On its wire's tag the load keeps its segment, and the run names the wire.
  const auto tagged = Opened(With(kThreeWires, {"EX 0 3 6 0 1 0", "LD 4 2 6 6 1000 0", "FR 0 1 0 0 14.2 0"}));
  tagged->Change(ModelChange::kRecords | ModelChange::kRealWires, [](ANTDEF& m) { m.Elements[1].Flag = 0; });
  EXPECT_TRUE(tagged->UnplacedRecords().empty());
  EXPECT_EQ(PlaceOf(tagged->TheRealWires(), LoadReference(tagged->TheAntDef().Loads[0])).Fault,
            PlaceFault::NotCalculated);
}

// Deck K (300 ohm on each of segments 2 to 4 of an 11-segment wire) turned and segmented again
// in one change, as "E1 <--> E2" does: each load on the new segment its mirrored centre lies in.
TEST(HeldPlaces, AWireTurnedAndSegmentedAgainInOneChangeMirrorsThenPlaces) {
  const std::vector<std::string> wire = {"GW 1 11 -5 0 10 5 0 10 0.001", "GE 0", "EX 0 1 6 0 1 0"};
  const auto turn = [](Document& d) {
    d.Change(ModelChange::kElements | ModelChange::kGeometry, [](ANTDEF& m, ChangeLog& log) {
      m.ReverseWire(0, log);
      m.AutoSegment();
    });
  };
  for (const char* load : {"LD 4 0 2 4 300 0", "LD 4 1 2 4 300 0"}) {
    SCOPED_TRACE(load);
    const auto document = Opened(With(wire, {load, "FR 0 1 0 0 14.2 0"}));
    turn(*document);
    const ANTDEF& m = document->TheAntDef();
    ASSERT_EQ(m.Elements[0].I2, 37);
    ASSERT_EQ(m.LoadCount, 3);
    // Segments 10, 9 and 8 of the turned wire, at 9.5, 8.5 and 7.5 elevenths.
    const int at[] = {26, 29, 32};
    for (int l = 0; l < 3; ++l) {
      EXPECT_EQ(m.Loads[l].I3, at[l]);
      EXPECT_EQ(m.Loads[l].I4, at[l]);
      EXPECT_EQ(m.Loads[l].F1, 300.0);
    }
  }
  // A load per metre on the whole wire covers it whole still.
  const auto whole = Opened(With(wire, {"LD 5 0 1 11 5.8e7", "FR 0 1 0 0 14.2 0"}));
  turn(*whole);
  EXPECT_EQ(whole->TheAntDef().Loads[0].I3, 1);
  EXPECT_EQ(whole->TheAntDef().Loads[0].I4, 37);
}

// Loads of a lumped range that meet on one segment of a coarser counting add in series: each
// impedance as many times, so the range's total stays.
TEST(HeldPlaces, LoadsThatMeetOnOneSegmentAddInSeries) {
  const auto document = Opened(
      {"GW 1 19 -5 0 10 5 0 10 0.001", "GE 0", "EX 0 1 10 0 1 0", "LD 0 1 3 7 300 2e-6 1e-10", "FR 0 1 0 0 14.2 0"});
  document->Change(kSegmentedAgain, [](ANTDEF& m) {
    m.SetDesignFrequency(3.6);
    m.AutoSegment();
  });
  const ANTDEF& m = document->TheAntDef();
  ASSERT_EQ(m.Elements[0].I2, 9);
  // Centres 2.5 to 6.5 nineteenths in ninths: segments 2, 2, 3, 3 and 4.
  ASSERT_EQ(m.LoadCount, 2);
  EXPECT_EQ(m.Loads[0].I3, 2);
  EXPECT_EQ(m.Loads[0].I4, 3);
  EXPECT_DOUBLE_EQ(m.Loads[0].F1, 600.0);
  EXPECT_DOUBLE_EQ(m.Loads[0].F2, 4e-6);
  EXPECT_DOUBLE_EQ(m.Loads[0].F3, 0.5e-10);
  EXPECT_EQ(m.Loads[1].I3, 4);
  EXPECT_DOUBLE_EQ(m.Loads[1].F1, 300.0);
  EXPECT_EQ(document->MovedLoadRanges().Line(),
            "Segmented again, each segment of a lumped load range keeps its load where it sat (loads that meet on one "
            "segment add in series) and a load per metre keeps its length along the wire: load 1 (before 3 to 7) is "
            "now loads 1 to 2, on segments 2 to 3 (2 in series) and 4 of wire 1");
}

// A range whose wire is only turned, or that a grounded wire's turn splits as the model opens,
// is said without claiming a new segmentation (deck K reversed; deck P's range across the joint
// of a wire written down to the ground, which the program turns to start there).
TEST(HeldPlaces, ARangeMovedByATurnIsSaidAsTurned) {
  const auto reversed =
      Opened({"GW 1 11 -5 0 10 5 0 10 0.001", "GE 0", "EX 0 1 6 0 1 0", "LD 4 1 2 4 300 0", "FR 0 1 0 0 14.2 0"});
  reversed->Change(ModelChange::kElements | ModelChange::kGeometry,
                   [](ANTDEF& m, ChangeLog& log) { m.ReverseWire(0, log); });
  EXPECT_EQ(reversed->MovedLoadRanges().Line(),
            "Wires turned or renumbered, each load of a range stays where it sat: load 1 on segments 8 to 10 of wire 1 "
            "(before 2 to 4)");

  const auto opened = Opened({"GW 1 11 0 -5 10 0 5 10 0.001", "GW 2 11 0 5 10 0 5 0 0.001", "GE 1",
                              "LD 4 0 10 13 300 0 0", "EX 0 1 6 0 1 0", "GN 1", "FR 0 1 0 0 14.2 0"});
  EXPECT_EQ(opened->TheAntDef().LoadCount, 2);
  EXPECT_EQ(opened->MovedLoadRanges().Line(),
            "Wires turned or renumbered, each load of a range stays where it sat: load 1 (before 10 to 13) is now "
            "loads 1 to 2, on segments 10 to 11 and 21 to 22 of the model");
}

// A value typed key by key is one edit: "14.2" typed into the design frequency passes 1 MHz (3
// segments) on the way, and the loads land as if the value had come at once.
TEST(HeldPlaces, AValueTypedKeyByKeyMovesNothingOnTheWay) {
  const std::vector<std::string> deck = {"GW 1 19 -5 0 10 5 0 10 0.001",
                                         "GE 0",
                                         "EX 0 1 10 0 1 0",
                                         "LD 4 1 3 7 300 0",
                                         "LD 4 1 14 14 100 0",
                                         "FR 0 1 0 0 14.2 0"};
  const auto design = [](Document& d, double frequency, ModelChangeKinds keyed) {
    d.Change(kSegmentedAgain | keyed, [frequency](ANTDEF& m) {
      m.SetDesignFrequency(frequency);
      m.AutoSegment();
    });
  };
  const auto keyed = Opened(deck);
  for (const double frequency : {1.0, 14.0, 14.0, 14.2}) design(*keyed, frequency, ModelChange::kKeyed);
  const auto atOnce = Opened(deck);
  design(*atOnce, 14.2, 0);
  EXPECT_EQ(Places(*keyed), Places(*atOnce));
  EXPECT_EQ(keyed->TheAntDef().LoadCount, atOnce->TheAntDef().LoadCount);
  EXPECT_EQ(keyed->MovedLoadRanges().Line(), atOnce->MovedLoadRanges().Line());
  // Typed apart, the keys are two edits, and the 1 MHz one gathers the loads.
  const auto apart = Opened(deck);
  for (const double frequency : {1.0, 14.2}) design(*apart, frequency, 0);
  EXPECT_NE(Places(*apart), Places(*atOnce));
}

// A wire added or deleted between two wires of a shared tag, or a GM card deleted: every tag is
// one no other wire holds, and a card that is no wire renumbers nothing.
TEST(HeldPlaces, AddedAndDeletedElementsKeepTagsApart) {
  const auto shared = Opened({"GW 1 3 0 -2 10 0 -1 10 0.001", "GW 1 5 0 -1 10 0 1 10 0.001",
                              "GW 2 3 0 1 10 0 2 10 0.001", "GE 0", "EX 0 1 5 0 1 0", "FR 0 1 0 0 14.2 0"});
  shared->Change(ModelChange::kElements | ModelChange::kGeometry,
                 [](ANTDEF& m, ChangeLog& log) { return m.AddWire(1, log); });
  const ANTDEF& m = shared->TheAntDef();
  ASSERT_EQ(m.ElementCount, 4);
  EXPECT_EQ(m.Elements[0].I1, 1);
  EXPECT_EQ(m.Elements[2].I1, 1) << "the wires of tag 1 share it still";
  EXPECT_NE(m.Elements[1].I1, 1);
  EXPECT_NE(m.Elements[1].I1, m.Elements[3].I1);
  const RecordPlace place = PlaceOf(shared->TheRealWires(), SourceReference(m.Sources[0]));
  EXPECT_EQ(place.First().RealWire, 2) << "on the second wire of tag 1";

  const auto withGm = Opened({"GW 1 5 0 -1 10 0 1 10 0.001", "GM 1 1 0 0 0 2 0 0 1", "GW 3 5 0 -1 12 0 1 12 0.001",
                              "GE 0", "EX 0 3 3 0 1 0", "FR 0 1 0 0 14.2 0"});
  withGm->Change(ModelChange::kElements | ModelChange::kGeometry,
                 [](ANTDEF& m, ChangeLog& log) { m.DeleteWire(1, log); });
  EXPECT_EQ(withGm->TheAntDef().Elements[1].I1, 3) << "no tag freed";
  EXPECT_EQ(withGm->TheAntDef().Sources[0].I2, 3);

  // A wire added before a GX or GR card is copied by it: neither the new wire nor its copies
  // take a tag another wire or copy holds (tag 1's mirror is tag 2, the wire raised to 2 mirrors
  // to 3).
  for (const char* copies : {"GX 1 100", "GR 1 4"}) {
    SCOPED_TRACE(copies);
    const auto copied =
        Opened({"GW 1 5 0.5 0 10 5.5 0 10 0.001", copies, "GE 0", "EX 0 1 1 0 1 0", "FR 0 1 0 0 14.2 0"});
    copied->Change(ModelChange::kElements | ModelChange::kGeometry,
                   [](ANTDEF& m, ChangeLog& log) { return m.AddWire(0, log); });
    const CRealWires& wires = copied->TheRealWires();
    std::map<std::int32_t, std::set<int>> elementsOfTag;
    for (int r = 0; r < wires.UsedWireCount(); ++r)
      elementsOfTag[wires.Wires[static_cast<std::size_t>(r)].Tag].insert(
          wires.Wires[static_cast<std::size_t>(r)].Element);
    for (const auto& [tag, elements] : elementsOfTag) EXPECT_EQ(elements.size(), 1u) << "tag " << tag;
  }
}

// A record on a GM copy goes with the copy when the wire it copies is deleted, whether given by
// the copy's tag or on tag 0, and the delete asks for it.
TEST(HeldPlaces, ARecordOnACopyGoesWithTheWireCopied) {
  for (const char* load : {"LD 4 2 4 4 200 0", "LD 4 0 11 11 200 0"}) {
    SCOPED_TRACE(load);
    const auto document = Opened({"GW 1 7 -3 0 10 3 0 10 0.001", "GM 1 1 0 0 0 0 3 0 1", "GW 5 7 -3 6 10 3 6 10 0.001",
                                  "GE 0", "EX 0 5 4 0 1 0", load, "FR 0 1 0 0 14.2 0"});
    // The delete's question names it.
    EXPECT_EQ(RecordsOnlyOn(document->TheAntDef(), document->TheRealWires(), 0).loads, std::vector<int>{0});
    document->Change(ModelChange::kElements | ModelChange::kGeometry,
                     [](ANTDEF& m, ChangeLog& log) { m.DeleteWire(0, log); });
    EXPECT_EQ(document->TheAntDef().LoadCount, 0);
    EXPECT_TRUE(document->UnplacedRecords().empty());
  }
}

// A record given by the tag of a wire not calculated is held by its place there as one on tag 0
// is: it follows the wire's new segmentation from the place it was given at (not from the
// segments between), and goes with the wire when the wire is deleted.
TEST(HeldPlaces, ARecordOnAWireNotCalculatedKeepsItsPlaceThere) {
  const std::vector<std::string> wire = {"GW 1 11 -5 0 10 5 0 10 0.001", "GW 2 11 -5 2 10 5 2 10 0.001", "GE 0",
                                         "EX 0 1 6 0 1 0"};
  const auto mark = [](std::uint8_t flag) {
    return [flag](Document& d) {
      d.Change(ModelChange::kRecords | ModelChange::kRealWires, [flag](ANTDEF& m) { m.Elements[1].Flag = flag; });
    };
  };
  const auto segmentAt = [](double frequency) {
    return [frequency](Document& d) {
      d.Change(kSegmentedAgain, [frequency](ANTDEF& m) {
        m.SetDesignFrequency(frequency);
        m.AutoSegment();
      });
    };
  };
  // Segment 2 of 11 centred at 0.136 of the wire: of 37 segments the 6th; through 3 segments
  // on the way (its 1st, centred at 0.167) it would become the 7th.
  for (const char* load : {"LD 4 2 2 2 100 0", "LD 4 0 13 13 100 0"}) {
    SCOPED_TRACE(load);
    const auto document = Opened(With(wire, {load, "FR 0 1 0 0 14.2 0"}));
    mark(0)(*document);
    segmentAt(1.0)(*document);
    ASSERT_EQ(document->TheAntDef().Elements[1].I2, 3);
    segmentAt(14.2)(*document);
    mark(1)(*document);
    ASSERT_EQ(document->TheAntDef().Elements[1].I2, 37);
    EXPECT_EQ(PlaceOf(document->TheRealWires(), LoadReference(document->TheAntDef().Loads[0])).Spans,
              (std::vector<SegmentSpan>{{1, 6, 6}}));
  }

  // Two wires of tag 2, neither calculated, the load on the first: deleted, the load goes with it.
  const auto shared =
      Opened({"GW 1 11 -5 0 10 5 0 10 0.001", "GW 2 3 -5 2 10 0 2 10 0.001", "GW 2 3 0 2 10 5 2 10 0.001", "GE 0",
              "EX 0 1 6 0 1 0", "LD 4 2 2 2 100 0", "FR 0 1 0 0 14.2 0"});
  shared->Change(ModelChange::kRecords | ModelChange::kRealWires, [](ANTDEF& m) {
    m.Elements[1].Flag = 0;
    m.Elements[2].Flag = 0;
  });
  shared->Change(ModelChange::kElements | ModelChange::kGeometry,
                 [](ANTDEF& m, ChangeLog& log) { m.DeleteWire(1, log); });
  EXPECT_EQ(shared->TheAntDef().LoadCount, 0);
}

}  // namespace held_places_test
}  // namespace vorlix
