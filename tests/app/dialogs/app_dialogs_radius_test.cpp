// The wire radius dialog opened from the wire page's radius field, with its gauges, typed
// diameter and radius, and the conductor-shape dialog behind its button; the equivalent
// diameters of the five shapes checked against the physics of their limiting cases.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

#include "app/dialogs/geo_shapes.h"
#include "app/dialogs/wr_radius_form.h"
#include "app/pages/wire_page.h"
#include "model/records/antdef.h"
#include "tests/app/fixtures/app_dialogs_wire_fixture.h"
#include "tests/app/fixtures/window_parts.h"

namespace vorlix {
namespace {

TEST(ConductorShapeTest, EquivalentDiametersAgreeWithPhysicsAndGeometry) {
  const struct {
    const char* what;
    ConductorShape shape;
    double a, b;
    double expected;
    double tolerance;
  } cases[] = {
      // A thin strip of width w is, outside it, a round wire of radius w / 4 (the exact
      // conformal map of a slit onto a circle).
      {"strip 10", ConductorShape::Strip, 10.0, 0.0, 5.0, 1e-12},
      // A square of side a: equivalent radius 0.5902 a from the conformal map; the rule's
      // 0.59 a is within 0.05 % of it.
      {"square 5", ConductorShape::Square, 5.0, 0.0, 2.0 * 0.5902 * 5.0, 5e-4 * 5.9},
      // The rectangle joins the two: a square at s = l, a strip as s goes to 0.
      {"rectangle 5 x 5 is the square", ConductorShape::Rectangle, 5.0, 5.0, 1.18 * 5.0, 1e-12},
      {"rectangle 10 x 1e-9 is the strip", ConductorShape::Rectangle, 10.0, 1e-9, 5.0, 1e-8},
      {"rectangle 10 x 2", ConductorShape::Rectangle, 10.0, 2.0, 6.36, 1e-12},
      {"rectangle 2 x 10: the same conductor turned", ConductorShape::Rectangle, 2.0, 10.0, 6.36, 1e-12},
      // An ellipse with equal axes is a round wire: its own diameter.
      {"ellipse 4 x 4 is round", ConductorShape::Ellipse, 4.0, 4.0, 4.0, 1e-12},
      {"ellipse 3 x 2", ConductorShape::Ellipse, 3.0, 2.0, 2.5, 1e-12},
      {"angle 20 + 20", ConductorShape::Angle, 20.0, 20.0, 16.0, 1e-12},
  };
  for (const auto& c : cases) {
    const std::optional<double> diameter = ShapeEquivalentDiameter(c.shape, c.a, c.b);
    ASSERT_TRUE(diameter.has_value()) << c.what;
    EXPECT_NEAR(*diameter, c.expected, c.tolerance) << c.what;
  }
  // A rectangle with a side of 0 has no cross-section to speak of.
  EXPECT_FALSE(ShapeEquivalentDiameter(ConductorShape::Rectangle, 10.0, 0.0).has_value());
  EXPECT_FALSE(ShapeEquivalentDiameter(ConductorShape::Rectangle, 0.0, 0.0).has_value());
}

class RadiusDialogTest : public WireDialogTest {
 protected:
  static bool ClickRadius(TMainWnd& window, const std::function<void(TWrRadiusForm&)>& drive) {
    return WithDialog<TWrRadiusForm>([&] { QTest::mouseClick(Child<QLineEdit>(window, "RadEd"), Qt::LeftButton); },
                                     drive);
  }
  static bool ClickShapeButton(TWrRadiusForm& form, const std::function<void(TGeoShapes&)>& drive) {
    return WithDialog<TGeoShapes>(
        [&] { QTest::mouseClick(form.findChild<QAbstractButton*>("Button1"), Qt::LeftButton); }, drive);
  }
  static QString Text(QWidget& dialog, const char* field) { return dialog.findChild<QLineEdit*>(field)->text(); }
  static double Radius(TMainWnd& window, int row) { return window.AntDef().Elements[row].F7; }
};

TEST_F(RadiusDialogTest, GaugesAndTypedValuesFollowEachOtherAndOkStoresTheRadius) {
  auto window = OpenModel(Example("dipole.vxq"));
  ChooseWire(*window, 0);
  MarkFresh(*window);
  ASSERT_TRUE(ClickRadius(*window, [](TWrRadiusForm& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "WrRadiusForm");
    EXPECT_EQ(Text(dialog, "DEdit"), "2");  // the wire's 1 mm radius
    EXPECT_EQ(Text(dialog, "REdit"), "1");
    auto* gauges = dialog.findChild<QComboBox*>("AWGCB");
    EXPECT_FALSE(gauges->isEnabled());
    EXPECT_EQ(gauges->count(), 25);
    EXPECT_EQ(gauges->currentText(), "#14");
    auto* box = dialog.findChild<QCheckBox*>("CheckBox1");
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    EXPECT_TRUE(gauges->isEnabled());
    EXPECT_EQ(Text(dialog, "DEdit"), "1.63");
    EXPECT_EQ(Text(dialog, "REdit"), "0.815");
    gauges->setFocus();
    QTest::keyClick(gauges, Qt::Key_Down);
    EXPECT_EQ(gauges->currentText(), "#15");
    EXPECT_EQ(Text(dialog, "DEdit"), "1.45");
    EXPECT_EQ(Text(dialog, "REdit"), "0.725");
    EXPECT_DOUBLE_EQ(dialog.RadiusMm, 0.725);

    TypeInto(Field(dialog, "REdit"), "2");
    EXPECT_EQ(Text(dialog, "DEdit"), "4");
    TypeInto(Field(dialog, "DEdit"), "2,5");  // "," typed becomes "."
    EXPECT_EQ(Text(dialog, "DEdit"), "2.5");
    EXPECT_EQ(Text(dialog, "REdit"), "1.25");
    // The diameter takes digits and a point only: "-3" shows "3", which is not the number
    // typed, so the radius does not follow it, and OK stores the radius shown.
    TypeInto(Field(dialog, "DEdit"), "-3x");
    EXPECT_EQ(Text(dialog, "DEdit"), "3");
    EXPECT_EQ(Text(dialog, "REdit"), "1.25");
    TypeInto(Field(dialog, "DEdit"), "3");
    EXPECT_EQ(Text(dialog, "REdit"), "1.5");
    PressOk(dialog);
  }));
  EXPECT_DOUBLE_EQ(Radius(*window, 0), 0.0015);
  EXPECT_EQ(window->AntDef().Modified, 1);
  EXPECT_EQ(window->Doc().JobSettings().CalcLog, 1);  // the results belong to the old wire
  EXPECT_EQ(WiresPageOf(*window).Selected(), 1);
  EXPECT_EQ(Child<QLineEdit>(*window, "RadEd")->text(), "1.5");  // the page shows it in its unit
}

TEST_F(RadiusDialogTest, CancelEmptyAndUnchangedRadiusLeaveTheModelByteIdentical) {
  auto window = OpenModel(Example("dipole.vxq"));
  ChooseWire(*window, 0);
  MarkFresh(*window);
  const std::string before = ModelImage(*window);
  const std::function<void(TWrRadiusForm&)> endings[] = {
      [](TWrRadiusForm& dialog) {
        TypeInto(Field(dialog, "REdit"), "7");
        PressCancel(dialog);
      },
      [](TWrRadiusForm& dialog) {  // an empty radius leaves the wire as it is
        TypeInto(Field(dialog, "REdit"), "");
        PressOk(dialog);
      },
      [](TWrRadiusForm& dialog) {  // the radius typed again as it was
        TypeInto(Field(dialog, "DEdit"), "2.0");
        PressOk(dialog);
      },
  };
  for (const auto& ending : endings) {
    ASSERT_TRUE(ClickRadius(*window, ending));
    EXPECT_EQ(ModelImage(*window), before);
    EXPECT_EQ(window->AntDef().Modified, 0);
    EXPECT_EQ(window->Doc().JobSettings().CalcLog, 0);
  }
}

TEST_F(RadiusDialogTest, TextsThatGiveNoRadiusAreRefusedWithAMessage) {
  auto window = OpenModel(Example("dipole.vxq"));
  ChooseWire(*window, 0);
  MarkFresh(*window);
  const std::string before = ModelImage(*window);
  const struct {
    const char* field;
    const char* text;
    bool pasted;
    const char* message_start;
  } cases[] = {
      {"REdit", ".", false, "Radius"},     {"REdit", "-", false, "Radius"},      {"REdit", "-1", false, "Radius"},
      {"REdit", "999999", true, "Radius"}, {"REdit", "200000", false, "Radius"}, {"DEdit", ".", false, "Diameter"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " = \"" + c.text + "\"");
    MessageBoxAnswers answers;
    ASSERT_TRUE(ClickRadius(*window, [&](TWrRadiusForm& dialog) {
      QLineEdit* field = Field(dialog, c.field);
      if (c.pasted) {
        field->clear();
        field->insert(c.text);
      } else {
        TypeInto(field, c.text);
      }
      PressOk(dialog);
      EXPECT_TRUE(dialog.isVisible());
      PressCancel(dialog);
    }));
    ASSERT_EQ(answers.Texts().size(), 1);
    EXPECT_TRUE(answers.Texts().front().startsWith(c.message_start)) << answers.Texts().front().toStdString();
    EXPECT_EQ(ModelImage(*window), before);
    EXPECT_EQ(window->AntDef().Modified, 0);
  }
}

TEST_F(RadiusDialogTest, OnlyTheTaperSetIdShownMayStayNegative) {
  auto window = OpenTaperedModel();
  ChooseWire(*window, 0);
  MarkFresh(*window);
  const std::string before = ModelImage(*window);
  ASSERT_TRUE(ClickRadius(*window, [](TWrRadiusForm& dialog) {
    EXPECT_EQ(Text(dialog, "DEdit"), "-2");  // the set id -1 mm, as the wire holds it
    EXPECT_EQ(Text(dialog, "REdit"), "-1");
    PressOk(dialog);
  }));
  EXPECT_EQ(ModelImage(*window), before);
  EXPECT_EQ(window->AntDef().Modified, 0);

  MessageBoxAnswers answers;
  ASSERT_TRUE(ClickRadius(*window, [](TWrRadiusForm& dialog) {
    TypeInto(Field(dialog, "REdit"), "-2");  // the id of another set: not this wire's
    PressOk(dialog);
    EXPECT_TRUE(dialog.isVisible());
    TypeInto(Field(dialog, "REdit"), "-1");
    PressOk(dialog);
  }));
  EXPECT_EQ(answers.Texts().size(), 1);
  EXPECT_EQ(ModelImage(*window), before);

  ASSERT_TRUE(ClickRadius(*window, [](TWrRadiusForm& dialog) {
    TypeInto(Field(dialog, "REdit"), "0");  // 0 is a radius (a tapered NEC-2 wire)
    PressOk(dialog);
  }));
  EXPECT_EQ(Radius(*window, 0), 0.0);
  EXPECT_EQ(window->AntDef().Modified, 1);
}

TEST_F(RadiusDialogTest, RadiusZeroMakesNoConductorAndATaperSetShowsItsNumber) {
  auto window = OpenModel(Example("yagi3.vxq"));
  auto* conductor = Child<QCheckBox>(*window, "WrEnbCB");
  ChooseWire(*window, 2);
  ASSERT_TRUE(conductor->isChecked());
  ASSERT_TRUE(conductor->isEnabled());
  ASSERT_TRUE(ClickRadius(*window, [](TWrRadiusForm& dialog) {
    TypeInto(Field(dialog, "REdit"), "0");
    PressOk(dialog);
  }));
  const ANTCARD& wire = window->AntDef().Elements[2];
  EXPECT_EQ(wire.F7, 0.0);
  EXPECT_EQ(wire.Flag, 0);  // no radius, no conductor
  EXPECT_EQ(Child<QLineEdit>(*window, "RadEd")->text(), "0.0");
  EXPECT_FALSE(conductor->isChecked());
  EXPECT_FALSE(conductor->isEnabled());
  // The engines take the model: the wire without radius is left out.
  EXPECT_TRUE(RunCalculation(*window));

  // A taper set kept in the dialog shows its number without the sign; the wire keeps the set.
  window.reset();
  window = OpenTaperedModel();
  ChooseWire(*window, 0);
  EXPECT_EQ(Child<QLineEdit>(*window, "RadEd")->text(), "-1");
  ASSERT_TRUE(ClickRadius(*window, [](TWrRadiusForm& dialog) { PressOk(dialog); }));
  EXPECT_EQ(Child<QLineEdit>(*window, "RadEd")->text(), "1");
  EXPECT_EQ(Radius(*window, 0), -0.001);
  EXPECT_TRUE(Child<QCheckBox>(*window, "WrEnbCB")->isChecked());
  EXPECT_TRUE(Child<QCheckBox>(*window, "WrEnbCB")->isEnabled());
}

TEST_F(RadiusDialogTest, TheFiveShapesGiveTheirEquivalentDiameterAsTheWireDiameter) {
  auto window = OpenModel(Example("dipole.vxq"));
  ChooseWire(*window, 0);
  const struct {
    int tag;
    const char* a;
    const char* b;  // typed only where the shape has a second size
    const char* shown;
    const char* radius;
  } cases[] = {
      {1, "10", nullptr, "De = 5.0 mm", "2.5"}, {2, "10", "2", "De = 6.4 mm", "3.18"},
      {3, "3", "2", "De = 2.5 mm", "1.25"},     {4, "5", nullptr, "De = 5.9 mm", "2.95"},
      {5, "20", "20", "De = 16.0 mm", "8"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tag);
    ASSERT_TRUE(ClickRadius(*window, [&](TWrRadiusForm& form) {
      ASSERT_TRUE(ClickShapeButton(form, [&](TGeoShapes& shapes) {
        EXPECT_EQ(shapes.windowTitle(), "Conductor geometrical shapes");
        QTest::mouseClick(shapes.findChild<QAbstractButton*>(QString("Image%1").arg(c.tag)), Qt::LeftButton);
        EXPECT_EQ(shapes.ShapeKind, c.tag);
        EXPECT_EQ(Field(shapes, "BEdit")->isEnabled(), c.b != nullptr);
        TypeInto(Field(shapes, "AEdit"), c.a);
        if (c.b != nullptr) TypeInto(Field(shapes, "BEdit"), c.b);
        EXPECT_EQ(shapes.findChild<QLabel*>("DStText")->text(), c.shown);
        PressOk(shapes);
      }));
      EXPECT_EQ(Text(form, "REdit"), c.radius);
      EXPECT_FALSE(form.findChild<QCheckBox*>("CheckBox1")->isChecked());
      PressOk(form);
    }));
    EXPECT_DOUBLE_EQ(Radius(*window, 0), QString(c.radius).toDouble() / 1000.0);
  }
  // The shape dialog is kept for the run: the last shape and sizes come back.
  ASSERT_TRUE(ClickRadius(*window, [](TWrRadiusForm& form) {
    ASSERT_TRUE(ClickShapeButton(form, [](TGeoShapes& shapes) {
      EXPECT_EQ(shapes.ShapeKind, 5);
      EXPECT_EQ(Field(shapes, "AEdit")->text(), "20");
      EXPECT_EQ(shapes.findChild<QLabel*>("DStText")->text(), "De = 16.0 mm");
      PressCancel(shapes);
    }));
    EXPECT_EQ(Text(form, "REdit"), "8");  // Cancel leaves the radius dialog as it was
    PressCancel(form);
  }));
}

TEST_F(RadiusDialogTest, TheShapeDialogsOkNeedsAShownDiameterAboveZero) {
  auto window = OpenModel(Example("dipole.vxq"));
  ChooseWire(*window, 0);
  const struct {
    int tag;
    const char* a;
    const char* b;
    const char* shown;
  } cases[] = {
      {2, "", "", ""},              // nothing given yet
      {2, "10", "0", ""},           // a rectangle without thickness
      {1, ".", "", "De = 0.0 mm"},  // no number: a strip of width 0
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.a);
    MessageBoxAnswers answers;
    ASSERT_TRUE(ClickRadius(*window, [&](TWrRadiusForm& form) {
      ASSERT_TRUE(ClickShapeButton(form, [&](TGeoShapes& shapes) {
        QTest::mouseClick(shapes.findChild<QAbstractButton*>(QString("Image%1").arg(c.tag)), Qt::LeftButton);
        TypeInto(Field(shapes, "AEdit"), c.a);
        TypeInto(Field(shapes, "BEdit"), c.b);
        EXPECT_EQ(shapes.findChild<QLabel*>("DStText")->text(), c.shown);
        PressOk(shapes);
        EXPECT_TRUE(shapes.isVisible());
        PressCancel(shapes);
      }));
      EXPECT_EQ(Text(form, "REdit"), "1");
      PressCancel(form);
    }));
    EXPECT_EQ(answers.Texts().size(), 1);
    EXPECT_DOUBLE_EQ(Radius(*window, 0), 0.001);
  }
}

TEST_F(RadiusDialogTest, RefusedWithoutAWireAndDuringAnEngineCall) {
  auto window = OpenModel(Example("dipole.vxq"));
  EXPECT_FALSE(Child<QLineEdit>(*window, "RadEd")->isEnabled());  // no wire chosen yet
  EditCommandsOf(*window).RadEdDblClick();
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  ChooseWire(*window, 0);
  auto call = CalculationOf(*window).EngineBusy().BeginEngineCall([] {});
  EXPECT_FALSE(ClickRadius(*window, [](TWrRadiusForm&) {}));
}

}  // namespace
}  // namespace vorlix
