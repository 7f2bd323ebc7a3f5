#include "model/files/nec_deck.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "model/files/nec_deck_import.h"
#include "platform/core/text_lines.h"
#include "vxq_model_compare.h"

namespace vorlix {
namespace {

using model_test::ModelFingerprint;

const std::string kDataDir = VORLIX_TEST_DATA;

// Reads the lines as a deck and builds a model from it.
ModelFileResult ImportDeck(ANTDEF& model, std::string& comment, const std::vector<std::string>& lines) {
  NecDeck deck;
  ModelFileResult read = ParseNecDeck(TextLines(lines), deck, "deck.nec");
  if (!read) return read;
  return BuildFromNecCards(model, deck, comment, "deck.nec");
}

TEST(NecDeckFields, MixedSeparatorsGiveTheSameFields) {
  EXPECT_EQ(NormalizeNecFields("GW 1 10 0 0 0 0 0 5 0.001"), "1,10,0,0,0,0,0,5,0.001,");
  EXPECT_EQ(NormalizeNecFields("GW1,9,0,0,0,0,0,5,.001"), "1,9,0,0,0,0,0,5,.001,");
  EXPECT_EQ(NormalizeNecFields("GW\t1 ,\t 9;x0"), "1,9,0,");
  EXPECT_EQ(NormalizeNecFields("GE"), "");

  std::string fields = "1.5,.25,-3E2,";
  EXPECT_DOUBLE_EQ(*TakeNecField(fields), 1.5);
  EXPECT_DOUBLE_EQ(*TakeNecField(fields), 0.25);
  EXPECT_DOUBLE_EQ(*TakeNecField(fields), -300.0);
  EXPECT_DOUBLE_EQ(*TakeNecField(fields), 0.0);  // missing fields read as 0
  std::string bad = "1.2.3,4,";
  EXPECT_FALSE(TakeNecField(bad).has_value());
}

TEST(NecDeckFields, CardIndexIsThePositionOfTheMnemonic) {
  EXPECT_EQ(NecCardIndex("CM hello"), CardKind::CM);
  EXPECT_EQ(NecCardIndex("GW1,9"), CardKind::GW);
  EXPECT_EQ(NecCardIndex("XQ"), CardKind::XQ);
  EXPECT_EQ(NecCardIndex("gw 1 9"), CardKind::GW);  // whatever the case
  EXPECT_EQ(NecCardIndex("Ex 0 1 1"), CardKind::EX);
  EXPECT_EQ(NecCardIndex(" \tGW 1 9"), CardKind::GW);
  EXPECT_EQ(NecCardIndex("XX 2 21"), -1);
  EXPECT_EQ(NecCardIndex("G"), -1);
  EXPECT_EQ(NecCardIndex(""), -1);
}

TEST(NecDeckRead, MixedDeckBecomesTheExpectedModel) {
  NecDeck deck;
  ASSERT_TRUE(ReadNecFile(kDataDir + "/nec_mixed_deck.nec", deck));
  ANTDEF model;
  std::string comment = "kept\r\n";
  const ModelFileResult built = BuildFromNecCards(model, deck, comment, "nec_mixed_deck.nec");
  ASSERT_TRUE(built) << built.detail;
  EXPECT_EQ(built.notes, (std::vector<std::string>{
                             "line 4: the GW card's 10 segments are taken as 11 (a wire's segment count is odd)",
                             "line 8: the GA card's 8 segments are taken as 9 (a wire's segment count is odd)",
                             "line 9: the GH card's 20 segments are taken as 21 (a wire's segment count is odd)",
                             "line 13: the GD card's boundary at 0 m is not taken: medium 1 reaches everywhere, and "
                             "medium 2 nowhere",
                             "line 20: the RP card is skipped; the program sets what it asks for itself"}));

  EXPECT_EQ(comment, "kept\r\n Two-element test deck\r\n written for the reader tests\r\n");
  EXPECT_EQ(model.Origin, 10);
  // The lower-case gw card and the indented GA card are read like the others (a lower-case
  // exponent is a number character).
  ASSERT_EQ(model.ElementCount, 6);

  const ANTCARD& gw1 = model.Elements[0];
  EXPECT_EQ(std::string(gw1.Mnemonic, 2), "GW");
  EXPECT_EQ(gw1.Kind, CardKind::GW);
  EXPECT_EQ(gw1.I1, 1);
  EXPECT_EQ(gw1.I2, 11);  // made odd
  EXPECT_EQ(gw1.I6, 10);
  EXPECT_EQ(gw1.Flag, 1);
  EXPECT_DOUBLE_EQ(gw1.F6, 10.0);   // scaled by the GS card,
  EXPECT_DOUBLE_EQ(gw1.F7, 0.002);  // the radius with it

  const ANTCARD& gw2 = model.Elements[1];  // commas and ".001"
  EXPECT_EQ(gw2.I2, 9);
  EXPECT_EQ(gw2.I6, 8);
  EXPECT_DOUBLE_EQ(gw2.F1, 2.0);
  EXPECT_DOUBLE_EQ(gw2.F4, 2.0);
  EXPECT_DOUBLE_EQ(gw2.F7, 0.002);

  const ANTCARD& gw3 = model.Elements[2];  // tabs and "1E-3"
  EXPECT_EQ(gw3.I1, 3);
  EXPECT_EQ(gw3.I2, 7);
  EXPECT_DOUBLE_EQ(gw3.F1, 5.0);
  EXPECT_DOUBLE_EQ(gw3.F6, 10.0);
  EXPECT_DOUBLE_EQ(gw3.F7, 0.002);

  const ANTCARD& gw4 = model.Elements[3];
  EXPECT_EQ(std::string(gw4.Mnemonic, 2), "GW");
  EXPECT_EQ(gw4.I1, 4);
  EXPECT_DOUBLE_EQ(gw4.F6, 2.0);

  const ANTCARD& ga = model.Elements[4];
  EXPECT_EQ(ga.Kind, CardKind::GA);
  EXPECT_EQ(ga.I2, 9);
  EXPECT_EQ(ga.Flag, 1);
  EXPECT_DOUBLE_EQ(ga.F1, 4.0);   // arc radius scaled
  EXPECT_DOUBLE_EQ(ga.F3, 90.0);  // angles not
  EXPECT_DOUBLE_EQ(ga.F4, 0.004);

  const ANTCARD& gh = model.Elements[5];
  EXPECT_EQ(gh.Kind, CardKind::GH);
  EXPECT_EQ(gh.I2, 21);
  EXPECT_EQ(gh.Flag, 0);
  EXPECT_DOUBLE_EQ(gh.F2, 8.0);
  EXPECT_DOUBLE_EQ(gh.F6, 0.4);
  EXPECT_DOUBLE_EQ(gh.F7, 0.002);

  const std::vector<std::int32_t> tags(model.ElementTags.begin(), model.ElementTags.begin() + 6);
  EXPECT_EQ(tags, (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6}));

