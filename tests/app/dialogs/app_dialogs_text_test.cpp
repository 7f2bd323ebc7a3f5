// The comment editor opened by "Comment": typing, OK and Cancel, the place, size and font
// kept in [Textf] (also for a maximised window or one moved off the screen's left edge)
// and the engine-busy refusal.
#include <QFontDialog>
#include <QPlainTextEdit>

#include "app/dialogs/text_edit_dlg.h"
#include "app/shared/main_commands.h"
#include "platform/core/ini_file.h"
#include "tests/app/fixtures/app_dialogs_fixture.h"
#include "tests/app/fixtures/window_parts.h"

namespace vorlix {
namespace {

class TextEditDialogTest : public DialogWindowTest {
 protected:
  // Triggers the main window's Comment action inside WithDialog, which hands the opened
  // TTextEditDlg to drive; RefusedDuringAnEngineCall expects false from it when no editor opens.
  static bool EditComment(TMainWnd& window, const std::function<void(TTextEditDlg&)>& drive) {
    return WithDialog<TTextEditDlg>([&] { window.Commands()[Command::Comment]->trigger(); }, drive);
  }
  static QPlainTextEdit* Memo(TTextEditDlg& dialog) { return dialog.findChild<QPlainTextEdit*>("Memo"); }
  static void TypeAtEnd(TTextEditDlg& dialog, const QString& text) {
    QPlainTextEdit* memo = Memo(dialog);
    memo->setFocus();
    // Ctrl+End puts the caret after the existing comment, so the typed text is appended rather
    // than inserted at the start.
    QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(memo, text);
  }
};

TEST_F(TextEditDialogTest, OkStoresTheCommentCancelAndUnchangedOkKeepTheModel) {
  auto window = StartWindow();
  ASSERT_TRUE(window->OpenModelFile(Example("dipole.vxq")));
  MarkFresh(*window);
  // Baseline snapshot: the Cancel and unchanged-OK openings below must leave the model equal to
  // it.
  const std::string before = ModelImage(*window);
  const std::string comment = window->Doc().ModelComment();
  // Cancel after typing, and OK without a change, leave the model byte-identical.
  ASSERT_TRUE(EditComment(*window, [](TTextEditDlg& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Edit Comments");
    TypeAtEnd(dialog, "lost");
    PressCancel(dialog);
  }));
  ASSERT_TRUE(EditComment(*window, [](TTextEditDlg& dialog) { PressOk(dialog); }));
  EXPECT_EQ(ModelImage(*window), before);
  EXPECT_EQ(window->AntDef().Modified, 0);
  ASSERT_TRUE(EditComment(*window, [&](TTextEditDlg& dialog) {
    // The memo shows the comment with its carriage returns removed, while the stored comment keeps
    // them, as the check after OK shows.
    EXPECT_EQ(Memo(dialog)->toPlainText(), QString::fromStdString(comment).remove('\r'));
    TypeAtEnd(dialog, "\tsecond line");
    PressOk(dialog);
  }));
  // The comment keeps its "\r\n" line ends.
  EXPECT_EQ(window->Doc().ModelComment(), comment + "\tsecond line");
  // Only the OK that really changed the text marks the model modified.
  EXPECT_NE(window->AntDef().Modified, 0);
}

TEST_F(TextEditDialogTest, PlaceSizeAndFontAreKeptBesideTheOtherSettings) {
  auto window = StartWindow();
  ASSERT_TRUE(EditComment(*window, [](TTextEditDlg& dialog) {
    // 566 by 501 is the size the editor opens with while [Textf] holds no stored place.
    EXPECT_EQ(dialog.size(), QSize(566, 501));  // the form's size before anything is stored
    dialog.resize(700, 520);
    dialog.move(120, 90);
    PressCancel(dialog);
  }));
  // Cancel still stores the place and size: the editor was closed with Cancel, yet Left, Top,
  // Width and Height read back as set.
  IniFile ini = ReadBack();
  EXPECT_EQ(ini.ReadInteger("Textf", "Left", -1), 120);
  EXPECT_EQ(ini.ReadInteger("Textf", "Top", -1), 90);
  EXPECT_EQ(ini.ReadInteger("Textf", "Width", -1), 700);
  EXPECT_EQ(ini.ReadInteger("Textf", "Height", -1), 520);
  // FSize is written straight into the file between openings, so the next editor must read the
  // font size from the file when it opens.
  ini.WriteInteger("Textf", "FSize", 15);
  ASSERT_TRUE(ini.UpdateFile().ok);
  ASSERT_TRUE(EditComment(*window, [](TTextEditDlg& dialog) {
    EXPECT_EQ(dialog.pos(), QPoint(120, 90));
    EXPECT_EQ(dialog.size(), QSize(700, 520));
    EXPECT_EQ(Memo(dialog)->font().pointSize(), 15);
    PressCancel(dialog);
  }));
  // Closing the main window writes its own settings; the checks after it show that [Textf]
  // survived that write.
  ASSERT_TRUE(CloseWindow(*window));
  // The main window's own settings and [Textf] live side by side in one file.
  const IniFile after = ReadBack();
  EXPECT_EQ(after.ReadInteger("Textf", "Width", -1), 700);
  EXPECT_EQ(after.ReadInteger("Textf", "FSize", -1), 15);
  EXPECT_GT(after.ReadSection("Textf").size(), 0u);
  // More than one '[' means the file holds at least one section besides [Textf].
  EXPECT_GT(IniText().count('['), 1);
}

TEST_F(TextEditDialogTest, MaximisedKeepsTheNormalPlaceAndOffLeftIsStoredAsZero) {
  auto window = StartWindow();
  ASSERT_TRUE(EditComment(*window, [](TTextEditDlg& dialog) {
    dialog.resize(640, 480);
    dialog.move(-60, 70);  // partly off the screen's left edge
    PressCancel(dialog);
  }));
  // The Left of -60 is stored as 0, while Top keeps its 70.
  EXPECT_EQ(ReadBack().ReadInteger("Textf", "Left", -1), 0);
  EXPECT_EQ(ReadBack().ReadInteger("Textf", "Top", -1), 70);
  ASSERT_TRUE(EditComment(*window, [](TTextEditDlg& dialog) {
    // The maximised state must not replace the stored normal place: after Cancel the file still
    // holds 640 by 480 at (0, 70) from the first opening.
    dialog.showMaximized();
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.isMaximized(); }, 1000));
    PressCancel(dialog);
  }));
  const IniFile ini = ReadBack();
  EXPECT_EQ(ini.ReadInteger("Textf", "Left", -1), 0);
  EXPECT_EQ(ini.ReadInteger("Textf", "Top", -1), 70);
  EXPECT_EQ(ini.ReadInteger("Textf", "Width", -1), 640);
  EXPECT_EQ(ini.ReadInteger("Textf", "Height", -1), 480);
  // A stored place off the screen opens on it.
  WriteIni("[Textf]\nLeft=-3000\nTop=-3000\nWidth=99999\nHeight=99999\n");
  ASSERT_TRUE(EditComment(*window, [](TTextEditDlg& dialog) {
    // Values far off the screen and larger than it are pulled into the available area: the
    // position lands inside it and neither side exceeds it.
    const QRect area = dialog.screen()->availableGeometry();
    EXPECT_TRUE(area.contains(dialog.pos()));
    EXPECT_LE(dialog.width(), area.width());
    EXPECT_LE(dialog.height(), area.height());
    PressCancel(dialog);
  }));
}

