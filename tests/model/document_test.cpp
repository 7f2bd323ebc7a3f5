// Each document holds its own program state: what one document is given or computes never
// shows in another, and the number helpers read the settings of the document they are given.
// The model changes only through the document, which keeps the real wires, the results'
// revision and the modified flag in step and tells its observers once per change.
#include "model/document/document.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "model/files/pzl_text.h"
#include "model/program/calculation_model.h"
#include "model/text/length_units.h"
#include "model/text/number_input.h"
#include "model/wires/ground_placement.h"
#include "platform/core/command_scope.h"
#include "platform/core/text_lines.h"

namespace vorlix {
namespace {

constexpr const char* kDipole =
    "Dipole\r\n*\r\n14.15\r\n***Wires***\r\n1\r\n0,\t-5,\t10,\t0,\t5,\t10,\t0.001\r\n"
    "***Source***\r\n1,\t1\r\nw1c,\t0,\t1\r\n***Load***\r\n0,\t1\r\n***Segmentation***\r\n"
    "400,\t40,\t1,\t2\r\n***G/H/M/R/AzEl/X***\r\n0,\t0,\t0,\t50\r\n###Comment###\r\nfirst\r\n";

// A document holding the dipole, as opened from a file.
std::unique_ptr<Document> DipoleDocument() {
  auto document = std::make_unique<Document>();
  auto model = std::make_unique<ANTDEF>();
  std::string comment;
  EXPECT_TRUE(ParsePzlText(*model, kDipole, comment, "dipole.pzl"));
  document->Load(*model, comment, "/models/dipole.pzl");
  return document;
}

// Every notification a document sends, in order.
struct ChangeLog {
  explicit ChangeLog(Document& document)
      : subscription(document.Observe([this](const DocumentChange& change) { changes.push_back(change); })) {}
  std::vector<DocumentChange> changes;
  Document::Subscription subscription;
};

TEST(Document, TwoDocumentsDoNotSeeEachOther) {
  auto first = DipoleDocument();
  auto second = std::make_unique<Document>();
  ChangeLog first_log(*first);
  ChangeLog second_log(*second);

  first->ChangeLengthUnit(kUnitFeet);
  first->TakeRun(FinishedRun{first->Revision(), {}, {}, {}, nullptr});
  first->ChangeUserMaterial({1.724e-8, 1.0});
  first->BeginWireEdit(0);
  first->ThePattern3DData().RawPoints.resize(4);
  first->ThePattern3DData().GridReady = true;
  first->TheNearFieldData().Table = NearFieldArray{};
  first->TheNearFieldData().Shown = NearFieldShown::Table;
  first->Change(ModelChange::kRecords | ModelChange::kRunSettings, [](ANTDEF& model) {
    model.Elements[0].F3 = 11.0;
    model.DesignFrequency = 28.3;
  });

  EXPECT_EQ(first->TheAntDef().ElementCount, 1);
  EXPECT_EQ(first->TheRealWires().Count, 1);
  EXPECT_EQ(first_log.changes.size(), 4)
      << "the unit, the run, the user material and the change of records and frequency";
  EXPECT_TRUE(second_log.changes.empty()) << "one document's changes are told to its own observers only";
  EXPECT_EQ(second->TheAntDef().ElementCount, 0);
  EXPECT_EQ(second->TheRealWires().Count, 0);
  EXPECT_EQ(second->TheAntDef().WireBackup.Kind, 0);
  EXPECT_EQ(second->TheAntDef().Modified, 0);
  EXPECT_EQ(second->Revision(), 0);
  EXPECT_EQ(second->ModelComment(), "");
  EXPECT_EQ(second->ModelFileName(), "");
  EXPECT_EQ(second->ResultHistory().Count(), 0);
  EXPECT_FALSE(second->Solution());
  EXPECT_EQ(second->SuccessfulRuns(), 0);
  EXPECT_EQ(second->JobSettings().LengthUnit, kUnitMetres);
  EXPECT_EQ(second->User().UserResistivity, 0.0);
  EXPECT_FALSE(second->ThePattern3DData().GridReady);
  EXPECT_TRUE(second->ThePattern3DData().RawPoints.empty());
  EXPECT_EQ(second->TheNearFieldData().Displayed(), nullptr);
  // Freeing one document's arrays leaves the other's.
  second->ThePattern3DData().GridReady = true;
  first->FreeFieldArrays();
  EXPECT_FALSE(first->ThePattern3DData().GridReady);
  EXPECT_TRUE(second->ThePattern3DData().GridReady);

  // The number helpers read the unit of the document they are given: R is the wavelength of
  // its model.
  double value = 0.0;
  ASSERT_EQ(ParseNumberExpr(value, "R/2", first->ShownUnit()), 1);
  EXPECT_DOUBLE_EQ(value, 299.8 / 28.3 / 2);
  ASSERT_EQ(ParseNumberExpr(value, "R/2", second->ShownUnit()), 1);
  EXPECT_DOUBLE_EQ(value, 299.8 / 14.15 / 2);
  EXPECT_DOUBLE_EQ(MetresToUnits(0.3048, first->ShownUnit()), 1.0);
  EXPECT_DOUBLE_EQ(MetresToUnits(0.3048, second->ShownUnit()), 0.3048);
}

TEST(Document, ALoadedModelIsUnmodifiedWithItsRealWiresBuiltAndTheViewToldToFitIt) {
  auto document = std::make_unique<Document>();
  ChangeLog log(*document);
  auto model = std::make_unique<ANTDEF>();
  std::string comment;
  ASSERT_TRUE(ParsePzlText(*model, kDipole, comment, "dipole.pzl"));
  model->Modified = 1;
  document->Load(*model, comment, "/models/dipole.pzl");

  EXPECT_EQ(document->TheAntDef().Modified, 0);
  EXPECT_EQ(document->ModelFileName(), "/models/dipole.pzl");
  EXPECT_EQ(document->ModelComment(), comment);
  EXPECT_EQ(document->TheRealWires().Count, 1);
  EXPECT_EQ(document->WireSummary().Lines()[3], "Wires = 1");
  EXPECT_DOUBLE_EQ(document->TheAntDef().LowestZ, 10.0);
  ASSERT_EQ(log.changes.size(), 1);
  EXPECT_TRUE(log.changes[0].Has(ModelChange::kLoaded));
  EXPECT_TRUE(log.changes[0].Has(ModelChange::kElements));
  EXPECT_EQ(log.changes[0].revision, document->Revision());
}

// A model given without a design frequency is shown at 14.15 MHz, and is segmented for that
// frequency's wavelength.
TEST(Document, AModelWithoutADesignFrequencyTakesTheShownOneWithItsWavelength) {
  auto model = std::make_unique<ANTDEF>();
  std::string comment;
  ASSERT_TRUE(ParsePzlText(*model, kDipole, comment, "dipole.pzl"));
  model->DesignFrequency = 0.0;
  model->Wavelength = 0.0;
  auto document = std::make_unique<Document>();
  document->Load(*model, comment, "");

  EXPECT_DOUBLE_EQ(document->TheAntDef().DesignFrequency, 14.15);
  EXPECT_DOUBLE_EQ(document->TheAntDef().Wavelength, 299.8 / 14.15);
  EXPECT_EQ(document->WireSummary().Lines(), DipoleDocument()->WireSummary().Lines());
}

// The modified flag stands for a difference in what the file would hold: each change kind
// sets it exactly then, and the results' revision moves on only where results go stale.
TEST(Document, EachChangeSetsTheFlagExactlyWhenTheContentChangesAndMovesTheRevisionWhereResultsGoStale) {
  const struct {
    const char* name;
    ModelChangeKinds kinds;
    void (*edit)(ANTDEF&);
    int modified;
    bool stale;
  } cases[] = {
      {"a wire moved", ModelChange::kRecords, [](ANTDEF& m) { m.Elements[0].F3 = 12.0; }, 1, true},
      {"a value written as it was", ModelChange::kRecords, [](ANTDEF& m) { m.Elements[0].F3 = 10.0; }, 0, true},
      {"a check mark", ModelChange::kMarks, [](ANTDEF& m) { m.Elements[0].I4 = 1; }, 1, false},
      {"the name", ModelChange::kName, [](ANTDEF& m) { m.SetName("Other"); }, 1, false},
      {"the calculation frequency (not in the file)", ModelChange::kRunSettings,
       [](ANTDEF& m) { m.CalcFrequency = 7.0; }, 0, true},
      {"the ground", ModelChange::kRunSettings, [](ANTDEF& m) { m.Env.GroundType = GroundType::Perfect; }, 1, true},
      {"a derived value", ModelChange::kDerived, [](ANTDEF& m) { m.Elements[0].F3 = 13.0; }, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto document = DipoleDocument();
    const std::uint64_t revision = document->Revision();
    document->Change(c.kinds, c.edit);
    EXPECT_EQ(document->TheAntDef().Modified, c.modified);
    EXPECT_EQ(document->Revision() != revision, c.stale);
  }
}

// The settings beside the model change through their own operations and kinds: the unit, the
// job settings and the program's run settings are no file content and leave the results
// theirs; a new design frequency is told as a unit change, for a length in wavelengths means
// another length then.
TEST(Document, SettingsAreToldByTheirOwnKinds) {
  const struct {
    const char* name;
    bool (*change)(Document&);
    ModelChangeKinds told;  // 0: nobody is told
    int modified;
    bool stale;
    double scale;  // metres per display unit afterwards
  } cases[] = {
      {"the unit", [](Document& d) { return d.ChangeLengthUnit(kUnitWavelengths); },
       ModelChange::kJobSettings | ModelChange::kUnit, 0, false, 299.8 / 14.15},
      {"the unit it has", [](Document& d) { return d.ChangeLengthUnit(kUnitMetres); }, 0, 0, false, 1.0},
      {"a view option",
       [](Document& d) {
         JobSettingsRecord settings = d.JobSettings();
         settings.CurDir = 1;
         return d.ChangeJobSettings(settings);
       },
       ModelChange::kJobSettings, 0, false, 1.0},
      {"the design frequency",
       [](Document& d) {
         return d.ChangeLengthUnit(kUnitWavelengths) &&
                d.Change(ModelChange::kRunSettings, [](ANTDEF& m) { m.DesignFrequency = 28.3; });
       },
       ModelChange::kRunSettings | ModelChange::kUnit, 1, true, 299.8 / 28.3},
      {"the calculation frequency",
       [](Document& d) { return d.Change(ModelChange::kRunSettings, [](ANTDEF& m) { m.CalcFrequency = 28.3; }); },
       ModelChange::kRunSettings, 0, true, 1.0},
      {"the pulse limit",
       [](Document& d) {
         RunSettingsRecord settings = d.RunSettings();
         settings.MaxPulses = 4096;
         return d.ChangeRunSettings(settings) && d.RunSettings().MaxPulses == 4096;
       },
       ModelChange::kProgramRunSettings, 0, false, 1.0},
      {"the pulse limit it has", [](Document& d) { return d.ChangeRunSettings(d.RunSettings()); }, 0, 0, false, 1.0},
      {"the user material of a model of copper",
       [](Document& d) {
         return d.ChangeUserMaterial({1e-7, 1.0});
       },
       ModelChange::kUserMaterial, 0, false, 1.0},
      {"the user material of a model made of it",
       [](Document& d) {
         return d.Change(ModelChange::kRunSettings, [](ANTDEF& m) { m.Env.Material = kUserMaterial; }) &&
                d.ChangeUserMaterial({1e-7, 1.0});
       },
       ModelChange::kUserMaterial | ModelChange::kRunSettings, 1, true, 1.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto document = DipoleDocument();
    ChangeLog log(*document);
    const std::uint64_t revision = document->Revision();
    ASSERT_TRUE(c.change(*document));
    if (c.told == 0) {
      EXPECT_TRUE(log.changes.empty());
    } else {
      ASSERT_FALSE(log.changes.empty());
      EXPECT_EQ(log.changes.back().kinds, c.told);
    }
    EXPECT_EQ(document->TheAntDef().Modified, c.modified);
    EXPECT_EQ(document->Revision() != revision, c.stale);
    EXPECT_DOUBLE_EQ(document->ShownUnit().LengthScale, c.scale);
    EXPECT_DOUBLE_EQ(document->ShownUnit().RValue, 299.8 / document->TheAntDef().DesignFrequency);
  }
}

// The engines write their detail lines for every model loaded, every model whose lists
// changed and every run Start begins; nothing else turns the log on.
TEST(Document, ALoadAChangeOfTheListsAndARunTurnTheCalculationLogOn) {
  auto document = std::make_unique<Document>();
  EXPECT_EQ(document->JobSettings().CalcLog, 0);
  document = DipoleDocument();
  EXPECT_EQ(document->JobSettings().CalcLog, 1);
  JobSettingsRecord off = document->JobSettings();
  off.CalcLog = 0;
  ASSERT_TRUE(document->ChangeJobSettings(off));
  document->Change(ModelChange::kRecords, [](ANTDEF& m) { m.Elements[0].F3 = 12.0; });
  EXPECT_EQ(document->JobSettings().CalcLog, 0);
  document->Change(ModelChange::kElements, [](ANTDEF& m) { m.Elements[0].F3 = 13.0; });
  EXPECT_EQ(document->JobSettings().CalcLog, 1);

  ASSERT_TRUE(document->ChangeJobSettings(off));
  ChangeLog log(*document);
  ASSERT_TRUE(document->LogTheRun());
  EXPECT_EQ(document->JobSettings().CalcLog, 1);
  ASSERT_TRUE(document->LogTheRun());  // on already: nobody is told
  ASSERT_EQ(log.changes.size(), 1u);
  EXPECT_EQ(log.changes[0].kinds, ModelChange::kJobSettings);
}

// A run's results are current while the model is the revision the run calculated; the
// history keeps every run whatever happens to the model.
TEST(Document, ResultsBelongToTheRevisionTheirRunCalculated) {
  auto document = DipoleDocument();
  ChangeLog log(*document);
  EXPECT_FALSE(document->ResultsAreCurrent()) << "no run yet";
  EXPECT_FALSE(document->NewestRunIsCurrent());

  FinishedRun run;
  run.Revision = document->Revision();
  run.Summary.Engine = EngineKind::Nec2;
  run.Summary.GroundType = GroundType::Perfect;
  run.SegmentCurrents.Valid = 1;
  auto store = std::make_shared<CResult>();
  store->CurrentsPresent = 1;
  store->ExtraAfter = 5;
  run.Results = store;
  document->TakeRun(run);
  ASSERT_EQ(log.changes.size(), 1u);
  EXPECT_EQ(log.changes[0].kinds, ModelChange::kResults);
  EXPECT_TRUE(document->ResultsAreCurrent());
  EXPECT_EQ(document->SuccessfulRuns(), 1);
  EXPECT_EQ(document->Solution()->Run, 1);
  EXPECT_EQ(document->Solution()->Engine, EngineKind::Nec2);
  EXPECT_FALSE(document->Solution()->FreeSpace);
  EXPECT_EQ(document->TheResult().CurrentsPresent, 1);
  EXPECT_EQ(document->NecSegmentCurrents().Valid, 1);

  // Changes that leave the results to the model: the name, a check mark, the reference.
  document->Change(ModelChange::kName, [](ANTDEF& m) { m.SetName("Renamed"); });
  document->Change(ModelChange::kMarks, [](ANTDEF& m) { m.Elements[0].I4 = 1; });
  document->Change(ModelChange::kReference, [](ANTDEF& m) { m.Env.Z0R = 75.0f; });
  EXPECT_TRUE(document->ResultsAreCurrent());
  EXPECT_EQ(document->TheResult().ExtraAfter, 5);

  // A moved wire: the run is history; the window's extras after the store go.
  document->Change(ModelChange::kRecords, [](ANTDEF& m) { m.Elements[0].F3 = 12.0; });
  EXPECT_FALSE(document->ResultsAreCurrent());
  EXPECT_FALSE(document->NewestRunIsCurrent());
  EXPECT_EQ(document->ResultHistory().Count(), 1);
  EXPECT_EQ(document->TheResult().ExtraAfter, 0);

  // A run that began before a change is taken into the history, but it is not current.
  run.Summary.GroundType = GroundType::FreeSpace;
  document->TakeRun(run);
  EXPECT_EQ(document->ResultHistory().Count(), 2);
  EXPECT_FALSE(document->ResultsAreCurrent());
  run.Revision = document->Revision();
  document->TakeRun(run);
  EXPECT_TRUE(document->ResultsAreCurrent());
  EXPECT_TRUE(document->Solution()->FreeSpace);

  // The engine let its solution go: nothing computes from it, the currents are gone, and
  // only a solution that was there is told. The newest run is still the model's.
  log.changes.clear();
  document->DropSolution();
  document->DropSolution();
  EXPECT_EQ(log.changes.size(), 1u);
  EXPECT_FALSE(document->ResultsAreCurrent());
  EXPECT_TRUE(document->NewestRunIsCurrent());
  EXPECT_EQ(document->NecSegmentCurrents().Valid, 0);

  // Another model opened: a run of the old one is not current.
  run.Revision = document->Revision();
  document->TakeRun(run);
  document->Load(document->TheAntDef(), "", "/models/other.pzl");
  EXPECT_FALSE(document->ResultsAreCurrent());
  EXPECT_FALSE(document->NewestRunIsCurrent());
  EXPECT_EQ(document->ResultHistory().Count(), 4);
}

// While an engine call runs nothing changes the model: every operation is refused.
TEST(Document, ChangesAreRefusedWhileTheHookSaysSo) {
  auto document = DipoleDocument();
  ChangeLog log(*document);
  bool busy = true;
  document->RefuseChangesWhile([&busy] { return busy; });
  const std::string image = document->ContentImage();
  const std::uint64_t revision = document->Revision();
  EXPECT_FALSE(document->Change(ModelChange::kRecords, [](ANTDEF& m) { m.Elements[0].F3 = 12.0; }));
  EXPECT_FALSE(document->ChangeComment("other"));
  EXPECT_FALSE(document->ChangeUserMaterial({1e-7, 1.0}));
  EXPECT_FALSE(document->Replace(ANTDEF{}, ""));
  EXPECT_FALSE(document->Load(ANTDEF{}, "", "/models/other.vxq"));
  EXPECT_FALSE(document->ChangeLengthUnit(kUnitFeet));
  JobSettingsRecord settings = document->JobSettings();
  settings.CurDir = 1;
  EXPECT_FALSE(document->ChangeJobSettings(settings));
  EXPECT_FALSE(document->ChangeRunSettings({.MaxPulses = 8192}));
  EXPECT_EQ(document->JobSettings().LengthUnit, kUnitMetres);
  EXPECT_EQ(document->JobSettings().CurDir, 0);
  EXPECT_EQ(document->RunSettings(), RunSettingsRecord{});
  EXPECT_EQ(document->ContentImage(), image);
  EXPECT_EQ(document->Revision(), revision);
  EXPECT_EQ(document->ModelFileName(), "/models/dipole.pzl");
  EXPECT_TRUE(log.changes.empty());
  busy = false;
  EXPECT_TRUE(document->Change(ModelChange::kRecords, [](ANTDEF& m) { m.Elements[0].F3 = 12.0; }));
  EXPECT_EQ(log.changes.size(), 1u);
}

// The lowest point and NEC-2's ground contact have one rule: the document keeps them as a run
// prepares them, whatever the wires and the added height.
TEST(Document, TheGroundContactIsTheOneTheCalculationPrepares) {
  const struct {
    const char* name;
    double z1, z2, added_height;
  } cases[] = {{"a vertical from the ground", 0.0, 5.0, 0.0},
               {"a wire lying on the ground plane", 0.0, 0.0, 0.0},
               {"lifted by the added height", 0.0, 5.0, 2.0},
               {"lowered onto the ground", 3.0, 5.0, -3.0},
               {"under the ground", -1.0, 5.0, 0.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto document = DipoleDocument();
    document->Change(ModelChange::kGeometry | ModelChange::kRunSettings, [&c](ANTDEF& m) {
      m.Elements[0].F1 = m.Elements[0].F4 = 0.0;
      m.Elements[0].F3 = c.z1;
      m.Elements[0].F6 = c.z2;
      m.Elements[0].F2 = c.z1 == c.z2 ? -5.0 : 0.0;
      m.Elements[0].F5 = c.z1 == c.z2 ? 5.0 : 0.0;
      m.Env.AntHeight = c.added_height;
    });
    auto prepared = std::make_unique<ANTDEF>(document->TheAntDef());
    auto wires = std::make_unique<CRealWires>();
    ASSERT_EQ(ReadyModelForRun(*prepared, *wires, RealWiresForRun::Rebuilt), "");
    EXPECT_EQ(document->TheAntDef().LowestZ, prepared->LowestZ);
    EXPECT_EQ(document->TheAntDef().GroundedWire, prepared->GroundedWire);
  }
}

TEST(Document, ATypedValueIsMeasuredAgainstTheChosenItemSoTypingItBackClearsTheFlag) {
  auto document = DipoleDocument();
  document->TakeEditStart();
  document->Change(ModelChange::kRecords | ModelChange::kTyped, [](ANTDEF& m) { m.Elements[0].F3 = 12.0; });
  EXPECT_EQ(document->TheAntDef().Modified, 1);
  document->Change(ModelChange::kRecords | ModelChange::kTyped, [](ANTDEF& m) { m.Elements[0].F3 = 10.0; });
  EXPECT_EQ(document->TheAntDef().Modified, 0) << "typed back";

  // A change of another kind in between stays: typing back no longer clears the flag.
  document->Change(ModelChange::kRecords | ModelChange::kTyped, [](ANTDEF& m) { m.Elements[0].F3 = 12.0; });
  document->Change(ModelChange::kName, [](ANTDEF& m) { m.SetName("Other"); });
  document->Change(ModelChange::kRecords | ModelChange::kTyped, [](ANTDEF& m) { m.Elements[0].F3 = 10.0; });
  EXPECT_EQ(document->TheAntDef().Modified, 1);

  // Saved with the edit pending: its start no longer matches what was saved.
  document->Change(ModelChange::kRecords | ModelChange::kTyped, [](ANTDEF& m) { m.Elements[0].F3 = 14.0; });
  document->MarkSaved("/models/dipole.vxq", Document::PendingEdit::None);
  EXPECT_EQ(document->TheAntDef().Modified, 0);
  EXPECT_EQ(document->ModelFileName(), "/models/dipole.vxq");
  document->Change(ModelChange::kRecords | ModelChange::kTyped, [](ANTDEF& m) { m.Elements[0].F3 = 10.0; });
  EXPECT_EQ(document->TheAntDef().Modified, 1) << "differs from the file saved";
  document->Change(ModelChange::kRecords | ModelChange::kTyped, [](ANTDEF& m) { m.Elements[0].F3 = 14.0; });
  EXPECT_EQ(document->TheAntDef().Modified, 0) << "back to what was saved";
}

TEST(Document, TheRealWiresFollowTheModelAsTheChangeSays) {
  auto document = DipoleDocument();
  // A wire end taken to the ground plane: the rebuild turns the wire to start there.
  document->Change(ModelChange::kRecords | ModelChange::kGeometry, [](ANTDEF& m) { m.Elements[0].F6 = 0.0; });
  EXPECT_DOUBLE_EQ(document->TheAntDef().Elements[0].F3, 0.0) << "turned";
  EXPECT_DOUBLE_EQ(document->TheRealWires().Wires[0].Z1, 0.0);
  EXPECT_DOUBLE_EQ(document->TheAntDef().LowestZ, 0.0);
  EXPECT_EQ(document->TheAntDef().GroundedWire, 1);

  // Built quietly: the summary shown stays as it was.
  const std::vector<std::string> summary = document->WireSummary().Lines();
  document->Change(ModelChange::kRecords | ModelChange::kRealWires, [](ANTDEF& m) {
    m.Elements[0].F6 = 20.0;
    m.Elements[0].I2 = 21;
  });
  EXPECT_DOUBLE_EQ(document->TheRealWires().Wires[0].Z2, 20.0);
  EXPECT_EQ(document->TheRealWires().Wires[0].Segments, 21);
  EXPECT_EQ(document->WireSummary().Lines(), summary);
  // A typed coordinate places the model too: its end taken off the ground lifts the lowest point.
  document->Change(ModelChange::kRecords | ModelChange::kRealWires, [](ANTDEF& m) { m.Elements[0].F3 = 2.0; });
  EXPECT_DOUBLE_EQ(document->TheAntDef().LowestZ, 2.0);
  EXPECT_EQ(document->TheAntDef().GroundedWire, 0);
  // A wire marked in place as not calculated ("Conductor" unticked) decides nothing.
  document->Change(ModelChange::kRecords | ModelChange::kTyped, [](ANTDEF& m, CRealWires& wires) {
    m.Elements[0].Flag = 0;
    wires.Wires[0].Enabled = 0;
  });
  EXPECT_DOUBLE_EQ(document->TheAntDef().LowestZ, kNoCalculatedWireZ);

  // A change that names no rebuild leaves the real wires as they were built.
  document->Change(ModelChange::kRecords, [](ANTDEF& m) { m.Elements[0].F6 = 30.0; });
  EXPECT_DOUBLE_EQ(document->TheRealWires().Wires[0].Z2, 20.0);
}

TEST(Document, ObserversAreToldOncePerChangeInOrderAndAChangeTheyMakeFollowsTheRound) {
  auto document = DipoleDocument();
  std::vector<std::string> told;
  auto first = document->Observe([&](const DocumentChange& change) {
    told.push_back(change.Has(ModelChange::kName) ? "first: name" : "first: records");
    // The first observer answers a change of records with a change of the name.
    if (change.Has(ModelChange::kRecords))
      document->Change(ModelChange::kName, [](ANTDEF& m) { m.SetName("Answered"); });
  });
  auto second = document->Observe([&](const DocumentChange& change) {
    told.push_back(change.Has(ModelChange::kName) ? "second: name" : "second: records");
  });
  document->Change(ModelChange::kRecords, [](ANTDEF& m) { m.Elements[0].F3 = 12.0; });
  EXPECT_EQ(told, (std::vector<std::string>{"first: records", "second: records", "first: name", "second: name"}));

  // An edit that reports no change is told to nobody; an ended subscription is not told.
  told.clear();
  document->Change(ModelChange::kRecords, [](ANTDEF&) { return false; });
  second = {};
  document->Change(ModelChange::kName, [](ANTDEF& m) { m.SetName("Third"); });
  EXPECT_EQ(told, (std::vector<std::string>{"first: name"}));

  // A drawing observer is told after the others, whenever it subscribed: it draws what they
  // have set.
  told.clear();
  auto drawing =
      document->Observe([&](const DocumentChange&) { told.push_back("drawing"); }, Document::ObserverStage::Drawing);
  auto later = document->Observe([&](const DocumentChange&) { told.push_back("later"); });
  document->Change(ModelChange::kName, [](ANTDEF& m) { m.SetName("Fourth"); });
  EXPECT_EQ(told, (std::vector<std::string>{"first: name", "later", "drawing"}));

  // A subscription may outlive its document.
  Document::Subscription outliving = document->Observe([](const DocumentChange&) {});
  first = {};
  document.reset();
}

// A user's command is told ended once, after all its changes, nested commands (a modal
// dialog's buttons) inside it; a change outside any command, and a command that changed
// nothing, are followed by no end; asking whether the document waits for the end joins nothing.
// Start tells the end early and its later changes get their own; a document that goes during a
// command leaves nothing to tell.
TEST(Document, TheEndOfACommandIsToldOnceAfterAllItsChanges) {
  auto document = DipoleDocument();
  std::vector<std::string> told;
  auto log = document->Observe([&](const DocumentChange& change) {
    told.push_back(change.Has(ModelChange::kCommandEnded) ? "end" : document->AwaitsCommandEnd() ? "waits" : "alone");
  });
  const auto rename = [&](const char* name) {
    document->Change(ModelChange::kName, [&](ANTDEF& m) { m.SetName(name); });
  };
  rename("outside");
  {
    CommandScope command;
    rename("first");
    {
      CommandScope dialog_button;
      rename("second");
    }
    EXPECT_EQ(told, (std::vector<std::string>{"alone", "waits", "waits"}));
    command.End();
  }
  EXPECT_EQ(told, (std::vector<std::string>{"alone", "waits", "waits", "end"}));

  told.clear();
  { CommandScope nothing_changed; }
  EXPECT_TRUE(told.empty());
  {
    CommandScope asked;
    EXPECT_FALSE(document->AwaitsCommandEnd());  // the question joins nothing
  }
  EXPECT_TRUE(told.empty());
  {
    CommandScope owed;
    document->JoinCommand();  // work owed to the document waits for the end
    EXPECT_TRUE(document->AwaitsCommandEnd());
  }
  EXPECT_EQ(told, (std::vector<std::string>{"end"}));
  told.clear();
  {
    const CommandScope typed(CommandScope::Kind::kTypedKey);  // a key of its own
    rename("typed");
  }
  EXPECT_EQ(told, (std::vector<std::string>{"waits", "end"}));
  told.clear();

  {
    CommandScope start;
    rename("edit ended by Start");
    document->TellCommandEndNow();
    EXPECT_EQ(told, (std::vector<std::string>{"waits", "end"}));
    document->DropSolution();  // nothing to drop: nobody is told
    rename("run");
  }
  EXPECT_EQ(told, (std::vector<std::string>{"waits", "end", "waits", "end"}));

  {
    CommandScope closing;
    rename("last");
    document.reset();
  }
}

TEST(Document, AnObserverThatFailsIsReportedAndEveryLaterChangeIsToldAllTheSame) {
  auto document = DipoleDocument();
  std::vector<std::string> told;
  bool fail = true;
  auto failing = document->Observe([&](const DocumentChange&) {
    told.push_back("failing");
    if (std::exchange(fail, false)) throw std::runtime_error("lists out of step");
  });
  auto second = document->Observe([&](const DocumentChange&) { told.push_back("second"); });

  // Without a report the failure reaches the one who changed the model, after the round.
  EXPECT_THROW(document->Change(ModelChange::kName, [](ANTDEF& m) { m.SetName("One"); }), std::runtime_error);
  EXPECT_EQ(told, (std::vector<std::string>{"failing", "second"}));
  told.clear();
  document->Change(ModelChange::kName, [](ANTDEF& m) { m.SetName("Two"); });
  EXPECT_EQ(told, (std::vector<std::string>{"failing", "second"})) << "the next change is told";

  // With a report the failure is told there, and a change made during the failing round
  // still follows it.
  std::vector<std::string> reports;
  document->ReportObserverFailures([&](const std::string& text) { reports.push_back(text); });
  told.clear();
  fail = true;
  auto answering = document->Observe([&](const DocumentChange& change) {
    if (change.Has(ModelChange::kRecords)) document->Change(ModelChange::kName, [](ANTDEF& m) { m.SetName("Three"); });
  });
  document->Change(ModelChange::kRecords, [](ANTDEF& m) { m.Elements[0].F3 = 12.5; });
  EXPECT_EQ(told, (std::vector<std::string>{"failing", "second", "failing", "second"}));
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find("lists out of step"), std::string::npos) << reports[0];
  EXPECT_EQ(document->TheAntDef().NameText(), "Three");
  told.clear();
  document->Change(ModelChange::kName, [](ANTDEF& m) { m.SetName("Four"); });
  EXPECT_EQ(told, (std::vector<std::string>{"failing", "second"}));
}

}  // namespace
}  // namespace vorlix