  EXPECT_EQ(model.Env.GroundType, GroundType::RealSN);
  EXPECT_EQ(model.Env.MediaMax, 2);
  EXPECT_DOUBLE_EQ(model.Env.Media[0].Dieleciric, 13.0);
  EXPECT_DOUBLE_EQ(model.Env.Media[0].Conductivity, 0.005);
  EXPECT_DOUBLE_EQ(model.Env.Media[1].Dieleciric, 10.0);  // the GD card's own medium
  EXPECT_DOUBLE_EQ(model.Env.Media[1].Conductivity, 0.01);
  EXPECT_EQ(model.Env.KernelFlag, kExtendedKernel);

  ASSERT_EQ(model.SourceCount, 1);
  const ANTCARD& ex = model.Sources[0];
  EXPECT_EQ(ex.Kind, CardKind::EX);
  EXPECT_EQ(ex.Flag, 1);
  EXPECT_EQ(ex.I2, 1);
  EXPECT_EQ(ex.I3, 6);
  EXPECT_DOUBLE_EQ(ex.F1, 1.0);
  EXPECT_DOUBLE_EQ(ex.F2, 0.5);

  ASSERT_EQ(model.LoadCount, 1);
  EXPECT_EQ(model.Loads[0].I1, LoadType::ResistanceReactance);
  EXPECT_EQ(model.Loads[0].I3, 5);
  EXPECT_EQ(model.Loads[0].I4, 5);
  EXPECT_DOUBLE_EQ(model.Loads[0].F2, 25.0);

  ASSERT_EQ(model.LineCount, 2);
  EXPECT_EQ(model.Lines[0].Kind, CardKind::TL);
  EXPECT_DOUBLE_EQ(model.Lines[0].F1, 50.0);
  EXPECT_DOUBLE_EQ(model.Lines[0].F2, 0.5);
  EXPECT_EQ(model.Lines[1].Kind, CardKind::NT);
  EXPECT_EQ(model.Lines[1].I3, 3);
  EXPECT_DOUBLE_EQ(model.Lines[1].F6, 0.6);  // the sixth real value of NT

