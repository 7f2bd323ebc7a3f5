#pragma once
// The number a box of the main window holds: a plain decimal number (no expression, no
// unit). A "," counts as the decimal point: the key filter turns a typed one into ".",
// but a pasted text or one set from code may still hold it.
#include <QString>
#include <optional>

#include "platform/core/number_text.h"

namespace vorlix {

inline std::optional<double> PlainNumber(QString text) { return ParseDoubleText(text.replace(',', '.').toStdString()); }

}  // namespace vorlix
