#pragma once
// The font chooser behind the dialogs' "Font" buttons: Qt's own font dialog rather than the
// desktop's, so it looks alike everywhere and answers the keyboard the same way.
#include <QFont>
#include <optional>

class QWidget;

namespace vorlix {

// The object name of the chooser while it runs.
inline constexpr const char* kFontDialogName = "FontDialog";

// Runs the chooser modally over `owner`, starting at `initial`; the font the user chose, or
// nullopt after Cancel.
std::optional<QFont> ChooseFont(QWidget* owner, const QFont& initial);

}  // namespace vorlix