  EXPECT_DOUBLE_EQ(model.DesignFrequency, 7.1);
  EXPECT_DOUBLE_EQ(model.CalcFrequency, 7.1);
  EXPECT_DOUBLE_EQ(model.Wavelength, 299.8 / 7.1);
}

TEST(NecDeckImport, GroundCardMapsByWhatItMeans) {
  struct Case {
    const char* card;
    std::int32_t groundType;
    double permittivity;
  };
  const Case cases[] = {
      {"GN -1", GroundType::FreeSpace, 0.0},
      {"GN 1", GroundType::Perfect, 0.0},
      {"GN 0 0 0 0 13 0.005", GroundType::RealFast, 13.0},
      {"GN 2 0 0 0 13 0.005", GroundType::RealSN, 13.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.card);
    ANTDEF model;
    std::string comment;
    ASSERT_TRUE(ImportDeck(model, comment, {"GW 1 9 0 0 0 0 0 5 0.001", c.card}));
    EXPECT_EQ(model.Env.GroundType, c.groundType);
    EXPECT_DOUBLE_EQ(model.Env.Media[0].Dieleciric, c.permittivity);
    EXPECT_EQ(model.Env.MediaMax, 1);
  }
}

TEST(NecDeckImport, FrequencyScaleAndTrailingShift) {
  ANTDEF model;
  std::string comment;
  const ModelFileResult noFrequency = ImportDeck(model, comment, {"GW 1 9 0 0 0 0 0 5 0.001", "GS 0 0 0"});
  ASSERT_TRUE(noFrequency);
  EXPECT_DOUBLE_EQ(model.DesignFrequency, 300.0);  // no FR card, and a line says so
  EXPECT_DOUBLE_EQ(model.CalcFrequency, 300.0);
  EXPECT_EQ(noFrequency.notes, (std::vector<std::string>{"the deck has no FR card: the model takes 300 MHz"}));
  EXPECT_DOUBLE_EQ(model.Elements[0].F6, 5.0);  // GS 0 scales by 1

  ASSERT_TRUE(ImportDeck(model, comment, {"GW 1 9 0 0 0 0 0 10 0.001", "GS 0 0 0.3048"}));
  EXPECT_DOUBLE_EQ(model.Elements[0].F6, 3.048);
  EXPECT_DOUBLE_EQ(model.Elements[0].F7, 0.0003048);

  // Every dimension a card holds, and none of its angles or ratios; an area by the square.
  ASSERT_TRUE(ImportDeck(model, comment,
                         {"GW 1 9 0 0 0 0 0 10 0", "GC 0 0 1.1 0.001 0.002", "GA 2 9 4 10 80 0.001",
                          "SP 0 0 1 2 3 45 30 0.5", "GS 0 0 2"}));
  const ANTCARD& taper = model.Elements[1];
  EXPECT_DOUBLE_EQ(taper.F1, 1.1);
  EXPECT_DOUBLE_EQ(taper.F2, 0.002);
  EXPECT_DOUBLE_EQ(taper.F3, 0.004);
  const ANTCARD& arc = model.Elements[2];
  EXPECT_DOUBLE_EQ(arc.F1, 8.0);
  EXPECT_DOUBLE_EQ(arc.F2, 10.0);
  EXPECT_DOUBLE_EQ(arc.F3, 80.0);
  EXPECT_DOUBLE_EQ(arc.F4, 0.002);
  const ANTCARD& patch = model.Elements[3];
  EXPECT_DOUBLE_EQ(patch.F3, 6.0);
  EXPECT_DOUBLE_EQ(patch.F4, 45.0);
  EXPECT_DOUBLE_EQ(patch.F5, 30.0);
  EXPECT_DOUBLE_EQ(patch.F6, 2.0);

  // A last GM that only shifts everything along Z becomes added height.
  ASSERT_TRUE(ImportDeck(model, comment, {"GW 1 9 0 0 0 0 0 5 0.001", "GM 0 0 0 0 0 0 0 10"}));
  EXPECT_EQ(model.ElementCount, 1);
  EXPECT_DOUBLE_EQ(model.Env.AntHeight, 10.0);
  EXPECT_EQ(model.ImportedGmCount, 0);

  // One that also makes copies, or moves only some tags, stays a GM card.
  for (const char* gm : {"GM 0 1 0 0 0 0 0 10", "GM 0 0 0 0 0 0 0 10 2"}) {
    SCOPED_TRACE(gm);
    ASSERT_TRUE(ImportDeck(model, comment, {"GW 1 9 0 0 0 0 0 5 0.001", "GW 2 9 1 0 0 1 0 5 0.001", gm}));
    EXPECT_EQ(model.ElementCount, 3);
    EXPECT_EQ(model.Elements[2].Kind, CardKind::GM);
    EXPECT_DOUBLE_EQ(model.Env.AntHeight, 0.0);
  }
}

TEST(NecDeckImport, MalformedDecksLeaveModelAndCommentAlone) {
  std::vector<std::string> tooManySources = {"GW 1 9 0 0 0 0 0 5 0.001"};
  for (int i = 0; i < kSourceCapacity + 1; ++i) tooManySources.push_back("EX 0 1 5 0 1 0");
  std::vector<std::string> tooManyMedia = {"GW 1 9 0 0 0 0 0 5 0.001"};
  for (int i = 0; i < kGroundMediaCapacity; ++i) tooManyMedia.push_back("GD 0 0 0 0 13 0.005");
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    int line;
  };
  const std::vector<Case> cases = {
      {"bad number", {"GW 1 9 0 0 0 0 0 5.0.1 0.001"}, 1},
      {"integer out of range", {"GW 1 9e12 0 0 0 0 0 5 0.001"}, 1},
      {"zero frequency", {"GW 1 9 0 0 0 0 0 5 0.001", "FR 0 1 0 0 0"}, 2},
      {"missing frequency", {"GW 1 9 0 0 0 0 0 5 0.001", "FR 0 1 0 0"}, 2},
      {"unreadable frequency", {"GW 1 9 0 0 0 0 0 5 0.001", "FR 0 1 0 0 7..1"}, 2},
      {"source on a missing wire", {"GW 1 9 0 0 0 0 0 5 0.001", "EX 0 2 5 0 1 0"}, 2},
      {"load type unknown", {"GW 1 9 0 0 0 0 0 5 0.001", "LD 7 1 5 5 1 0"}, 2},
      {"patch shape 2147483647", {"GW 1 9 0 0 0 0 0 5 0.001", "SP 0 2147483647 0 0 1 90 0 0.5"}, 2},
      {"patch shape -1", {"GW 1 9 0 0 0 0 0 5 0.001", "SP 0 -1 0 0 1 90 0 0.5"}, 2},
      {"more than 64 sources", tooManySources, kSourceCapacity + 2},
      {"more than 15 ground media", tooManyMedia, kGroundMediaCapacity + 1},
      {"a card the program does not know", {"GW 1 9 0 0 0 0 0 5 0.001", "XX 2 21 2 -5.14 10 2 5.14 10 0.001"}, 2},
      // Real grounds outside what a ground can be (the model's run record would hold inf).
      {"permittivity 1e300", {"GW 1 9 0 0 0 0 0 5 0.001", "GN 2 0 0 0 1e300 0.005"}, 2},
      {"permittivity below 1", {"GW 1 9 0 0 0 0 0 5 0.001", "GN 0 0 0 0 0.5 0.005"}, 2},
      {"negative conductivity", {"GW 1 9 0 0 0 0 0 5 0.001", "GN 2 0 0 0 13 -0.005"}, 2},
      {"conductivity 1e5 S/m", {"GW 1 9 0 0 0 0 0 5 0.001", "GN 0 0 0 0 13 1e5"}, 2},
      // Segment counts and numbers beyond what one wire can hold, as the ".vxq" reader refuses them.
      {"wire of 2147483647 segments", {"GW 1 2147483647 0 0 5 0 0 0 0.001"}, 1},
      {"arc of -2147483648 segments", {"GA 1 -2147483648 1 0 90 0.001"}, 1},
      {"source segment 1000000001", {"GW 1 9 0 0 0 0 0 5 0.001", "EX 0 1 1000000001 0 1 0"}, 2},
      {"load up to segment 2147483647", {"GW 1 9 0 0 0 0 0 5 0.001", "LD 0 1 1 2147483647 1 0"}, 2},
      {"line end at segment -2147483647",
       {"GW 1 9 0 0 0 0 0 5 0.001", "GW 2 9 1 0 0 1 0 5 0.001", "TL 1 5 2 -2147483647 50 1"},
       3},
  };
  ANTDEF model;
  std::string comment = "before\r\n";
  ASSERT_TRUE(ImportDeck(model, comment, {"CM before", "GW 7 9 0 0 0 0 0 3 0.002", "FR 0 1 0 0 14.2"}));
  const std::string before = ModelFingerprint(model);
  const std::string commentBefore = comment;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> lines = c.lines;
    lines.insert(lines.begin(), "CM not taken");
    const ModelFileResult result = ImportDeck(model, comment, lines);
    EXPECT_FALSE(result);
    EXPECT_EQ(result.message, "Invalid format of file deck.nec.");
    EXPECT_EQ(result.position, c.line + 1);
    EXPECT_EQ(ModelFingerprint(model), before);
    EXPECT_EQ(comment, commentBefore);
  }
  ANTDEF scratch;
  std::string note;
  const ModelFileResult overflow = ImportDeck(scratch, note, {"GW 1 2147483647 0 0 5 0 0 0 0.001"});
  EXPECT_EQ(overflow.detail, "line 1: the GW card asks for 2147483647 segments; a wire has 0 to 1000000000");
  EXPECT_EQ(ImportDeck(scratch, note, {"GW 1 9 0 0 0 0 0 5 0.001", "SP 0 4 0 0 1 90 0 0.5"}).detail,
            "line 2: SP patch shape 4 outside 0..3");
}

