#pragma once
// Reading numbers typed into edit fields. A field holds an arithmetic expression:
// operands joined by + - * / with parentheses, * and / binding tighter, each level
// applied left to right, blanks ignored. An operand is a decimal number or one of the
// constants R (the RValue of the display unit given, the wavelength at the design frequency), I (an inch, 0.0254 m) and
// F (a foot, 0.3048 m), compared without regard to case. Full-width digits and letters
// are folded to ASCII first and "," counts as a decimal point.
#include <cstddef>
#include <string>
#include <string_view>

#include "model/text/length_units.h"

namespace vorlix {

// Evaluates a field's text (at most 255 characters) into value (0 for an empty text).
// Returns 1 when the whole text was a valid expression, else 0; the value is then what
// could be read, unreadable operands counting as 0. A text longer than 255 characters,
// an unbalanced parenthesis or a value that is not finite also give 0.
int ParseNumberExpr(double& value, std::string_view text, const DisplayUnit& unit);

// ParseNumberExpr for a field that must hold a complete expression and nothing else: an
// operand left out ("3*", "2+", "()") or one with characters after its number ("2I", "1..2")
// makes the text no value (0 returned) where ParseNumberExpr reads what it can.
int ParseCompleteNumberExpr(double& value, std::string_view text, const DisplayUnit& unit);

// ParseNumberExpr, then the integer part of |value| + 0.5 (the sign is dropped),
// limited to the largest int.
int ParseIntExpr(int& value, std::string_view text, const DisplayUnit& unit);

// Key filter of the numeric edit fields: a typed "," becomes ".".
void CommaToPoint(char& key);

// Folding of full-width (double-byte) forms. The text is UTF-8: a full-width form of a
// printable ASCII character (U+FF01..U+FF5E) folds to that character, the ideographic
// space to a blank. FoldWideChar gives the folded character for the start of the text,
// or 0 when it does not start with such a form.
char FoldWideChar(std::string_view text);
// Folds a text into at most max_length bytes; other characters are copied whole.
std::string FoldWideString(std::string_view source, std::size_t max_length);

// The evaluator's steps, exposed for the edit fields' own checks and for tests.
struct ExpressionReader {
  std::string_view text;
  double RValue = 1.0;  // the value of the constant R
  std::size_t position = 0;
  bool ok = true;         // every operand could be read and the parentheses match
  bool complete = false;  // an operand must be there and be read whole
};

constexpr std::size_t kMaxOperandLength = 79;

// 0 for the end of the text ('\0'), 2 for '*' and '/', 1 for '+' and '-', -1 otherwise.
int OperatorPriority(char c);
bool IsOperator(char c);
void SkipBlanks(ExpressionReader& reader);
// accumulated op operand; a division by exactly 0 gives the largest finite double.
double ApplyOperator(double accumulated, char op, double operand);
// Reads one operand and the character that ended it: an operator, ')' (consumed) or '\0'
// at the end. A sign right at the start of the operand or after an exponent 'e' belongs
// to the operand, so -5, 2*-3 and 1.5e-3 read as expected.
double ParseOperand(ExpressionReader& reader, char& terminator);
// Evaluates up to the end of the text, or, when nested, up to the ')' that closes the group.
double EvalExpression(ExpressionReader& reader, bool nested);

}  // namespace vorlix
