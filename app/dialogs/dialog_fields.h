#pragma once
// Reading the dialogs' expression fields: the whole text must be a complete expression (an
// empty text, "3*" or "2I" is no value, never a number read from part of it). A typographic
// minus (U+2212, which text copied from elsewhere brings) counts as "-".
#include <QString>
#include <optional>

#include "model/text/number_input.h"
#include "platform/gui/numeric_edit.h"

namespace vorlix {

inline std::optional<double> ExpressionValue(const QString& text, const DisplayUnit& unit) {
  const std::string expression = NumericEdit::FoldNumberCharacters(text).trimmed().toStdString();
  double value = 0.0;
  if (expression.empty() || ParseCompleteNumberExpr(value, expression, unit) != 1) return std::nullopt;
  return value;
}

// A whole-number field read as ParseIntExpr reads it: |value| rounded, limited to the largest int.
inline std::optional<int> WholeExpressionValue(const QString& text, const DisplayUnit& unit) {
  const std::string expression = NumericEdit::FoldNumberCharacters(text).trimmed().toStdString();
  double complete = 0.0;
  int value = 0;
  if (expression.empty() || ParseCompleteNumberExpr(complete, expression, unit) != 1 ||
      ParseIntExpr(value, expression, unit) != 1)
    return std::nullopt;
  return value;
}

}  // namespace vorlix