TEST_F(TextEditDialogTest, FontButtonChoosesTheMemoFontKeptInTheSettings) {
  auto window = StartWindow();
  const QFont chosen("DejaVu Serif", 15);
  ASSERT_TRUE(EditComment(*window, [&](TTextEditDlg& dialog) {
    const QFont before = Memo(dialog)->font();
    QPushButton* font_button = dialog.findChild<QPushButton*>("FontBtn");
    ASSERT_TRUE(WithDialog<QFontDialog>(
        [&] { QTest::mouseClick(font_button, Qt::LeftButton); },
        [&](QFontDialog& fonts) {
          // The font dialog opens on the memo's current family, compared without regard to case.
          EXPECT_EQ(fonts.currentFont().family().compare(before.family(), Qt::CaseInsensitive), 0);
          fonts.setCurrentFont(chosen);
          PressButton(fonts, QDialogButtonBox::Cancel);
        }));
    // Cancelling the font dialog leaves the memo font as it was.
    EXPECT_EQ(Memo(dialog)->font(), before);
    ASSERT_TRUE(WithDialog<QFontDialog>([&] { QTest::mouseClick(font_button, Qt::LeftButton); },
                                        [&](QFontDialog& fonts) {
                                          fonts.setCurrentFont(chosen);
                                          PressButton(fonts, QDialogButtonBox::Ok);
                                        }));
    EXPECT_EQ(Memo(dialog)->font().family(), chosen.family());
    EXPECT_EQ(Memo(dialog)->font().pointSize(), 15);
    // The font picked with OK is kept even though the editor itself is cancelled, as the FName and
    // FSize reads below show.
    PressCancel(dialog);
  }));
  const IniFile ini = ReadBack();
  EXPECT_EQ(ini.ReadString("Textf", "FName", ""), "DejaVu Serif");
  EXPECT_EQ(ini.ReadInteger("Textf", "FSize", -1), 15);
}

TEST_F(TextEditDialogTest, RefusedDuringAnEngineCall) {
  auto window = StartWindow();
  // Begins an engine call and keeps its handle, so Comment is triggered while the window counts
  // the engine as busy.
  auto call = CalculationOf(*window).EngineBusy().BeginEngineCall([] {});
  EXPECT_FALSE(EditComment(*window, [](TTextEditDlg&) {}));
}

}  // namespace
}  // namespace vorlix