// The model keeps odd segment counts: an even count of a wire, arc or helix is raised by one,
// and the import says so, so that a run's segment count agrees with what the user was told.
TEST(NecDeckImport, AnEvenSegmentCountTakenAsTheOddOneIsNamed) {
  ANTDEF model;
  std::string comment;
  const ModelFileResult read = ImportDeck(
      model, comment, {"GA 1 36 5 0 90 0.001", "GW 2 21 0 0 6 0 0 8 0.001", "GH 3 8 1 4 0.5 0.5 0.5 0.5 0.001"});
  ASSERT_TRUE(read) << read.detail;
  EXPECT_EQ(read.notes, (std::vector<std::string>{
                            "line 1: the GA card's 36 segments are taken as 37 (a wire's segment count is odd)",
                            "line 3: the GH card's 8 segments are taken as 9 (a wire's segment count is odd)",
                            "the deck has no FR card: the model takes 300 MHz"}));
  EXPECT_EQ(model.Elements[0].I2, 37);
  EXPECT_EQ(model.Elements[1].I2, 21);
  EXPECT_EQ(model.Elements[2].I2, 9);
}

// Card names are read whatever their case and however far they are indented; a line that
// is no card is refused with its line, a deck without a wire is refused, and what the model
// passes over (cards it has no place for, the rest of a frequency sweep, the lines after EN)
// is named in the notes or, after EN, not read at all.
TEST(NecDeckImport, CardsAreReadWhateverTheirCaseAndNothingIsDroppedWithoutAWord) {
  const std::vector<std::string> upper = {"CM dipole",
                                          "CE",
                                          "GW 1 21 0 -5.14 10 0 5.14 10 0.001",
                                          "GW 2 21 2 -5.14 10 2 5.14 10 0.001",
                                          "GE 0",
                                          "EX 0 1 11 0 1 0",
                                          "FR 0 6 0 0 13.9 0.1",
                                          "RP 0 91 1 1000 0 0 1 0",
                                          "XQ",
                                          "EN",
                                          "ZZ not read"};
  std::vector<std::string> lower;
  for (const std::string& line : upper) {
    std::string text = line;
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    lower.push_back("  " + text);
  }
  ANTDEF upperModel, lowerModel;
  std::string upperComment, lowerComment;
  const ModelFileResult read = ImportDeck(upperModel, upperComment, upper);
  ASSERT_TRUE(read) << read.detail;
  ASSERT_TRUE(ImportDeck(lowerModel, lowerComment, lower));
  EXPECT_EQ(upperModel.ElementCount, 2);
  EXPECT_EQ(std::string(lowerModel.Elements[1].Mnemonic, 2), "GW");
  EXPECT_EQ(ModelFingerprint(lowerModel), ModelFingerprint(upperModel));
  EXPECT_EQ(read.notes, (std::vector<std::string>{
                            "line 7: the deck asks for 6 frequencies from 13.9 MHz; the model takes the first",
                            "line 8: the RP card is skipped; the program sets what it asks for itself",
                            "line 9: the XQ card is skipped; the program sets what it asks for itself"}));
  EXPECT_DOUBLE_EQ(upperModel.CalcFrequency, 13.9);

  // A perfect ground does not use the constants of the card.
  ASSERT_TRUE(ImportDeck(upperModel, upperComment, {"GW 1 9 0 0 0 0 0 5 0.001", "GN 1 0 0 0 1e300 -1"}));
  EXPECT_EQ(upperModel.Env.GroundType, GroundType::Perfect);

  const std::string before = ModelFingerprint(upperModel);
  ANTDEF& model = upperModel;
  const struct {
    const char* what;
    std::vector<std::string> lines;
    const char* detail;
  } refused[] = {
      {"an unknown card",
       {"GW 1 9 0 0 0 0 0 5 0.001", "SY len=5"},
       "line 2: \"SY len=5\" is no card the program knows"},
      {"a line of text",
       {"   this is no deck at all, only some text"},
       "line 1: \"this is no d...\" is no card the program knows"},
      {"no wire", {"CM only a comment", "CE", "FR 0 1 0 0 7 0", "EN"}, "the deck has no wire (no GW, GA or GH card)"},
      {"its wire after EN",
       {"FR 0 1 0 0 7 0", "EN", "GW 1 9 0 0 0 0 0 5 0.001"},
       "the deck has no wire (no GW, GA or GH card)"},
      {"a huge permittivity",
       {"GW 1 9 0 0 0 0 0 5 0.001", "GN 2 0 0 0 1e300 0.005"},
       "line 2: GN card with a relative permittivity of 1e+300, outside 1..1000"},
      {"a huge conductivity",
       {"GW 1 9 0 0 0 0 0 5 0.001", "GN 0 0 0 0 13 1e5"},
       "line 2: GN card with a conductivity of 100000 S/m, outside 0..10000"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.what);
    std::string comment = "kept";
    const ModelFileResult result = ImportDeck(model, comment, c.lines);
    EXPECT_FALSE(result);
    EXPECT_EQ(result.detail, c.detail);
    EXPECT_EQ(ModelFingerprint(model), before);
    EXPECT_EQ(comment, "kept");
  }
}

