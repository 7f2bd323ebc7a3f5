#pragma once
// A resizable modal editor for a longer text (the model's comment). Its place, size and
// memo font are kept in the section "Textf" of the settings file.
#include <QString>
#include <string>

#include "platform/gui/dialog_base.h"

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

 protected:
  bool StoreFields() override { return true; }
  void done(int result) override;

 private:
  void FontBtnClick();
  void ReadIni();
  void WriteIni() const;

  QString settings_file_;
  QPlainTextEdit* Memo = nullptr;
  QPushButton* FontBtn = nullptr;
};

}  // namespace vorlix
