#pragma once
// The program's message boxes: errors ("Error!!!"), information ("Info") and questions
// with the product name "Vorlix" as caption. They are owned by the active window.
#include <QString>

#include "platform/core/host.h"

class QWidget;

namespace vorlix {

inline constexpr const char* kErrorCaption = "Error!!!";
inline constexpr const char* kInfoCaption = "Info";
inline constexpr const char* kQuestionCaption = "Vorlix";

void ShowErrorBox(QWidget* owner, const QString& text);
void ShowInfoBox(QWidget* owner, const QString& text);
DialogAnswer AskYesNoBox(QWidget* owner, const QString& text);
DialogAnswer AskYesNoCancelBox(QWidget* owner, const QString& text);
// The plain message box with an OK button and no caption text of its own (the file
// messages such as "File ... not found").
void ShowPlainMessage(QWidget* owner, const QString& text);

// The Qt implementation of the message-box interface, for the printf-style message helpers
// where one is installed (InstallMessageBoxes). Each box is owned by the window active at the
// time.
class QtMessageBoxes final : public MessageBoxes {
 public:
  void ShowError(std::string_view text) override;
  void ShowInfo(std::string_view text) override;
  DialogAnswer AskYesNo(std::string_view text) override;
  DialogAnswer AskYesNoCancel(std::string_view text) override;
};

}  // namespace vorlix
