#pragma once
// The one-line text prompt: a caption, a prompt text above the line, OK and Cancel.
#include <QString>

class QWidget;

namespace vorlix {

// The object name of the prompt while it runs.
inline constexpr const char* kInputQueryName = "InputQuery";

// Runs the prompt modally over `owner` with `value` as the proposed text. True after OK, with
// `value` holding the text typed; false after Cancel, with `value` unchanged.
bool InputQuery(QWidget* owner, const QString& caption, const QString& prompt, QString& value);

}  // namespace vorlix
