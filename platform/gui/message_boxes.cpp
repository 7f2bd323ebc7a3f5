/*
 * Wraps QMessageBox's static boxes with the program's captions and maps their buttons onto
 * DialogAnswer. Each helper falls back to the active window when no owner is given. The
 * QtMessageBoxes methods always pass no owner and turn their UTF-8 views into QString first.
 */
#include "platform/gui/message_boxes.h"

#include <QApplication>
#include <QMessageBox>

namespace vorlix {
namespace {

// A null owner takes QApplication::activeWindow(), which is itself null when no window is active,
// leaving the box unowned.
QWidget* OwnerOrActive(QWidget* owner) { return owner ? owner : QApplication::activeWindow(); }

// The size is passed explicitly because a string_view need not end in a zero.
QString FromView(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

DialogAnswer ToAnswer(QMessageBox::StandardButton button) {
  switch (button) {
    case QMessageBox::Yes:
      return DialogAnswer::Yes;
    case QMessageBox::No:
      return DialogAnswer::No;
    // Any other button, Cancel included, maps to Cancel.
    default:
      return DialogAnswer::Cancel;
  }
}

}  // namespace

void ShowErrorBox(QWidget* owner, const QString& text) {
  QMessageBox::critical(OwnerOrActive(owner), kErrorCaption, text);
}

void ShowInfoBox(QWidget* owner, const QString& text) {
  // The program's "Info" box carries the warning icon: its texts are mostly cautions.
  QMessageBox::warning(OwnerOrActive(owner), kInfoCaption, text);
}

DialogAnswer AskYesNoBox(QWidget* owner, const QString& text) {
  // Closing the box with Escape or the frame button counts as No: a Yes/No question has no Cancel.
  const auto button = QMessageBox::question(OwnerOrActive(owner), kQuestionCaption, text,
                                            QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
  return button == QMessageBox::Yes ? DialogAnswer::Yes : DialogAnswer::No;
}

DialogAnswer AskYesNoCancelBox(QWidget* owner, const QString& text) {
  // Yes is the default button, so Enter answers Yes.
  return ToAnswer(QMessageBox::question(OwnerOrActive(owner), kQuestionCaption, text,
                                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes));
}

void ShowPlainMessage(QWidget* owner, const QString& text) {
  QMessageBox::information(OwnerOrActive(owner), QString(), text, QMessageBox::Ok);
}

// No owner is passed, so each box goes to whichever window is active when it opens.
void QtMessageBoxes::ShowError(std::string_view text) { ShowErrorBox(nullptr, FromView(text)); }
void QtMessageBoxes::ShowInfo(std::string_view text) { ShowInfoBox(nullptr, FromView(text)); }
DialogAnswer QtMessageBoxes::AskYesNo(std::string_view text) { return AskYesNoBox(nullptr, FromView(text)); }
DialogAnswer QtMessageBoxes::AskYesNoCancel(std::string_view text) {
  return AskYesNoCancelBox(nullptr, FromView(text));
}

}  // namespace vorlix
