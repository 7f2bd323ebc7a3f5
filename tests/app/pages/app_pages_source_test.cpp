// The sources page: wire and segment boxes, the voltage in both forms, arrows, captions,
// check marks and Start, and the refusals (garbage, engine busy).
#include "model/text/number_format.h"
#include "model/wires/real_wires.h"
#include "tests/app/fixtures/app_pages_fixture.h"
#include "tests/app/fixtures/window_parts.h"

namespace vorlix {
namespace {

int Segments(TMainWnd& window, int numbered_wire) {
  const CRealWires& wires = window.Doc().TheRealWires();
  const int real = wires.NumberedWires[static_cast<std::size_t>(numbered_wire - 1)].RealWire - 1;
  return wires.Wires[static_cast<std::size_t>(real)].Segments;
}

TEST_F(PagesWindowTest, SourceWireAndSegmentBoxesMoveTheSourceOnBothEnginesSegment) {
  auto window = OpenOnPage("yagi3.vxq", kSourceTab);
  const ANTDEF& model = window->AntDef();
  const ANTCARD& source = model.Sources[0];
  EXPECT_TRUE(Child<QWidget>(*window, "SrcPan")->isEnabled());
  EXPECT_EQ(Edit(*window, "SwrEd")->text(), "2");
  const int n1 = Segments(*window, 1);

  struct Case {
    const char* typed;
    const char* shown;
    int tag;
    bool moved;
  };
  // A number is taken when the edit ends; one out of range is refused and the source stays.
  for (const Case& c :
       {Case{"3", "3", 3, true}, Case{"9", "3", 3, false}, Case{"0", "3", 3, false}, Case{"2", "2", 2, true}}) {
    ForgetTheChanges(*window);
    Enter(Edit(*window, "SwrEd"), c.typed);
    EXPECT_EQ(Edit(*window, "SwrEd")->text(), c.shown) << c.typed;
    EXPECT_EQ(source.I2, c.tag) << c.typed;
    const int n = Segments(*window, c.tag);
    EXPECT_EQ(source.I3, n / 2 + 1) << c.typed;
    EXPECT_DOUBLE_EQ(source.F7, (source.I3 - 0.5) / n) << c.typed;  // MININEC feeds the same segment
    EXPECT_EQ(model.Modified, c.moved ? 1 : 0) << c.typed;
  }
  EXPECT_EQ(List(*window, "SourceLB")->item(0)->text(), "S1    V = 1.0  dg = 0.0");

  Enter(Edit(*window, "SwrEd"), "1");
  ASSERT_EQ(source.I2, 1);
  EXPECT_EQ(Child<QLabel>(*window, "SposLb")->text(),
            QString("Pos = %1%").arg(QString::fromStdString(FloatToText1((n1 / 2 + 0.5) * 100.0 / n1))));
  for (const Case& c : {Case{"3", "3", 3, true}, Case{"0", "3", 3, false}, Case{"99999", "3", 3, false}}) {
    ForgetTheChanges(*window);
    Enter(Edit(*window, "SposEd"), c.typed);
    EXPECT_EQ(Edit(*window, "SposEd")->text(), c.shown) << c.typed;
    EXPECT_EQ(source.I3, c.tag) << c.typed;
    EXPECT_DOUBLE_EQ(source.F7, (source.I3 - 0.5) / n1) << c.typed;
    EXPECT_EQ(model.Modified, c.moved ? 1 : 0) << c.typed;
  }
  Spin(*window, "SposUD", UpDownPair::kDown);
  EXPECT_EQ(source.I3, 2);
  Spin(*window, "SwrUD", UpDownPair::kUp);
  EXPECT_EQ(source.I2, 2);
}

TEST_F(PagesWindowTest, SourceVoltageInBothFormsWithArrowsAndCaptions) {
  auto window = OpenOnPage("yagi3.vxq", kSourceTab);
  const ANTCARD& source = window->AntDef().Sources[0];
  struct Case {
    const char* first;
    const char* first_text;
    const char* second;
    const char* second_text;
    const char* out1;
    const char* out1_text;
    const char* out2;
    const char* out2_text;
  };
  const Case cases[] = {
      {"EvEd", "2", "EfiEd", "90", "EreEd", "0.0", "EimEd", "2.0"},  // never "-0.0"
      {"EreEd", "3", "EimEd", "4", "EvEd", "5.0", "EfiEd", "53.1"},
      {"EreEd", "-1", "EimEd", "0", "EvEd", "1.0", "EfiEd", "180.0"},
  };
  for (const Case& c : cases) {
    Type(Edit(*window, c.first), c.first_text);
    Type(Edit(*window, c.second), c.second_text);
    EXPECT_EQ(Edit(*window, c.out1)->text(), c.out1_text) << c.first_text << " " << c.second_text;
    EXPECT_EQ(Edit(*window, c.out2)->text(), c.out2_text) << c.first_text << " " << c.second_text;
  }
  EXPECT_DOUBLE_EQ(source.F1, -1.0);
  EXPECT_EQ(List(*window, "SourceLB")->item(0)->text(), "S1  Ere = -1.0  Eim = 0.0");

  struct Spin_ {
    const char* typed;
    int direction;
    const char* shown;
  };
  for (const Spin_& s : {Spin_{"355", UpDownPair::kUp, "5.0"}, Spin_{"-355", UpDownPair::kDown, "-5.0"}}) {
    Type(Edit(*window, "EfiEd"), s.typed);
    Spin(*window, "SfiUD", s.direction);
    EXPECT_EQ(Edit(*window, "EfiEd")->text(), s.shown) << s.typed;
  }
  EXPECT_NEAR(std::atan2(source.F2, source.F1) * 180.0 / 3.141592653589793, -5.0, 1e-9);

  // Caret steps in "12.345": tens before the 1, tenths beside the point, the smallest step at the end.
  struct Step {
    const char* edit;
    int tag;
    int caret;
    double step;
  };
  for (const Step& s : {Step{"EvEd", 1, 0, 10.0}, Step{"EvEd", 1, 2, 0.1}, Step{"EvEd", 1, 3, 0.1},
                        Step{"EvEd", 1, 6, 0.001}, Step{"EfiEd", 2, 6, 0.1}}) {
    Type(Edit(*window, s.edit), "12.345");
    ClickAtCaret(Edit(*window, s.edit), s.caret);
    EXPECT_DOUBLE_EQ(SourcesPageOf(*window).SourceStep(s.tag), s.step) << s.edit << " " << s.caret;
  }
  Spin(*window, "SevUD", UpDownPair::kUp);  // 12.345 + 0.001
  EXPECT_EQ(Edit(*window, "EvEd")->text(), "12.346");
}

TEST_F(PagesWindowTest, SourceCheckMarksDriveStartAndGarbageChangesNothing) {
  auto window = OpenOnPage("yagi3.vxq", kSourceTab);
  const ANTDEF& model = window->AntDef();
  CheckListBox* sources = List(*window, "SourceLB");
  EXPECT_TRUE(StartButton(*window)->isEnabled());
  sources->setFocus();
  QTest::keyClick(sources, Qt::Key_Return);
  EXPECT_EQ(model.Sources[0].Flag, 0);
  EXPECT_FALSE(StartButton(*window)->isEnabled());  // once the change has been checked
  EXPECT_EQ(model.Modified, 1);
  QTest::keyClick(sources, Qt::Key_Return);
  EXPECT_TRUE(StartButton(*window)->isEnabled());

  ForgetTheChanges(*window);
  const std::string before = ModelImage(*window);
  for (const char* edit : {"EvEd", "EfiEd", "EreEd", "EimEd"})
    for (const char* keys : {"-", ".", "-."}) Type(Edit(*window, edit), keys);
  Edit(*window, "SwrEd")->selectAll();
  Edit(*window, "SwrEd")->insert("x1");  // pasted
  EXPECT_EQ(ModelImage(*window), before);
  {
    auto call = CalculationOf(*window).EngineBusy().BeginEngineCall([] {});
    Type(Edit(*window, "SwrEd"), "1");
    Type(Edit(*window, "EreEd"), "7");
    Spin(*window, "SposUD", UpDownPair::kUp);
    QTest::keyClick(sources, Qt::Key_Return);
    EXPECT_EQ(ModelImage(*window), before);
  }
  EXPECT_EQ(model.Modified, 0);

  // Deleting the only source leaves the panel disabled and its boxes empty.
  Popup(*window, sources, "Sr2");
  EXPECT_EQ(model.SourceCount, 0);
  EXPECT_FALSE(Child<QWidget>(*window, "SrcPan")->isEnabled());
  for (const char* edit : {"SwrEd", "SposEd", "EvEd", "EfiEd", "EreEd", "EimEd"})
    EXPECT_TRUE(Edit(*window, edit)->text().isEmpty()) << edit;
}

// A frequency typed into "F of calculation" segments the wires anew; the source and the load
// on tag 0 keep their places (the middles of wires 1 and 2) under new segment numbers, which
// the Src and Load pages show as soon as they are looked at again, without a click on the item.
TEST_F(PagesWindowTest, TheSourceAndLoadPagesShowTheSegmentsOfANewSegmentation) {
  auto window = StartWindow();
  {
    MessageBoxAnswers answers;  // what the model check says of the deck
    OpenThroughMenu(*window, dialogs_,
                    WriteModelText("c.nec",
                                   "CM C: two wires fed by absolute segment 6, loaded on 17\nCE\n"
                                   "GW 1 11 -5 0 10 5 0 10 0.001\nGW 2 11 -5 2 10 5 2 10 0.001\nGE 0\n"
                                   "EX 0 0 6 0 1 0\nLD 4 0 17 17 100 0\nFR 0 1 0 0 14.2 0\nEN\n"));
  }
  const auto note = [&](const char* name) { return Child<QLabel>(*window, name)->text().toStdString(); };
  ClickTab(*window, kSourceTab);
  EXPECT_EQ(note("SplaceLb"), "Wire 0 counts the model's segments: segment 6 of the model (wire 1, segment 6)");
  ClickTab(*window, kLoadTab);
  EXPECT_EQ(note("LPlaceLb"), "Wire 0 counts the model's segments: segment 17 of the model (wire 2, segment 6)");

  ClickTab(*window, 0);
  auto* frequency = Child<QComboBox>(*window, "DoFreq");
  ModelWindowTest::TypeInto(frequency, "14.2");
  QTest::keyClick(frequency, Qt::Key_Tab);
  const int n1 = Segments(*window, 1);
  const int n2 = Segments(*window, 2);
  ASSERT_NE(n1, 11);  // the rule's counts replaced the deck's
  const int source = (n1 + 1) / 2;
  const int load = n1 + (n2 + 1) / 2;
  ASSERT_EQ(window->AntDef().Sources[0].I3, source);
  ASSERT_EQ(window->AntDef().Loads[0].I3, load);

  ClickTab(*window, kSourceTab);
  EXPECT_EQ(Edit(*window, "SposEd")->text(), QString::number(source));
  EXPECT_EQ(note("SposLb"), "Pos = 50.0%");
  EXPECT_EQ(note("SplaceLb"),
            QString("Wire 0 counts the model's segments: segment %1 of the model (wire 1, segment %1)")
                .arg(source)
                .toStdString());
  ClickTab(*window, kLoadTab);
  EXPECT_EQ(Edit(*window, "LPosEd")->text(), QString::number(load));
  EXPECT_EQ(note("LPlaceLb"),
            QString("Wire 0 counts the model's segments: segment %1 of the model (wire 2, segment %2)")
                .arg(load)
                .arg((n2 + 1) / 2)
                .toStdString());
}

// "Add source" and "Add load" act on the wire chosen on the Wire page, or on the first wire when
// none is chosen; a source added comes ticked, so Start takes it at once.
TEST_F(PagesWindowTest, AddSourceAndAddLoadTakeTheChosenOrTheFirstWireAndANewSourceIsTicked) {
  struct Case {
    const char* what;
    int chosen_row;  // -1: no wire chosen
    bool source;
    std::int32_t tag;
  };
  const Case cases[] = {
      {"source, no wire chosen", -1, true, 1},
      {"source on the chosen wire", 2, true, 3},
      {"load, no wire chosen", -1, false, 1},
      {"load on the chosen wire", 2, false, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto window = OpenOnPage("yagi3.vxq", kSourceTab);  // its source drives wire 2
    const ANTDEF& model = window->AntDef();
    CheckListBox* sources = List(*window, "SourceLB");
    sources->setFocus();
    QTest::keyClick(sources, Qt::Key_Return);  // that source unticked: Start has none
    ASSERT_FALSE(StartButton(*window)->isEnabled());
    ClickTab(*window, kWireTab);
    if (c.chosen_row >= 0) ClickItem(List(*window, "WrsLB"), c.chosen_row);
    ClickTab(*window, c.source ? kSourceTab : kLoadTab);
    CheckListBox* list = List(*window, c.source ? "SourceLB" : "LoadsLB");
    const char* item = c.source ? "Sr1" : "Ld1";
    EXPECT_TRUE(PopupItemEnabled(*window, list, item));
    const int count = c.source ? model.SourceCount : model.LoadCount;
    Popup(*window, list, item);
    ASSERT_EQ(c.source ? model.SourceCount : model.LoadCount, count + 1);
    const ANTCARD& added =
        c.source ? model.Sources[static_cast<std::size_t>(count)] : model.Loads[static_cast<std::size_t>(count)];
    EXPECT_EQ(added.I2, c.tag);
    EXPECT_EQ(list->Checked(count), c.source);
    EXPECT_EQ(added.Flag, c.source ? 1 : 0);  // a load waits for its values and its tick
    EXPECT_EQ(StartButton(*window)->isEnabled(), c.source);
  }
}

}  // namespace
}  // namespace vorlix
