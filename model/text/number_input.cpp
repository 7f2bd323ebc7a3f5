/*
 * Evaluates the text of a numeric field. ParseExpression folds full-width forms and commas, then
 * EvalExpression walks the text with one ExpressionReader, taking each operand from ParseOperand
 * or, after a '(', from a recursive call. A running term collects * and / until a + or -, or the
 * end, adds it into the sum. An unreadable or overlong operand, an unmatched parenthesis or text
 * after a group clears reader.ok, and the public functions then return 0 with the partial value.
 */
#include "model/text/number_input.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace vorlix {
namespace {

constexpr std::size_t kMaxFieldLength = 255;

char Peek(const ExpressionReader& reader) {
  return reader.position < reader.text.size() ? reader.text[reader.position] : '\0';
}

bool IsOperandName(std::string_view operand, char upper) {
  // Only one-character operands count; upper - 'A' + 'a' is the ASCII lower-case letter, so r and
  // R both match.
  return operand.size() == 1 && (operand[0] == upper || operand[0] == upper - 'A' + 'a');
}

// The value of an operand's text. Like reading with "%lf", a number followed by other
// characters reads as the number ("2I" is 2); no number at all is unreadable. A complete
// operand is there and is a number or a name throughout.
double OperandValue(std::string_view operand, double rValue, bool complete, bool& readable) {
  // Without complete, an empty operand reads as 0 and stays readable, so "3*" gives 0 with result
  // 1; with complete it fails.
  readable = !(complete && operand.empty());
  if (operand.empty()) return 0.0;
  if (IsOperandName(operand, 'R')) return rValue;
  if (IsOperandName(operand, 'I')) return kInchMetres;
  if (IsOperandName(operand, 'F')) return kFootMetres;
  std::string_view digits = operand;
  if (digits.front() == '+') digits.remove_prefix(1);  // from_chars takes no '+'
  double value = 0.0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // Trailing text is accepted only without complete, so "2I" reads as 2; an out-of-range number
  // such as 1e400 fails either way.
  if (digits.empty() || error != std::errc() || end == digits.data() || !std::isfinite(value) ||
      (complete && end != digits.data() + digits.size())) {
    readable = false;
    return 0.0;
  }
  return value;
}

// Length of the UTF-8 sequence at the start of a text; 1 for a byte that starts none.
std::size_t SequenceLength(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  // Lead bytes below 0xC2 give 1, as does a sequence cut short or holding a non-continuation byte,
  // so such bytes are copied singly.
  const std::size_t length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 1;
  if (length > text.size()) return 1;
  for (std::size_t k = 1; k < length; ++k)
    if ((static_cast<unsigned char>(text[k]) & 0xC0) != 0x80) return 1;
  return length;
}

}  // namespace

int OperatorPriority(char c) {
  switch (c) {
    case '\0':
      return 0;
    case '*':
    case '/':
      return 2;
    case '+':
    case '-':
      return 1;
    default:
      return -1;
  }
}

bool IsOperator(char c) { return c == '+' || c == '-' || c == '*' || c == '/'; }

void SkipBlanks(ExpressionReader& reader) {
  while (Peek(reader) == ' ' || Peek(reader) == '\t') ++reader.position;
}

double ApplyOperator(double accumulated, char op, double operand) {
  switch (op) {
    case '*':
      return accumulated * operand;
    case '+':
      return accumulated + operand;
    case '-':
      return accumulated - operand;
    case '/':
      return operand == 0.0 ? std::numeric_limits<double>::max() : accumulated / operand;
    default:
      return accumulated;
  }
}

double ParseOperand(ExpressionReader& reader, char& terminator) {
  std::string operand;
  bool too_long = false;
  terminator = '\0';
  while (reader.position < reader.text.size()) {
    const char c = reader.text[reader.position++];
    // Blanks inside an operand are dropped, so "1 2" reads as 12.
    if (c == ' ' || c == '\t') continue;
    if (c == ')') {
      terminator = ')';
      break;
    }
    // Trace of 2*-3: after '*' the operand is still empty, so the '-' joins it and -3 is read.
    if (IsOperator(c) && !operand.empty() && operand.back() != 'e' && operand.back() != 'E') {
      terminator = c;
      break;
    }
    if (operand.size() < kMaxOperandLength) {
      operand += c;
    } else {
      too_long = true;  // read to its end, but it cannot count
    }
  }
  if (too_long) {
    reader.ok = false;
    return 0.0;
  }
  bool readable = true;
  const double value = OperandValue(operand, reader.RValue, reader.complete, readable);
  if (!readable) reader.ok = false;
  return value;
}

