/*
 * A resizable editor for one block of text. The constructor builds the memo, the Font button and a
 * hidden note label, then restores the stored size, place and memo font. Execute loads the text,
 * remembers it for its line endings and hands back the edited text only when OK follows a real
 * change. StoreFields runs the optional check on a changed text; a refusal keeps the dialog open
 * with the caret on the named line. The place and font are written on every close, whichever
 * button ends the dialog.
 */
#include "app/dialogs/text_edit_dlg.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextBlock>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/core/ini_file.h"
#include "platform/gui/font_dialog.h"
#include "platform/gui/message_boxes.h"

namespace vorlix {

namespace {
// Keys in this section: Left, Top, Width and Height for the window, FName and FSize for the memo
// font.
constexpr const char* kSection = "Textf";
// Used when the settings file has no stored size.
constexpr int kFormWidth = 566;
constexpr int kFormHeight = 501;
// These are also the lower bounds ReadIni clamps stored sizes to.
constexpr int kMinimumWidth = 500;
constexpr int kMinimumHeight = 400;
}  // namespace

TTextEditDlg::TTextEditDlg(QWidget* parent, const QString& font_family, int font_offset, QString settings_file)
    : DialogBase(parent, "Antenna definition edit", font_family, font_offset),
      settings_file_(std::move(settings_file)) {
  setObjectName("TTextEditDlg");
  setSizeGripEnabled(true);
  Memo = new QPlainTextEdit(this);
  Memo->setObjectName("Memo");
  // Lines are shown as they are stored, with no wrapping, so line numbers in check messages match
  // what the user sees.
  Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  // Tab types a tab into the text instead of moving focus to the buttons.
  Memo->setTabChangesFocus(false);
  Memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // A fixed-pitch font at the dialog's point size; ReadIni may then replace its family and size
  // with the stored ones.
  QFont memo_font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  memo_font.setPointSize(font().pointSize());
  Memo->setFont(memo_font);
  FontBtn = Buttons()->addButton("Font", QDialogButtonBox::ActionRole);
  FontBtn->setObjectName("FontBtn");
  // OK stays the default button, so Return outside the memo accepts instead of opening the font
  // chooser.
  FontBtn->setAutoDefault(false);
  Buttons()->button(QDialogButtonBox::Ok)->setDefault(true);
  connect(FontBtn, &QPushButton::clicked, this, &TTextEditDlg::FontBtnClick);
  NoteLb = new QLabel(this);
  NoteLb->setObjectName("NoteLb");
  NoteLb->setWordWrap(true);
  // Stays hidden until SetNote is given a non-empty text.
  NoteLb->hide();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(NoteLb);
  // Stretch 1: the memo takes all the extra height when the dialog is resized.
  layout->addWidget(Memo, 1);
  layout->addWidget(Buttons());
  setMinimumSize(kMinimumWidth, kMinimumHeight);
  // Must run after the memo exists, because it sets the memo's font.
  ReadIni();
}

void TTextEditDlg::SetNote(const QString& note) {
  NoteLb->setText(note);
  NoteLb->setVisible(!note.isEmpty());
}

bool TTextEditDlg::Execute(std::string& text, const QString& caption) {
  original_ = text;
  Memo->setPlainText(QString::fromStdString(text));
  // The flag is cleared after loading, so only the user's typing marks the text as changed.
  Memo->document()->setModified(false);
  if (!caption.isEmpty()) setWindowTitle(caption);
  // Cancel and an unchanged text both return false and leave `text` as it was.
  if (exec() != QDialog::Accepted || !Memo->document()->isModified()) return false;
  text = EditedText();
  return true;
}

std::string TTextEditDlg::EditedText() const {
  QString edited = Memo->toPlainText();
  // The memo ends lines with "\n"; a text kept with "\r\n" (as model files store the
  // comment) keeps that form.
  if (QString::fromStdString(original_).contains("\r\n")) edited.replace('\n', "\r\n");
  return edited.toStdString();
}

bool TTextEditDlg::StoreFields() {
  // With no check set, or with the text unchanged, OK is accepted without checking.
  if (!check_ || !Memo->document()->isModified()) return true;
  const TextProblem problem = check_(EditedText());
  if (problem.message.isEmpty()) return true;
  ShowErrorBox(this, problem.message);
  PutCaretOnLine(problem.line);
  return false;
}

void TTextEditDlg::done(int result) {
  // Runs on every close, OK or Cancel, before the base class finishes the dialog.
  WriteIni();
  DialogBase::done(result);
}

void TTextEditDlg::PutCaretOnLine(int line) {
  // Converts the 1-based line to a 0-based block number. A line past the end gives an invalid
  // block, and the caret then stays where it was.
  const QTextBlock block = Memo->document()->findBlockByNumber(line - 1);
  if (block.isValid()) {
    QTextCursor caret(block);
    Memo->setTextCursor(caret);
    Memo->ensureCursorVisible();
  }
  Memo->setFocus();
}

void TTextEditDlg::FontBtnClick() {
  // A cancelled font chooser returns nothing, and the memo keeps its font.
  if (const std::optional<QFont> chosen = ChooseFont(this, Memo->font())) Memo->setFont(*chosen);
}

// The stored place and size are kept on the screen: a hand-edited or stale file, or a
// window left off the screen's edge, cannot lose the dialog.
void TTextEditDlg::ReadIni() {
  const IniFile ini(settings_file_.toStdString());
  const QScreen* screen = QGuiApplication::primaryScreen();
  // With no primary screen, a 1024 x 768 area is assumed.
  const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
  // The upper bound is never below the minimum, so std::clamp always gets lo <= hi, even on a
  // small screen. Example: a stored width of 3000 on a 1920-wide area gives 1920; a stored 100
  // gives 500.
  const int width =
      std::clamp(ini.ReadInteger(kSection, "Width", kFormWidth), kMinimumWidth, std::max(area.width(), kMinimumWidth));
  const int height = std::clamp(ini.ReadInteger(kSection, "Height", kFormHeight), kMinimumHeight,
                                std::max(area.height(), kMinimumHeight));
  resize(width, height);
  // Resized first, because the current size() is used to place the window.
  move(PlaceOnScreen(QPoint(ini.ReadInteger(kSection, "Left", 0), ini.ReadInteger(kSection, "Top", 0)), size()));
  QFont memo_font = Memo->font();
  memo_font.setFamily(QString::fromStdString(ini.ReadString(kSection, "FName", memo_font.family().toStdString())));
  // A stored font size is kept within 1..200 points.
  memo_font.setPointSize(std::clamp(ini.ReadInteger(kSection, "FSize", memo_font.pointSize()), 1, 200));
  Memo->setFont(memo_font);
}

void TTextEditDlg::WriteIni() const {
  IniFile ini(settings_file_.toStdString());
  if (!isMaximized()) {
    // The normal place: a maximised window keeps the last one it had.
    ini.WriteInteger(kSection, "Left", std::max(0, pos().x()));
    ini.WriteInteger(kSection, "Top", std::max(0, pos().y()));
    ini.WriteInteger(kSection, "Width", width());
    ini.WriteInteger(kSection, "Height", height());
  }
  // The font is stored even while the window is maximised.
  ini.WriteString(kSection, "FName", Memo->font().family().toStdString());
  ini.WriteInteger(kSection, "FSize", Memo->font().pointSize());
  // A settings file that cannot be written only loses the dialog's place; the main window
  // reports unwritable settings when it closes.
  static_cast<void>(ini.UpdateFile());
}

}  // namespace vorlix