// A deck's model does not depend on the model open before: only its own GN card sets a
// ground, and whatever else of the environment no card sets is that of a new model.
TEST(NecDeckImport, TheModelOpenBeforeLeavesNoTrace) {
  ANTDEF perfect;
  perfect.Env.GroundType = GroundType::Perfect;
  ANTDEF real;
  real.Env.GroundType = GroundType::RealSN;
  real.Env.MediaMax = 3;
  real.Env.MediaType = 1;
  real.Env.RadialCount = 16;
  real.Env.RadialRadius = 0.002;
  for (GroundMedium& medium : real.Env.Media) medium = GroundMedium{5.0, 0.1, 20.0, -1.0};
  real.Env.Material = 3;
  real.Env.Z0R = 75.0f;
  real.Modified = 1;
  real.CalcFrequency = 7.0;
  real.LoadTables[0].Head[0] = 9;
  ANTDEF fresh;

  const std::vector<std::vector<std::string>> decks = {
      {"GW 1 11 0 0 -5 0 0 5 0.001", "GE 0", "EX 0 1 6 0 1 0", "LD 0 1 3 3 10", "FR 0 1 0 0 14.15"},
      {"GW 1 11 0 0 1 0 0 11 0.001", "GE 1", "GN 2 0 0 0 13 0.005", "GD 0 0 0 0 10 0.01", "EX 0 1 6 0 1 0"},
  };
  for (const std::vector<std::string>& deck : decks) {
    SCOPED_TRACE(deck[2]);
    std::string expected;
    for (const ANTDEF* before : {&fresh, &perfect, &real}) {
      ANTDEF model = *before;
      std::string comment;
      ASSERT_TRUE(ImportDeck(model, comment, deck));
      if (expected.empty()) expected = ModelFingerprint(model);
      EXPECT_EQ(ModelFingerprint(model), expected);
    }
  }
  ANTDEF model = perfect;
  std::string comment;
  ASSERT_TRUE(ImportDeck(model, comment, decks[0]));
  EXPECT_EQ(model.Env.GroundType, GroundType::FreeSpace);  // no GN card
}

