#pragma once
// A resizable modal editor for a longer text (the model as text, the model's comment). Its
// place, size and memo font are kept in the section "Textf" of the settings file.
#include <QString>
#include <functional>
#include <string>

#include "platform/gui/dialog_base.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace vorlix {

class TTextEditDlg final : public DialogBase {
  Q_OBJECT

 public:
  // `settings_file` is Kivra.ini; the place is read now and written when the dialog closes.
  TTextEditDlg(QWidget* parent, const QString& font_family, int font_offset, QString settings_file);

  // True when the user pressed OK after changing the memo; `text` then holds the memo.
  // Otherwise false and `text` is unchanged.
  bool Execute(std::string& text, const QString& caption = QString());

  // What a check of the text on OK found wrong: the message to show (empty: the text will
  // do) and the 1-based line it names (0: none).
  struct TextProblem {
    QString message;
    int line = 0;
  };
  // Checks a changed text when OK is pressed: a refused text keeps the dialog open with the
  // user's text, the message shown and the caret on the line named, so no typing is lost.
  void SetTextCheck(std::function<TextProblem(const std::string&)> check) { check_ = std::move(check); }
  // Lines shown above the text (what the text does not hold of the model); none by default.
  void SetNote(const QString& note);

 protected:
  bool StoreFields() override;
  void done(int result) override;

 private:
  void FontBtnClick();
  void ReadIni();
  void WriteIni() const;
  std::string EditedText() const;
  // The caret at the start of line (1-based), which is scrolled into view.
  void PutCaretOnLine(int line);

  QString settings_file_;
  std::string original_;  // the text Execute was given
  std::function<TextProblem(const std::string&)> check_;
  QLabel* NoteLb = nullptr;
  QPlainTextEdit* Memo = nullptr;
  QPushButton* FontBtn = nullptr;
};

}  // namespace vorlix
