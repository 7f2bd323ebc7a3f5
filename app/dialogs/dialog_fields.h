#pragma once
// Reading the dialogs' expression fields: the whole text must be a valid expression
// (an empty text is no value).
#include <QString>
#include <optional>

#include "model/records/job_settings.h"
#include "model/text/number_input.h"

namespace vorlix {

inline std::optional<double> ExpressionValue(const QString& text, const JobSettingsRecord& JobSettings) {
  const std::string expression = text.trimmed().toStdString();
  double value = 0.0;
  if (expression.empty() || ParseNumberExpr(value, expression, JobSettings) != 1) return std::nullopt;
  return value;
}

// A whole-number field read as ParseIntExpr reads it: |value| rounded, limited to the largest int.
inline std::optional<int> WholeExpressionValue(const QString& text, const JobSettingsRecord& JobSettings) {
  const std::string expression = text.trimmed().toStdString();
  int value = 0;
  if (expression.empty() || ParseIntExpr(value, expression, JobSettings) != 1) return std::nullopt;
  return value;
}

}  // namespace vorlix
