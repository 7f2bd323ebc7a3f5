#pragma once
// The base of the program's dialogs: the main window's font at size 10 plus the dialog
// font offset, the whole dialog scaled by the screen height / 768, OK and Cancel in a
// QDialogButtonBox, and an OK that closes only when every field holds a valid value
// (a message names the first field that does not; nothing is stored until then).
#include <QDialog>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <optional>

class QDialogButtonBox;
class QLineEdit;

namespace vorlix {

// The dialog font offset the program accepts (its settings file and the setup dialog).
inline constexpr int kMinDialogFontOffset = -4;
inline constexpr int kMaxDialogFontOffset = 20;
// The dialogs' point size before their font offset.
inline constexpr int kDialogFontSize = 10;

class DialogBase : public QDialog {
  Q_OBJECT

 public:
  DialogBase(QWidget* parent, const QString& caption, const QString& font_family, int font_offset);

  QDialogButtonBox* Buttons() const { return buttons_; }
  void accept() override;

 protected:
  // Reads and checks every field; false after telling the user which field is wrong.
  // Only a dialog whose fields are all valid stores anything and closes with OK.
  virtual bool StoreFields() = 0;

  // Sizes the finished layout, then scales it by the screen height / 768.
  void ScaleToScreen();

  // The value read from the field (nullopt: its text is no number), checked to be finite
  // and within [minimum, maximum]; a message naming the field otherwise.
  std::optional<double> CheckField(QLineEdit* field, const QString& name, std::optional<double> value, double minimum,
                                   double maximum);
  // The field's text as a plain decimal number ("," read as "."), checked as above.
  std::optional<double> ReadPlainNumber(QLineEdit* field, const QString& name, double minimum, double maximum);
  // Tells the user that the field's value is wrong and puts the caret into it.
  void RefuseField(QWidget* field, const QString& message);

 private:
  QDialogButtonBox* buttons_ = nullptr;
};

// Where a window of `size` goes for a stored top-left corner: on the screen holding that
// corner (the primary screen when none does), moved inside its free area as far as it fits,
// so a stale or hand-edited settings file cannot put a dialog out of reach.
QPoint PlaceOnScreen(QPoint stored, QSize size);

// A window's stored place and size brought onto the screen: the size kept within
// [minimum, the free area of the screen holding the place], then placed as above. The
// stored numbers are never added to each other, so no stored value can overflow.
QRect FitOnScreen(QPoint stored_place, QSize stored_size, QSize minimum);

// Where a window of `size` opens when nothing is stored: beside `owner` on its right where it
// fits on the owner's screen, else against the owner's right edge; its top at the owner's
// top; and always inside the screen's free area, so it covers as little of the owner as the
// screen allows.
QPoint PlaceBeside(const QWidget& owner, QSize size);

// A typed "," becomes "." in the edit (the program's decimal point is always ".").
void CommaToPointWhileTyping(QLineEdit* field);

}  // namespace vorlix
