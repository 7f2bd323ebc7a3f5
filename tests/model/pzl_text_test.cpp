#include "model/files/pzl_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "model/files/pzl_fields.h"
#include "model/program/control_values.h"
#include "model/wires/stack_plan.h"
#include "platform/core/text_lines.h"
#include "vxq_model_compare.h"

namespace vorlix {
namespace {

using model_test::ModelFingerprint;

const std::string kDataDir = VORLIX_TEST_DATA;

ANTDEF ReadFixture(std::string& comment, double* runFrequency = nullptr) {
  TextLines lines;
  EXPECT_TRUE(lines.LoadFromFile(kDataDir + "/pzl_all_sections.pzl"));
  ANTDEF model;
  const PzlTextResult result = ParsePzlText(model, lines, comment, "pzl_all_sections.pzl");
  EXPECT_TRUE(result) << result.detail;
  if (runFrequency != nullptr) *runFrequency = result.RunFrequency;
  return model;
}

// The values the window's controls hold for a model, as they show it.
ControlValues ShownValues(const ANTDEF& model) {
  return {std::string(model.NameText()),
          model.DesignFrequency,
          model.CalcFrequency,
          model.DM1,
          model.DM2,
          model.EC,
          model.SC,
          model.Env.GroundType,
          model.Env.AntHeight,
          model.Env.Material};
}

TEST(PzlFields, NextFieldCutsFieldsAsTyped) {
  std::string line = "zz7,\t.5,,\t-2e3\t x ,7";
  EXPECT_EQ(NextField(line), "zz7");  // no number: a reader refuses it rather than read 7
  EXPECT_EQ(NextField(line), ".5");
  EXPECT_EQ(NextField(line), "-2e3");
  EXPECT_EQ(NextField(line), "x");
  EXPECT_EQ(NextField(line), "7");
  EXPECT_EQ(NextField(line), "");
  EXPECT_FALSE(FieldNumber("zz7").has_value());
  EXPECT_DOUBLE_EQ(*FieldNumber(".5"), 0.5);
  EXPECT_EQ(FieldInteger("3.0"), 3);
  EXPECT_FALSE(FieldInteger("3.5").has_value());
  EXPECT_FALSE(FieldNumber("1.2.3").has_value());
}

TEST(PzlFields, PositionsGiveWireKindAndOffset) {
  struct Case {
    const char* text;
    int tag, kind, offset;
  };
  const Case cases[] = {
      {"w3c", 3, PositionKind::Centre, 0},
      {"w2b", 2, PositionKind::Begin, 0},
      {"w4e-2", 4, PositionKind::End, -2},
      {"w12c+3", 12, PositionKind::Centre, 3},
      {"w7", 7, 0, 0},
      {"w", 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<PzlPosition> position = ParsePosition(c.text);
    ASSERT_TRUE(position.has_value());
    EXPECT_EQ(position->tag, c.tag);
    EXPECT_EQ(position->kind, c.kind);
    EXPECT_EQ(position->offset, c.offset);
  }
  EXPECT_FALSE(ParsePosition("w12345678901c").has_value());
  EXPECT_DOUBLE_EQ(ZeroIfTiny(4e-7), 0.0);
  EXPECT_DOUBLE_EQ(ZeroIfTiny(-2e-6), -2e-6);
}

TEST(PzlText, FixtureWithEverySectionIsRead) {
  std::string comment;
  double runFrequency = 0.0;
  const ANTDEF model = ReadFixture(comment, &runFrequency);
  EXPECT_EQ(RunFrequencyText(runFrequency), "14.200");

  EXPECT_EQ(model.NameText(), "*Test yagi");
  EXPECT_DOUBLE_EQ(model.DesignFrequency, 14.2);
  EXPECT_DOUBLE_EQ(model.CalcFrequency, 14.2);
  EXPECT_EQ(model.Modified, 0);
  EXPECT_EQ(model.Origin, 1);
  EXPECT_EQ(model.DM1, 400);
  EXPECT_EQ(model.DM2, 60);
  EXPECT_DOUBLE_EQ(model.SC, 1.5);
  EXPECT_EQ(model.EC, 3);

  EXPECT_EQ(model.Env.GroundType, GroundType::RealFast);
  EXPECT_DOUBLE_EQ(model.Env.AntHeight, 12.5);
  EXPECT_EQ(model.Env.Material, 1);
  EXPECT_FLOAT_EQ(model.Env.Z0R, 75.0f);
  EXPECT_FLOAT_EQ(model.Env.Z0jX, -5.0f);
  EXPECT_EQ(model.Env.FrontBackRanges, PackFrontBackRanges(90, 45));

  ASSERT_EQ(model.TaperSetCount, 1);
  const TAPERSET& set = model.TaperSets[0];
  EXPECT_DOUBLE_EQ(set.Id, -0.002);
  EXPECT_EQ(set.Mode, 0);
  EXPECT_DOUBLE_EQ(set.Lengths[1], 0.5);
  EXPECT_DOUBLE_EQ(set.Lengths[2], 99999.9);
  EXPECT_DOUBLE_EQ(set.Lengths[3], 0.0);
  EXPECT_DOUBLE_EQ(set.Radii[2], 0.001);
  EXPECT_DOUBLE_EQ(set.Radii[3], 0.007);  // steps not given

  ASSERT_EQ(model.ElementCount, 3);
  const ANTCARD& first = model.Elements[0];
  EXPECT_EQ(first.Kind, CardKind::GW);
  EXPECT_EQ(first.I1, 1);
  EXPECT_EQ(first.Flag, 1);
  EXPECT_DOUBLE_EQ(first.F2, -5.0);
  EXPECT_DOUBLE_EQ(first.F6, 10.0);
  EXPECT_EQ(first.I2, 11);                         // as the text gives it, not the rule's 29
  EXPECT_DOUBLE_EQ(model.Elements[1].F7, 0.0008);  // ".0008"
  EXPECT_EQ(model.Elements[1].I2, 27);             // none given: 9.6 m at 60 segments per 21.1 m wavelength
  EXPECT_DOUBLE_EQ(model.Elements[2].F7, -0.002);
  EXPECT_GT(model.Elements[2].I2, 0);  // segmented by its taper set
  EXPECT_EQ(model.ElementTags[2], 3);

  ASSERT_EQ(model.SourceCount, 1);
  const ANTCARD& source = model.Sources[0];
  EXPECT_EQ(source.Kind, CardKind::EX);
  EXPECT_EQ(source.I2, 1);
  EXPECT_EQ(source.I3, 6);
  EXPECT_DOUBLE_EQ(source.F1, 0.0);  // 2 V at 90 degrees
  EXPECT_DOUBLE_EQ(source.F2, 2.0);
  EXPECT_DOUBLE_EQ(source.F7, 0.5);
  EXPECT_EQ(model.SourcesFlag, 1);

  ASSERT_EQ(model.LoadCount, 3);
  const ANTCARD& lc = model.Loads[0];
  EXPECT_EQ(lc.I1, LoadType::RlcParallel);
  EXPECT_EQ(lc.I3, 1);
  EXPECT_DOUBLE_EQ(lc.F1, 0.0);
  EXPECT_DOUBLE_EQ(lc.F2, 1e-6);
  EXPECT_DOUBLE_EQ(lc.F3, 1e-10);
  EXPECT_DOUBLE_EQ(lc.F4, 250.0);
  const ANTCARD& rx = model.Loads[1];  // "w 2 e": blanks are ignored
  EXPECT_EQ(rx.I1, LoadType::ResistanceReactance);
  EXPECT_EQ(rx.I3, 27);  // stays on the last segment
  EXPECT_DOUBLE_EQ(rx.F1, 50.0);
  EXPECT_DOUBLE_EQ(rx.F2, -25.0);
  const ANTCARD& table = model.Loads[2];
  EXPECT_EQ(table.I1, LoadType::ValueTable);
  EXPECT_EQ(table.I3, 7);  // one after the centre segment 6
  EXPECT_EQ(table.I4, 2);
  EXPECT_DOUBLE_EQ(model.LoadTables[2].FirstColumn[1], 14.5);
  EXPECT_DOUBLE_EQ(model.LoadTables[2].SecondColumn[1], 60.0);
  EXPECT_EQ(model.LoadsFlag, 1);

  EXPECT_EQ(comment, "First comment line\r\nsecond line\r\n");
}

TEST(PzlText, WriteReadRoundTripReturnsTheSameModel) {
  std::string comment;
  ANTDEF model = ReadFixture(comment);
  model.Elements[1].F7 = 0.0004;  // needs more than three decimals; the wire keeps its count
  model.Sources[0].F1 = 0.3;
  model.Sources[0].F2 = -1.7;
  model.Loads[0].F2 = 2.7e-6;
  model.Loads[0].F3 = 33e-12;

  std::string text;
  ASSERT_TRUE(WritePzlText(text, model, comment));
  EXPECT_NE(text.find("\r\n0,\t-5,\t10,\t0,\t5,\t10,\t0.001,\t11\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("0.0004"), std::string::npos);
  EXPECT_NE(text.find("w2b,\t0,\t2.7,\t33,\t250\r\n"), std::string::npos) << text;  // microhenry, picofarad
  ANTDEF back;
  std::string backComment;
  const ModelFileResult result = ReadPzlText(back, text, backComment, "edited text");
  ASSERT_TRUE(result) << result.detail << "\n" << text;
  EXPECT_EQ(backComment, comment);
  EXPECT_NEAR(back.Sources[0].F1, 0.3, 1e-15);  // the text holds the polar form
  EXPECT_NEAR(back.Sources[0].F2, -1.7, 1e-15);
  back.Sources[0].F1 = 0.3;
  back.Sources[0].F2 = -1.7;
  EXPECT_EQ(ModelFingerprint(back), ModelFingerprint(model)) << text;
}

TEST(PzlText, SourceOnAWireWithoutSegmentsIsWrittenWithoutASegment) {
  std::string comment;
  ANTDEF model = ReadFixture(comment);
  model.Elements[2].F7 = -0.009;  // a taper set id no set has: the wire gets no segments
  model.Sources[0].I2 = 3;
  model.AutoSegment();
  ASSERT_EQ(model.Elements[2].I2, 0);
  std::string text;
  ASSERT_TRUE(WritePzlText(text, model, comment));
  EXPECT_NE(text.find("***Source***\r\n1,\t1\r\nw3c,"), std::string::npos) << text;
  ANTDEF back;
  const ModelFileResult result = ReadPzlText(back, text, comment, "text");
  ASSERT_TRUE(result) << result.detail;
  EXPECT_EQ(back.Sources[0].I2, 3);
}

// A text's stack header is the stack: the model read holds its wires, sources and loads once,
// with the counts and spacings, and is written with the same header. The copies built into the
// model ("Make new description as new antenna") are GM cards, which the text does not hold.
TEST(PzlText, AStackedTextIsReadAsItsCountsAndWrittenAsItWas) {
  const std::string text =
      "stack\r\n*\r\n14\r\n***Wires***\r\n2, 2, 1, 5, 0, 0\r\n0,-5,10,0,5,10,0.001,0\r\n"
      "1,-5,10,1,5,10,0.001,0\r\n***Source***\r\n1,1\r\nw1c,0,1\r\n***Load***\r\n1,1\r\nw2c,1,10,20\r\n"
      "***Segmentation***\r\n\r\n***G/H/M/R/AzEl/X***\r\n0,0\r\n";
  ANTDEF model;
  std::string comment;
  ASSERT_TRUE(ReadPzlText(model, text, comment, "stack.pzl"));
  EXPECT_EQ(model.ElementCount, 2);
  EXPECT_EQ(model.SourceCount, 1);
  EXPECT_EQ(model.LoadCount, 1);
  EXPECT_EQ(model.HorizontalStackCount, 2);
  EXPECT_EQ(model.VerticalStackCount, 1);
  EXPECT_DOUBLE_EQ(model.HorizontalStackSpacing, 5.0);

  std::string written;
  ASSERT_TRUE(WritePzlText(written, model, comment));
  EXPECT_NE(written.find("***Wires***\r\n2,\t2,\t1,\t5,\t0,\t0\r\n"), std::string::npos) << written;
  EXPECT_NE(written.find("***Source***\r\n1,\t1\r\n"), std::string::npos) << written;
  ANTDEF back;
  ASSERT_TRUE(ReadPzlText(back, written, comment, "text"));
  EXPECT_EQ(ModelFingerprint(back), ModelFingerprint(model)) << written;

  ANTDEF built = model;
  const std::optional<StackPlan> plan = PlanStack(built, 2);
  ASSERT_TRUE(plan && BuildStackIntoModel(built, *plan));
  const ModelFileResult refused = WritePzlText(written, built, comment);
  EXPECT_FALSE(refused);
  EXPECT_EQ(refused.message,
            "The model cannot be written as text: element 3 is a GM card; the text form holds straight wires only.");

  // A stack whose copies do not fit the model would be a text the reader refuses.
  ANTDEF wide = model;
  wide.HorizontalStackCount = 65;  // 65 sources
  const ModelFileResult unreadable = WritePzlText(written, wide, comment);
  EXPECT_FALSE(unreadable);
  EXPECT_EQ(unreadable.message,
            "The model cannot be written as text: stack: 65 x 1 copies of 1 source are 65 sources; the limit is 64.");
}

// A stack, its counts, is written with the stack header, and reading the text keeps the
// counts: the model holds one copy and is stacked by its counts alone.
TEST(PzlText, AStackIsWrittenWithItsHeaderAndReadAsItsCounts) {
  const std::string text =
      "set\r\n*\r\n14\r\n***Wires***\r\n2\r\n0,-5,10,0,5,10,0.001,0\r\n1,-5,10,1,5,10,0.001,0\r\n"
      "***Source***\r\n1,1\r\nw1c,0,1\r\n***Load***\r\n1,1\r\nw2c,1,10,20\r\n"
      "***Segmentation***\r\n\r\n***G/H/M/R/AzEl/X***\r\n0,0\r\n";
  ANTDEF model;
  std::string comment;
  ASSERT_TRUE(ReadPzlText(model, text, comment, "set.pzl"));
  model.VerticalStackCount = 2;
  model.VerticalStackSpacing = 10.5;
  std::string written;
  ASSERT_TRUE(WritePzlText(written, model, comment));
  EXPECT_NE(written.find("***Wires***\r\n2,\t1,\t2,\t"), std::string::npos) << written;
  EXPECT_NE(written.find(",\t10.5,\t0\r\n"), std::string::npos) << written;

  ANTDEF back;
  ASSERT_TRUE(ReadPzlText(back, written, comment, "text"));
  EXPECT_EQ(back.VerticalStackCount, 2);
  EXPECT_DOUBLE_EQ(back.VerticalStackSpacing, 10.5);
  EXPECT_EQ(back.ElementCount, 2);
  EXPECT_EQ(back.SourceCount, 1);
  EXPECT_EQ(back.LoadCount, 1);
  // Written again, the stack read gives the same text.
  std::string again;
  ASSERT_TRUE(WritePzlText(again, back, comment));
  EXPECT_EQ(again, written);
}

TEST(PzlText, SegmentationAndGroundValuesAreClamped) {
  const std::string text =
      "clamp\r\n*\r\n7\r\n***Wires***\r\n1\r\n0,0,0,0,0,10,0.001,0\r\n***Source***\r\n0,1\r\n***Load***\r\n0,0\r\n"
      "***Segmentation***\r\n50, 20, 5, 0\r\n***G/H/M/R/AzEl/X***\r\n9, 3, 12, 0, 100, 50\r\n";
  ANTDEF model;
  std::string comment;
  ASSERT_TRUE(ReadPzlText(model, text, comment, "clamp.pzl"));
  EXPECT_EQ(model.DM1, 100);
  EXPECT_EQ(model.DM2, 40);
  EXPECT_DOUBLE_EQ(model.SC, 2.0);
  EXPECT_EQ(model.EC, 2);
  EXPECT_EQ(model.Env.GroundType, GroundType::FreeSpace);  // no ground type 9
  EXPECT_EQ(model.Env.Material, 0);                        // no material 12
  EXPECT_FLOAT_EQ(model.Env.Z0R, 50.0f);                   // 0 means the default 50
  EXPECT_EQ(model.Env.FrontBackRanges, PackFrontBackRanges(100, 50));
  EXPECT_EQ(model.LoadsFlag, 0);

  // The model's own ground types and materials come back as written (the text is also
  // the program's snapshot of a model).
  const std::string own =
      "own\r\n*\r\n7\r\n***Wires***\r\n1\r\n0,0,0,0,0,10,0.001,0\r\n***Source***\r\n0,1\r\n***Load***\r\n0,0\r\n"
      "***Segmentation***\r\n\r\n***G/H/M/R/AzEl/X***\r\n4, 0, 8\r\n";
  ASSERT_TRUE(ParsePzlText(model, own, comment, "own.pzl"));
  EXPECT_EQ(model.Env.GroundType, GroundType::RealSN);
  EXPECT_EQ(model.Env.Material, 8);
}

TEST(PzlText, WriterRefusesWhatTheTextCannotHold) {
  std::string comment;
  const ANTDEF base = ReadFixture(comment);
  struct Case {
    const char* what;
    void (*change)(ANTDEF&);
  };
  const Case cases[] = {
      {"arc", [](ANTDEF& m) { m.Elements[2].Kind = CardKind::GA; }},
      {"helix", [](ANTDEF& m) { m.Elements[0].Kind = CardKind::GH; }},
      {"patch", [](ANTDEF& m) { m.Elements[m.ElementCount++] = ANTCARD{.Kind = CardKind::SP}; }},
      {"transmission line", [](ANTDEF& m) { m.LineCount = 1; }},
      {"series RLC load", [](ANTDEF& m) { m.Loads[0].I1 = LoadType::RlcSeries; }},
      {"plane-wave excitation", [](ANTDEF& m) { m.Sources[0].I1 = 1; }},
      {"source on no wire", [](ANTDEF& m) { m.Sources[0].I2 = 9; }},
      {"parallel RLC load with a resistor", [](ANTDEF& m) { m.Loads[0].F1 = 1200.0; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ANTDEF model = base;
    c.change(model);
    std::string text = "untouched";
    const ModelFileResult result = ModelToPzlText(text, model, comment, std::nullopt);
    EXPECT_FALSE(result);
    EXPECT_FALSE(result.message.empty());
    EXPECT_EQ(text, "untouched");
  }
}

// What the model holds and the text has no field for is written all the same, and named in the
// notes, one line each: what the model held, and what the text reads back as. A real ground's
// constants count only over a real ground, and only where they are not those a text reads as.
TEST(PzlText, TheWriterNamesWhatTheModelHoldsAndTheTextCannot) {
  std::string comment;
  ANTDEF base = ReadFixture(comment);  // over "Real fast"
  base.Env.Media[0] = kNewModelGround;
  base.Env.MediaMax = 1;
  base.Env.MediaType = 0;
  base.Env.KernelFlag = kThinWireKernel;
  const std::string ground =
      "The text holds no ground constants: the model's real ground (permittivity 5 and conductivity 0.001 S/m) is "
      "not in it; read from a .pzl file, the text runs over permittivity 13 and conductivity 0.005 S/m.";
  struct Case {
    const char* what;
    void (*change)(ANTDEF&);
    std::vector<std::string> notes;
  };
  const Case cases[] = {
      {"everything in the text", [](ANTDEF&) {}, {}},
      {"a real ground of 5 and 1 mS/m",
       [](ANTDEF& m) {
         m.Env.Media[0] = GroundMedium{5.0, 0.001, 0.0, 0.0};
       },
       {ground}},
      {"the same constants over perfect ground, which has none",
       [](ANTDEF& m) {
         m.Env.GroundType = GroundType::Perfect;
         m.Env.Media[0] = GroundMedium{5.0, 0.001, 0.0, 0.0};
       },
       {}},
      {"two media and a radial screen over the MININEC ground",
       [](ANTDEF& m) {
         m.Env.GroundType = GroundType::Mininec;
         m.Env.MediaMax = 2;
         m.Env.MediaType = 1;
         m.Env.RadialCount = 60;
       },
       {"The text holds no ground constants: the model's real ground (permittivity 13 and conductivity 0.005 S/m, "
        "1 further medium, a radial screen of 60 radials) is not in it; read from a .pzl file, the text runs over "
        "permittivity 13 and conductivity 0.005 S/m."}},
      {"the extended kernel",
       [](ANTDEF& m) { m.Env.KernelFlag = kExtendedKernel; },
       {"The text holds no kernel: the model's extended kernel is not in it; read from a .pzl file, the text takes "
        "the thin-wire kernel."}},
      {"unticked sources and loads",
       [](ANTDEF& m) {
         m.Sources[0].Flag = 0;
         m.Loads[0].Flag = 0;
         m.Loads[2].Flag = 0;
       },
       {"The text holds no source's tick: source 1 is unticked in the model and ticked in the text.",
        "The text holds no load's tick: loads 1 and 3 are unticked in the model and ticked in the text."}},
      {"a wire that is no conductor, with a radius",
       [](ANTDEF& m) { m.Elements[0].Flag = 0; },
       {"The text marks a wire that is no conductor only by a radius of 0: wire 1 is no conductor (\"Conductor\" "
        "unticked) in the model and a conductor in the text."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ANTDEF model = base;
    c.change(model);
    std::string text;
    const ModelFileResult written = WritePzlText(text, model, comment);
    ASSERT_TRUE(written) << written.message;
    EXPECT_EQ(written.notes, c.notes);
  }

  // The note says true: the text read back as a file is read (into a new model) holds the
  // new model's ground; read in place of the model with what the text has no field for, the
  // model's own.
  ANTDEF model = base;
  model.Env.Media[0] = GroundMedium{5.0, 0.001, 0.0, 0.0};
  model.Env.KernelFlag = kExtendedKernel;
  std::string text;
  ASSERT_TRUE(WritePzlText(text, model, comment));
  ANTDEF file;
  file.Reset();
  std::string back;
  ASSERT_TRUE(ReadPzlText(file, text, back, "text.pzl"));
  EXPECT_EQ(file.Env.GroundType, GroundType::RealFast);
  EXPECT_DOUBLE_EQ(file.Env.Media[0].Dieleciric, 13.0);
  EXPECT_DOUBLE_EQ(file.Env.Media[0].Conductivity, 0.005);
  EXPECT_EQ(file.Env.KernelFlag, kThinWireKernel);
  ANTDEF edited;
  edited.Reset();
  KeepTextlessSettings(model.Env, edited.Env);
  ASSERT_TRUE(ReadPzlText(edited, text, back, "antenna definition"));
  EXPECT_DOUBLE_EQ(edited.Env.Media[0].Dieleciric, 5.0);
  EXPECT_DOUBLE_EQ(edited.Env.Media[0].Conductivity, 0.001);
  EXPECT_EQ(edited.Env.KernelFlag, kExtendedKernel);
}

// A record on tag 0 is written on the wire and segment its absolute number counts to through
// the model's calculated wires; one past them, and a load on more than one segment (a range, a
// whole wire, every wire), is refused by name: the text would bring it back on another place.
TEST(PzlText, TheWriterPlacesRecordsOnTagZeroAndRefusesWhatItCannotPlace) {
  std::string comment;
  const ANTDEF base = ReadFixture(comment);
  ASSERT_EQ(base.Elements[0].I2, 11);
  ASSERT_EQ(base.Elements[1].I2, 27);
  ANTDEF model = base;
  model.Sources[0].I2 = 0;
  model.Sources[0].I3 = 11 + 5;  // wire 2's fifth segment, 9 below its centre
  model.Loads[1].I2 = 0;
  model.Loads[1].I3 = 3;  // wire 1's third segment, 3 below its centre
  model.Loads[1].I4 = 3;
  model.Loads[1].F7 = 0.5;  // named from the centre
  std::string text;
  ASSERT_TRUE(WritePzlText(text, model, comment));
  EXPECT_NE(text.find("\r\nw2c-9,\t90,\t2\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\r\nw1c-3,\t1,\t50,\t-25\r\n"), std::string::npos) << text;

  const struct {
    void (*change)(ANTDEF&);
    const char* message;
  } cases[] = {
      {[](ANTDEF& m) {
         m.Sources[0].I2 = 0;
         m.Sources[0].I3 = 99;
       },
       "source 1 is on segment 99 of the model, which has 65 segments"},
      {[](ANTDEF& m) {
         m.Loads[1].I3 = 0;
         m.Loads[1].I4 = 0;
       },
       "load 2 covers every segment of wire 2; the text form holds one segment per load"},
      {[](ANTDEF& m) {
         m.Loads[1].I2 = 0;
         m.Loads[1].I3 = 0;
         m.Loads[1].I4 = 0;
       },
       "load 2 covers every wire; the text form holds one segment per load"},
      {[](ANTDEF& m) {
         m.Loads[1].I2 = 0;
         m.Loads[1].I3 = 0;
         m.Loads[1].I4 = 12;
       },
       "load 2 covers segments 1 to 12 of the model; the text form holds one segment per load"},
      {[](ANTDEF& m) { m.Loads[1].I4 = m.Loads[1].I3 + 2; },
       "load 2 covers segments 27 to 29; the text form holds one segment per load"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    ANTDEF refused = base;
    c.change(refused);
    std::string untouched = "untouched";
    const ModelFileResult result = WritePzlText(untouched, refused, comment);
    EXPECT_FALSE(result);
    EXPECT_EQ(result.message, std::string("The model cannot be written as text: ") + c.message + ".");
    EXPECT_EQ(untouched, "untouched");
  }
}

TEST(PzlText, RunFrequencyBoxShowsThreeDecimalsOrTheDefault) {
  EXPECT_EQ(RunFrequencyText(7.1), "7.100");
  EXPECT_EQ(RunFrequencyText(0.0), "14.15");
  EXPECT_EQ(RunFrequencyText(3.14159), "3.142");
}

TEST(PzlText, WriterTakesTheWindowsValuesFirst) {
  std::string comment;
  ANTDEF model = ReadFixture(comment);
  ControlValues shown = ShownValues(model);
  shown.DM2 = 70;  // as if the window's box held this
  std::string text;
  ASSERT_TRUE(ModelToPzlText(text, model, "", shown));
  EXPECT_EQ(model.DM2, 70);
  EXPECT_NE(text.find("***Segmentation***\r\n400,\t70,\t1.5,\t3\r\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("###Comment###"), std::string::npos);                            // no comment, no section
  EXPECT_NE(text.find("\r\nw1c,\t90,\t2\r\n"), std::string::npos) << text;             // 0 + j2 V
  EXPECT_NE(text.find("\r\nw2b,\t0,\t1,\t100,\t250\r\n"), std::string::npos) << text;  // 1 uH, 100 pF
}

// A text cut short is read as far as it goes, and a note names the sections it does not hold
// (a file cut short says so); a text with all of them has none.
TEST(PzlText, ATextCutShortIsReadAsFarAsItGoesAndNamesWhatItLacks) {
  const std::string head =
      "cut\r\n*\r\n14.15\r\n***Wires***\r\n3\r\n-4.2,-5.35,0,-4.2,5.35,0,0.006\r\n"
      "0,-5.08,0,0,5.08,0,0.006\r\n3.2,-4.9,0,3.2,4.9,0,0.006\r\n";
  const std::string sources = "***Source***\r\n1,1\r\nw2c,0,1\r\n";
  const std::string loads = "***Load***\r\n1,1\r\nw1c,1,50,0\r\n";
  const std::string segmentation = "***Segmentation***\r\n400,60,2,2\r\n";
  const std::string ground = "***G/H/M/R/AzEl/X***\r\n0,0,0,50\r\n";
  const std::string read = ": the model is read as far as the file goes.";
  struct Case {
    const char* what;
    std::string text;
    int wires;
    int sources;
    int loads;
    int dm2;
    std::string note;  // empty: none
  };
  const std::vector<Case> cases = {
      {"complete", head + sources + loads + segmentation + ground, 3, 1, 1, 60, ""},
      {"cut after the wires", head, 3, 0, 0, 80,
       "The file holds no source, load, segmentation or ground section" + read},
      {"cut after the loads", head + sources + loads, 3, 1, 1, 80,
       "The file holds no segmentation or ground section" + read},
      {"without the ground", head + sources + loads + segmentation, 3, 1, 1, 60,
       "The file holds no ground section" + read},
      {"cut after the frequency", "cut\r\n*\r\n14.15\r\n", 0, 0, 0, 80,
       "The file holds no wire, source, load, segmentation or ground section" + read},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ANTDEF model;
    std::string comment;
    const PzlTextResult result = ParsePzlText(model, c.text, comment, "cut.pzl");
    ASSERT_TRUE(result) << result.detail;
    EXPECT_EQ(model.ElementCount, c.wires);
    EXPECT_EQ(model.SourceCount, c.sources);
    EXPECT_EQ(model.LoadCount, c.loads);
    EXPECT_EQ(model.DM2, c.dm2);
    EXPECT_EQ(result.notes, c.note.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.note});
  }
}

// The stack's one limit rule: a text whose stack the Stack dialog would refuse is refused when
// read, naming the limit; one within it opens.
TEST(PzlText, AStackBeyondTheStacksLimitsIsRefusedNamingTheLimit) {
  const auto text = [](int wires, const char* counts) {
    std::string t = "wide\r\n*\r\n14.15\r\n***Wires***\r\n" + std::to_string(wires) + ", " + counts + "\r\n";
    for (int w = 0; w < wires; ++w) t += std::to_string(w) + ",0,10," + std::to_string(w) + ".5,0,10,0.001,0\r\n";
    return t + "***Source***\r\n1,1\r\nw1c,0,1\r\n***Load***\r\n0,0\r\n***Segmentation***\r\n\r\n" +
           "***G/H/M/R/AzEl/X***\r\n0,0\r\n";
  };
  std::string comment;
  ANTDEF model;
  const PzlTextResult refused = ParsePzlText(model, text(300, "3, 3, 21.2, 21.2, 0"), comment, "wide.pzl");
  EXPECT_FALSE(refused);
  EXPECT_EQ(refused.position, 5);
  EXPECT_EQ(refused.detail, "line 5: stack: 3 x 3 copies of 300 wires are 2700 wires; the limit is 2500");
  const PzlTextResult read = ParsePzlText(model, text(300, "2, 4, 21.2, 21.2, 0"), comment, "wide.pzl");
  EXPECT_TRUE(read) << read.detail;
  EXPECT_EQ(model.HorizontalStackCount * model.VerticalStackCount * model.ElementCount, 2400);
}

TEST(PzlText, MalformedTextsLeaveModelAndComment) {
  const std::string head = "bad\r\n*\r\n14\r\n***Wires***\r\n";
  const std::string wires = "2\r\n0,-5,10,0,5,10,0.001,0\r\n1,-5,10,1,5,10,0.001,0\r\n";
  const std::string rest = "***Load***\r\n0,0\r\n***Segmentation***\r\n\r\n***G/H/M/R/AzEl/X***\r\n0,0\r\n";
  auto withSource = [&](const std::string& sourceLines) {
    return head + wires + "***Source***\r\n" + sourceLines + rest;
  };
  auto withGround = [&](const std::string& groundLine) {
    return head + wires + "***Source***\r\n0,1\r\n***Load***\r\n0,0\r\n***Segmentation***\r\n\r\n" +
           "***G/H/M/R/AzEl/X***\r\n" + groundLine + "\r\n";
  };
  std::string manySources = "65,1\r\n";
  for (int i = 0; i < 65; ++i) manySources += "w1c,0,1\r\n";
  std::string manyPairs = "***Load***\r\n1,1\r\nw1c,2";
  for (int i = 0; i < 31; ++i) manyPairs += ",1,2";
  struct Case {
    const char* what;
    std::string text;
    int line;
  };
  const std::vector<Case> cases = {
      {"no frequency line", "bad\r\n14\r\n***Wires***\r\n", 1},
      {"zero frequency", "bad\r\n*\r\n0\r\n", 3},
      {"frequency no number", "bad\r\n*\r\n14.2.1\r\n", 3},
      {"frequency with letters", "bad\r\n*\r\nzz7\r\n", 3},
      {"wire count with letters", head + "zz2\r\n", 5},
      {"coordinate with letters", head + "1\r\n0,-5,x10,0,5,10,0.001,0\r\n", 6},
      {"optional Q with letters", head + wires + "***Source***\r\n0,1\r\n***Load***\r\n1,1\r\nw1c,0,1,100,Q5\r\n", 12},
      {"truncated wires", head + "3\r\n0,-5,10,0,5,10,0.001,0\r\n", 7},
      {"wire line missing before the next section", head + "2\r\n0,-5,10,0,5,10,0.001,0\r\n***Source***\r\n", 7},
      {"2501 wires", head + "2501\r\n", 5},
      {"bad coordinate", head + "1\r\n0,-5,1.0.0,0,5,10,0.001,0\r\n", 6},
      {"65 sources", withSource(manySources), 9},
      {"tag 0", withSource("1,1\r\nw0c,0,1\r\n"), 10},
      {"source on a missing wire", withSource("1,1\r\nw3c,0,1\r\n"), 10},
      {"offset beyond the wire", withSource("1,1\r\nw1c+40,0,1\r\n"), 10},
      {"magnitude missing", withSource("1,1\r\nw1c,0\r\n"), 10},
      {"31 value pairs", head + wires + "***Source***\r\n0,1\r\n" + manyPairs + "\r\n", 12},
      {"unknown load type", head + wires + "***Source***\r\n0,1\r\n***Load***\r\n1,1\r\nw1c,5,1\r\n", 12},
      {"11 taper sets", head + wires + "$$$Taper wire set$$$\r\n11\r\n", 9},
      {"stacked sources beyond 64",
       head + "1, 65, 1, 2, 0, 0\r\n0,-5,10,0,5,10,0.001,0\r\n***Source***\r\n1,1\r\nw1c,0,1\r\n" + rest, 5},
      // The SWR's reference impedance: 0 stands for 50 Ohm, below it nothing has a meaning.
      {"negative Z0 R", withGround("4,0,0,-50"), 15},
      {"Z0 R beyond the record", withGround("4,0,0,1e300"), 15},
  };
  std::string comment;
  ANTDEF model = ReadFixture(comment);
  const std::string before = ModelFingerprint(model);
  const std::string commentBefore = comment;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const PzlTextResult result = ParsePzlText(model, c.text, comment, "test.pzl");
    EXPECT_FALSE(result);
    EXPECT_EQ(result.RunFrequency, 0.0);  // the window's run-frequency box keeps its text
    EXPECT_EQ(result.message, "Invalid format of file test.pzl.");
    EXPECT_EQ(result.position, c.line) << result.detail;
    EXPECT_EQ(ModelFingerprint(model), before);
    EXPECT_EQ(comment, commentBefore);
  }
  EXPECT_FALSE(ParsePzlText(model, TextLines(), comment, "empty.pzl"));
}

}  // namespace
}  // namespace vorlix