// Every card that points at a segment (EX, LD, TL, NT) needs that segment on its tag, or
// in the whole structure for tag 0. Tag 1 below has 11 segments, tag 2 has 9 + 5 on two
// wires, the structure 25.
TEST(NecDeckImport, ACardOnASegmentThatIsNotThereIsRefusedWithItsLine) {
  const std::vector<std::string> wires = {"GW 1 11 0 0 -5 0 0 5 0.001", "GW 2 9 1 0 -5 1 0 5 0.001",
                                          "GW 2 5 1 0 5 1 0 7 0.001"};
  struct Case {
    const char* card;
    const char* detail;  // empty: the deck is taken
  };
  const Case cases[] = {
      {"EX 0 1 99 0 1 0", "line 4: no segment 99 on the tag 1, which has 11 segments"},
      {"EX 0 1 0 0 1 0", "line 4: no segment 0 on the tag 1, which has 11 segments"},
      {"EX 5 1 12 0 1 0", "line 4: no segment 12 on the tag 1, which has 11 segments"},
      {"EX 0 0 26 0 1 0", "line 4: no segment 26 in the structure, which has 25 segments"},
      {"LD 0 1 5 12 10", "line 4: no segment 12 on the tag 1, which has 11 segments"},
      {"LD 4 1 12 0 50", "line 4: no segment 12 on the tag 1, which has 11 segments"},  // last blank: one segment
      {"LD 0 1 -1 3 10", "line 4: no segment -1 on the tag 1, which has 11 segments"},
      {"LD 0 0 0 26 10", "line 4: no segment 26 in the structure, which has 25 segments"},
      // A range written backwards: which segments it meant the card does not tell.
      {"LD 4 1 8 3 100 0",
       "line 4: the LD card's range runs backwards, from segment 8 to 3: write its first segment first"},
      {"LD 0 1 3 -4 10",
       "line 4: the LD card's range runs backwards, from segment 3 to -4: write its first segment first"},
      {"TL 1 6 2 15 50 0", "line 4: no segment 15 on the tag 2, which has 14 segments"},
      {"NT 1 12 2 5 0 0 0 0 0 0", "line 4: no segment 12 on the tag 1, which has 11 segments"},
      {"NT 0 0 2 5 0 0 0 0 0 0", "line 4: no segment 0 in the structure, which has 25 segments"},
      {"EX 0 1 11 0 1 0", ""},
      {"EX 0 2 14 0 1 0", ""},  // segments of a tag count on through its wires
      {"EX 0 0 25 0 1 0", ""},
      {"EX 1 3 2 0 0 0", ""},    // a plane wave points at no segment
      {"LD 0 1 0 0 10", ""},     // segment 0: every segment of the tag
      {"LD 5 0 0 0 5.8e7", ""},  // tag and segment 0: the whole structure
      {"LD 0 0 0 25 10", ""},    // tag 0: segments 1..25
      {"LD 4 1 8 0 100 0", ""},  // a last segment left blank: the first alone
      {"TL 1 11 0 25 50 0", ""},
  };
  ANTDEF model;
  std::string comment;
  ASSERT_TRUE(ImportDeck(model, comment, {"GW 7 9 0 0 0 0 0 3 0.002", "FR 0 1 0 0 14.2"}));
  const std::string before = ModelFingerprint(model);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.card);
    std::vector<std::string> lines = wires;
    lines.push_back(c.card);
    ANTDEF taken = model;
    const ModelFileResult result = ImportDeck(taken, comment, lines);
    if (*c.detail == '\0') {
      EXPECT_TRUE(result) << result.detail;
      continue;
    }
    EXPECT_FALSE(result);
    EXPECT_EQ(result.message, "Invalid format of file deck.nec.");
    EXPECT_EQ(result.detail, c.detail);
    EXPECT_EQ(result.position, 4);
    EXPECT_EQ(ModelFingerprint(taken), before);
  }
  // The copies of GM, GR and GX cards count with the wires they copy (they were once left
  // unchecked, and a card on a copy that is not there reached the engines).
  const struct {
    std::vector<std::string> lines;
    const char* detail;  // empty: the deck is taken
  } copies[] = {
      {{"GM 1 1 0 0 0 1 0 0", "EX 0 2 6 0 1 0"}, ""},
      {{"GM 1 1 0 0 0 1 0 0", "EX 0 3 6 0 1 0"}, "line 3: no wire has the tag 3"},
      {{"GR 1 4", "EX 0 0 44 0 1 0"}, ""},
      {{"GR 1 4", "LD 0 4 11 12 10"}, "line 3: no segment 12 on the tag 4, which has 11 segments"},
      {{"GX 100 110", "TL 1 6 301 6 50 0"}, ""},
      {{"GX 100 110", "TL 1 6 302 6 50 0"}, "line 3: no wire has the tag 302"},
      {{"GW 2 11 1 0 -5 1 0 5 0.001", "GM 0 0 0 0 90 0 0 0 2"}, ""},
      {{"GM 0 0 0 0 90 0 0 0 2", "GW 2 11 1 0 -5 1 0 5 0.001"},
       "line 2: the GM card moves from the tag 2, which no wire before it has"},
  };
  for (const auto& c : copies) {
    SCOPED_TRACE(c.lines.back());
    std::vector<std::string> lines = {"GW 1 11 0 0 -5 0 0 5 0.001"};
    lines.insert(lines.end(), c.lines.begin(), c.lines.end());
    std::string note;
    ANTDEF taken;
    const ModelFileResult result = ImportDeck(taken, note, lines);
    EXPECT_EQ(result.ok, *c.detail == '\0') << result.detail;
    EXPECT_EQ(result.detail, c.detail);
  }
}

