#pragma once
// The NEC-2 engine's exception: a message text built by stream insertion.
// Thrown and caught by value; the engine entries catch it and show the text.
#include <exception>
#include <locale>
#include <sstream>
#include <string>
#include <utility>

namespace vorlix {

class nec_exception : public std::exception {
 public:
  nec_exception() = default;
  explicit nec_exception(std::string message) : message_(std::move(message)) {}

  // Appends the text form of value (numbers in the C locale, whatever the user's).
  template <typename Value>
  nec_exception& operator<<(const Value& value) {
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << value;
    message_ += text.str();
    return *this;
  }

  const std::string& message() const { return message_; }
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

}  // namespace vorlix
