// Every command that segments the wires again by the model's rule says, as a typed frequency
// does, which of the model's own segment counts (a deck's) it replaced: a wire edit, a wire
// scale, search and replace, round Value and "E1 <--> E2", each driven as a user drives it.
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QToolBar>
#include <functional>
#include <memory>

#include "app/dialogs/val_rep_dlg.h"
#include "app/dialogs/wire_ed_form.h"
#include "app/dialogs/wire_scale_dlg.h"
#include "app/shared/main_commands.h"
#include "tests/app/fixtures/app_pages_fixture.h"
#include "tests/app/fixtures/window_parts.h"

namespace vorlix {
namespace replaced_counts_test {

// Deck B: two wires of 11 segments each, their counts the deck's own (the rule gives 37).
const QByteArray kDeckB =
    "CM B\nCE\nGW 1 11 -5 0 10 5 0 10 0.001\nGW 2 11 -5 2 10 5 2 10 0.001\nGE 0\nEX 0 1 6 0 1 0\n"
    "LD 4 2 6 6 1000 0\nFR 0 1 0 0 14.2 0\nEN\n";

class ReplacedCountsTest : public PagesWindowTest {
 protected:
  static void EditWireOne(TMainWnd& window) {
    ClickTab(window, kWireTab);
    ClickItem(List(window, "WrsLB"), 0);
    Type(Edit(window, "X1Ed"), "-5.1");
    Click(window, "OKEdBtn");
  }
  static void ScaleTwice(TMainWnd& window) {
    QWidget* button = window.findChild<QToolBar*>("ToolBar1")->widgetForAction(window.Commands()[Command::WireScale]);
    ASSERT_TRUE(WithDialog<TWireScaleDlg>([&] { QTest::mouseClick(button, Qt::LeftButton); },
                                          [](TWireScaleDlg& dialog) {
                                            TypeInto(Field(dialog, "TSC"), "2");
                                            PressOk(dialog);
                                          }));
  }
  static void ReplaceFive(TMainWnd& window) {
    ASSERT_TRUE(WithDialog<TValRepDlg>(
        [&] {
          ActivateForKeys(window);
          QTest::keyClick(&window, Qt::Key_R, Qt::ControlModifier);
        },
        [](TValRepDlg& dialog) {
          TypeInto(Field(dialog, "EditOld"), "5");
          TypeInto(Field(dialog, "EditNew"), "5.5");
          PressOk(dialog);
        }));
  }
  static void RoundToThreeDigits(TMainWnd& window) {
    MessageBoxAnswers answers({QMessageBox::No, QMessageBox::Yes});  // the radii stay; rounded
    EditCommandsOf(window).EditMenuItem("K24")->trigger();
  }
};

// Each command on deck B: the memo names the deck's counts it replaced, once, with the counts
// the model now holds. (Nothing was said but after a typed frequency.)
TEST_F(ReplacedCountsTest, EveryCommandThatSegmentsAgainSaysWhichOwnCountsItReplaced) {
  const struct {
    const char* name;
    std::function<void(TMainWnd&)> command;
  } commands[] = {
      {"wire edit", EditWireOne},          {"wire scale", ScaleTwice},           {"search and replace", ReplaceFive},
      {"round Value", RoundToThreeDigits}, {"E1 <--> E2", ExchangeEndsInDialog},
  };
  for (const auto& c : commands) {
    SCOPED_TRACE(c.name);
    auto window = StartWindow();
    {
      MessageBoxAnswers answers;
      OpenThroughMenu(*window, dialogs_, WriteModelText("b.nec", kDeckB));
    }
    ASSERT_EQ(window->AntDef().Elements[0].I2, 11);
    c.command(*window);
    const ANTDEF& model = window->AntDef();
    ASSERT_NE(model.Elements[0].I2, 11) << "segmented again";
    const QString line = QString(
                             "The wires were segmented again by DM2 = %1 per wavelength at %2 MHz, replacing the "
                             "model's own segment counts: wire 1 from 11 to %3, wire 2 from 11 to %4.")
                             .arg(model.DM2)
                             .arg(model.DesignFrequency)
                             .arg(model.Elements[0].I2)
                             .arg(model.Elements[1].I2);
    const QStringList memo = MemoText(*window).split('\n');
    EXPECT_EQ(memo.count(line), 1) << line.toStdString() << "\n" << memo.join('\n').toStdString();
    ForgetTheChanges(*window);
  }
}

}  // namespace replaced_counts_test
}  // namespace vorlix