// What no model can hold, and what no structure can be made of, is refused naming the fault
// and its line: never taken (a conductivity of 1e308 S/m once reached the engines, a negative
// GS factor made every radius a taper-set number, a huge one (or a huge coordinate) every end
// infinite) nor reported as something else (a coordinate "nan" as a value missing, a negative
// radius as a wire without radius, a helix without turn spacing as a model without conductor).
TEST(NecDeckImport, ValuesNoModelCanHoldAreRefusedNamingTheFault) {
  const std::string wire = "GW 1 9 0 0 0 0 0 5 0.001";
  const struct {
    std::vector<std::string> lines;
    const char* detail;
  } cases[] = {
      {{"GW 1 9 0 0 nan 0 0 5 0.001"}, "line 1: \"nan\" in the GW card is not a number"},
      {{wire, "EX 0 1 5 0 -INF 0"}, "line 2: \"-INF\" in the EX card is not a number"},
      {{"GW 1 9 0 0 0 0 0 5 -0.001"}, "line 1: the GW card has a wire radius of -0.001 m; a wire's radius is above 0"},
      {{"GA 1 9 2 0 90 0"}, "line 1: the GA card has a wire radius of 0 m; a wire's radius is above 0"},
      {{"GH 1 9 0 4 0.1 0.1 0.1 0.1 0.001"},
       "line 1: the GH card has a turn spacing of 0 m and a length of 4 m; a helix needs both"},
      {{"GA 1 9 2 0 400 0.001"}, "line 1: the GA card's arc runs from 0 to 400 degrees, more than a full turn"},
      {{wire, "LD 5 1 0 0 -5"}, "line 2: LD card with a wire conductivity of -5 S/m, outside 0.0001..1e+12 S/m"},
      {{wire, "LD 5 1 0 0 1e308"}, "line 2: LD card with a wire conductivity of 1e+308 S/m, outside 0.0001..1e+12 S/m"},
      {{wire, "LD 5 1 0 0 1e-300"},
       "line 2: LD card with a wire conductivity of 1e-300 S/m, outside 0.0001..1e+12 S/m"},
      // A coordinate as the card gives it is bounded as a scaled one: a wire of 1e300 m once
      // reached a source's note, whose place on it was no number.
      {{"GW 1 11 0 0 10 1e300 0 10 0.001"},
       "line 1: the GW card has a dimension of 1e+300 m, beyond 1e+150 m, where the lengths computed from it are "
       "infinite"},
      {{wire, "GM 0 1 0 0 0 0 -2e150 0 0"},
       "line 2: the GM card has a dimension of -2e+150 m, beyond 1e+150 m, where the lengths computed from it are "
       "infinite"},
      {{wire, "GS 0 0 -0.5"}, "line 2: the GS card's scale factor -0.5 is negative; a factor is above 0 (0 means 1)"},
      {{wire, "GS 0 0 1e300"},
       "line 2: the GS card's scale factor 1e+300 takes a dimension of a GW card to 5e+300, beyond 1e+150, where the "
       "lengths computed from it are infinite"},
      {{wire, "SP 0 0 1 2 3 45 30 1e100", "GS 0 0 1e40"},
       "line 3: the GS card's scale factor 1e+40 takes a dimension of a SP card to 1e+180, beyond 1e+150, where the "
       "lengths computed from it are infinite"},
      {{wire, "GD 0 0 0 0 0.5 0.01"}, "line 2: GD card with a relative permittivity of 0.5, outside 1..1000"},
      {{wire, "GN 0 0 0 0 13 0.005 5 -1"}, "line 2: GN card with a conductivity of -1 S/m, outside 0..10000"},
      {{wire, "GN 0 16 0 0 13 0.005 5 0"},
       "line 2: GN card with 16 radials reaching 5 m, of wires of radius 0 m; a radial screen needs both above 0"},
      {{wire, "GM 1 -1 0 0 0 0 0 1"}, "line 2: the GM card asks for -1 copies"},
      {{wire, "GR 1 0"}, "line 2: the GR card asks for 0 positions in a turn"},
  };
  ANTDEF model;
  std::string comment;
  ASSERT_TRUE(ImportDeck(model, comment, {wire, "FR 0 1 0 0 14.2"}));
  const std::string before = ModelFingerprint(model);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines.back());
    const ModelFileResult result = ImportDeck(model, comment, c.lines);
    EXPECT_FALSE(result);
    EXPECT_EQ(result.detail, c.detail);
    EXPECT_EQ(ModelFingerprint(model), before);
  }
}

// A real ground's radial screen and the further media of GD cards (or of the GN card itself)
// are taken as the cards give them: once medium 2 became a copy of medium 1 at the origin
// and the screen was dropped, without a word. What the model cannot hold is named.
TEST(NecDeckImport, GroundMediaAndTheRadialScreenAreTakenAsTheCardsGiveThem) {
  NecDeck deck;
  ASSERT_TRUE(ReadNecFile(kDataDir + "/gnrad.nec", deck));
  ANTDEF model;
  std::string comment;
  const ModelFileResult read = BuildFromNecCards(model, deck, comment, "gnrad.nec");
  ASSERT_TRUE(read) << read.detail;
  const ENVDEF& env = model.Env;
  EXPECT_EQ(env.GroundType, GroundType::RealFast);
  EXPECT_NE(env.MediaType, 0);  // boundaries about the origin, the screen over medium 1
  EXPECT_EQ(env.RadialCount, 120);
  EXPECT_DOUBLE_EQ(env.RadialRadius, 0.001);
  ASSERT_EQ(env.MediaMax, 2);
  const GroundMedium expected[] = {{13.0, 0.005, 5.0, 0.0}, {5.0, 0.001, 0.0, 0.0}};
  for (int m = 0; m < 2; ++m) {
    EXPECT_DOUBLE_EQ(env.Media[m].Dieleciric, expected[m].Dieleciric) << m;
    EXPECT_DOUBLE_EQ(env.Media[m].Conductivity, expected[m].Conductivity) << m;
    EXPECT_DOUBLE_EQ(env.Media[m].Coord, expected[m].Coord) << m;
    EXPECT_DOUBLE_EQ(env.Media[m].Height, expected[m].Height) << m;
  }
  EXPECT_EQ(read.notes, (std::vector<std::string>{"line 6: the GD card's boundary at 0 m is not taken: medium 1 "
                                                  "reaches to the radial screen's edge, 5 m"}));

  // A boundary and a depth, given by a GD card before its GN card or by the GN card itself.
  const std::string wire = "GW 1 9 0 0 1 0 0 5 0.001";
  for (const std::vector<std::string>& lines :
       {std::vector<std::string>{wire, "GD 0 0 0 0 5 0.001 20 1.5", "GN 2 0 0 0 13 0.005", "FR 0 1 0 0 7"},
        std::vector<std::string>{wire, "GN 2 0 0 0 13 0.005 5 0.001 20 1.5", "FR 0 1 0 0 7"}}) {
    SCOPED_TRACE(lines[1]);
    ANTDEF cliff;
    const ModelFileResult taken = ImportDeck(cliff, comment, lines);
    ASSERT_TRUE(taken) << taken.detail;
    EXPECT_TRUE(taken.notes.empty());
    EXPECT_EQ(cliff.Env.MediaType, 0);  // a straight boundary
    ASSERT_EQ(cliff.Env.MediaMax, 2);
    EXPECT_DOUBLE_EQ(cliff.Env.Media[0].Coord, 20.0);
    EXPECT_DOUBLE_EQ(cliff.Env.Media[1].Dieleciric, 5.0);
    EXPECT_DOUBLE_EQ(cliff.Env.Media[1].Height, -1.5);
  }
  ANTDEF perfect;
  const ModelFileResult screen = ImportDeck(perfect, comment, {wire, "GN 1 16 0 0 0 0 5 0.001", "FR 0 1 0 0 7"});
  ASSERT_TRUE(screen);
  EXPECT_EQ(perfect.Env.MediaType, 0);
  EXPECT_EQ(screen.notes, (std::vector<std::string>{"line 2: the GN card's radial screen is not taken: a screen lies "
                                                    "on a real ground only"}));
}