double EvalExpression(ExpressionReader& reader, bool nested) {
  // sum_op pending between sum and term, term_op (0: none) inside the term.
  double sum = 0.0, term = 0.0;
  char sum_op = '+', term_op = 0;
  for (;;) {
    SkipBlanks(reader);
    double operand = 0.0;
    char terminator = '\0';
    if (Peek(reader) == '(') {
      ++reader.position;
      operand = EvalExpression(reader, true);
      SkipBlanks(reader);
      terminator = Peek(reader);
      if (IsOperator(terminator) || terminator == ')') {
        ++reader.position;
      } else if (terminator != '\0') {
        // "(2)3": nothing may follow a group but an operator; stop reading here.
        reader.ok = false;
        reader.position = reader.text.size();
        terminator = '\0';
      }
    } else {
      operand = ParseOperand(reader, terminator);
    }

    // Trace of 2+3*4: 2 ends at '+', so sum = 2. Then 3 ends at '*', so term = 3. Then 4 ends the
    // text, so term = 12 and sum = 2 + 12 = 14.
    term = term_op ? ApplyOperator(term, term_op, operand) : operand;
    if (OperatorPriority(terminator) == 2) {
      term_op = terminator;
      continue;
    }
    sum = ApplyOperator(sum, sum_op, term);
    term_op = 0;
    if (OperatorPriority(terminator) == 1) {
      sum_op = terminator;
      continue;
    }
    // End of the text or a ')': they must match the nesting.
    if ((terminator == ')') != nested) {
      reader.ok = false;
      reader.position = reader.text.size();
    }
    return sum;
  }
}

namespace {

int ParseExpression(double& value, std::string_view text, const DisplayUnit& unit, bool complete) {
  std::string folded = FoldWideString(text, kMaxFieldLength);
  // The 255-byte fold is evaluated; the one-byte-wider fold only sets too_long, so an overlong
  // text still yields its start's value with result 0.
  const bool too_long = FoldWideString(text, kMaxFieldLength + 1).size() > kMaxFieldLength;
  // This runs after folding, so a full-width comma also counts as a decimal point.
  for (char& c : folded)
    if (c == ',') c = '.';
  ExpressionReader reader{folded, unit.RValue};
  reader.complete = complete;
  value = EvalExpression(reader, false);
  // A division by zero stays finite as the largest double, but "1/0*2" overflows to infinity and
  // is refused here.
  return reader.ok && !too_long && std::isfinite(value) ? 1 : 0;
}

}  // namespace

int ParseNumberExpr(double& value, std::string_view text, const DisplayUnit& unit) {
  return ParseExpression(value, text, unit, false);
}

int ParseCompleteNumberExpr(double& value, std::string_view text, const DisplayUnit& unit) {
  return ParseExpression(value, text, unit, true);
}

int ParseIntExpr(int& value, std::string_view text, const DisplayUnit& unit) {
  double number = 0.0;
  const int ok = ParseNumberExpr(number, text, unit);
  // Example: -2.6 gives 2.6 + 0.5 = 3.1, stored as 3.
  const double rounded = std::fabs(number) + 0.5;
  if (std::isnan(rounded)) {
    value = 0;
  } else if (rounded >= static_cast<double>(std::numeric_limits<int>::max())) {
    value = std::numeric_limits<int>::max();
  } else {
    value = static_cast<int>(rounded);
  }
  return ok;
}

void CommaToPoint(char& key) {
  if (key == ',') key = '.';
}

char FoldWideChar(std::string_view text) {
  if (text.size() < 3) return 0;
  const auto b0 = static_cast<unsigned char>(text[0]);
  const auto b1 = static_cast<unsigned char>(text[1]);
  const auto b2 = static_cast<unsigned char>(text[2]);
  if (b0 == 0xE3 && b1 == 0x80 && b2 == 0x80) return ' ';  // U+3000 ideographic space
  if (b0 != 0xEF || (b1 != 0xBC && b1 != 0xBD) || (b2 & 0xC0) != 0x80) return 0;
  // Rebuilds the code point from the three bytes: EF BC 91 gives 0xFF11, the full-width 1, and
  // 0xFF11 - 0xFEE0 is 0x31, '1'.
  const unsigned code = 0xF000u | ((b1 & 0x3Fu) << 6) | (b2 & 0x3Fu);
  if (code < 0xFF01 || code > 0xFF5E) return 0;
  return static_cast<char>(code - 0xFEE0);
}

std::string FoldWideString(std::string_view source, std::size_t max_length) {
  std::string result;
  std::size_t i = 0;
  while (i < source.size() && result.size() < max_length) {
    if (const char folded = FoldWideChar(source.substr(i)); folded != 0) {
      result += folded;
      i += 3;
      continue;
    }
    const std::size_t length = SequenceLength(source.substr(i));
    // A sequence that would overrun max_length is not split; folding stops before it, so the
    // result never ends inside a character.
    if (result.size() + length > max_length) break;
    result.append(source.substr(i, length));
    i += length;
  }
  return result;
}

}  // namespace vorlix