// A geometry card needs every value of its kind; a GW card's radius may be left to the
// GC card right after it.
TEST(NecDeckRead, ATruncatedGeometryCardIsRefusedWithItsLine) {
  struct Case {
    std::vector<std::string> lines;
    const char* detail;  // empty: the deck is read
  };
  const Case cases[] = {
      {{"GW 1 11 0 0 -5 0 0"}, "line 1: the GW card has 7 of its 9 values"},
      {{"GW 1 11 0 0 -5 0 0 5"}, "line 1: the GW card has 8 of its 9 values"},
      {{"GW 1 11 0 0 -5 0 0 5 0"}, "line 1: the GW card has radius 0 and no GC card follows"},
      {{"GW 1 11 0 0 -5 0 0 5 0", "GE 0", "GC 0 0 1.1 0.001 0.002"},
       "line 1: the GW card has radius 0 and no GC card follows"},
      {{"GW 1 11 0 0 -5 0 0 5 0", "GC 0 0 1.1 0.001"}, "line 2: the GC card has 4 of its 5 values"},
      {{"GA 1 9 1 0 90"}, "line 1: the GA card has 5 of its 6 values"},
      {{"GH 1 9 0.5 4 0.1 0.1 0.2 0.2"}, "line 1: the GH card has 8 of its 9 values"},
      {{"GW 1 11 0 0 -5 0 0 5 0.001", "GM 0 1 0 0 90 0 0"}, "line 2: the GM card has 7 of its 8 values"},
      {{"GW 1 11 0 0 -5 0 0 5 0.001", "GR 1"}, "line 2: the GR card has 1 of its 2 values"},
      {{"GW 1 11 0 0 -5 0 0 5 0.001", "GX 1"}, "line 2: the GX card has 1 of its 2 values"},
      {{"GW 1 11 0 0 -5 0 0 5 0.001", "GS 0 0"}, "line 2: the GS card has 2 of its 3 values"},
      {{"SP 0 0 0 0 1 0 0"}, "line 1: the SP card has 7 of its 8 values"},
      {{"GW 1 11 0 0 -5 0 0 5 0", "GC 0 0 1.1 0.001 0.002"}, ""},
      {{"GW 1 11 0 0 -5 0 0 5", "GC 0 0 1.1 0.001 0.002"}, ""},  // the radius comes from the GC card
      {{"GW 1 11 0 0 -5 0 0 5 0.001", "GM 0 0 0 0 0 0 0 10", "GE"}, ""},
      {{"GW 1 11 0 0 -5 0 0 5 0.001", "GR 1 4", "GX 100 110", "GS 0 0 0.3048"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines.back());
    NecDeck deck;
    deck.cards.resize(1);
    const ModelFileResult result = ParseNecDeck(TextLines(c.lines), deck, "deck.nec");
    if (*c.detail == '\0') {
      EXPECT_TRUE(result) << result.detail;
      continue;
    }
    EXPECT_FALSE(result);
    EXPECT_EQ(result.message, "Invalid format of file deck.nec.");
    EXPECT_EQ(result.detail, c.detail);
    EXPECT_EQ(deck.cards.size(), 1u);  // the deck before stays
  }
}

TEST(NecDeckRead, EmptyOrMissingFileIsRefusedAndKeepsTheDeck) {
  NecDeck deck;
  deck.cards.resize(2);
  EXPECT_FALSE(ReadNecFile(kDataDir + "/nec_empty.nec", deck));
  const ModelFileResult missing = ReadNecFile(kDataDir + "/nec_no_such_file.nec", deck);
  EXPECT_FALSE(missing);
  EXPECT_EQ(missing.message, "Can not load " + kDataDir + "/nec_no_such_file.nec");
  EXPECT_EQ(deck.cards.size(), 2u);
}

}  // namespace
}  // namespace vorlix
