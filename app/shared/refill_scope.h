#pragma once
// Marks that controls are being filled from the model for as long as the scope lives: their
// change handlers see the flag and leave the model alone. The flag gets back the value it
// had, on every way out of the scope.
#include <utility>

namespace vorlix {

class RefillScope {
 public:
  explicit RefillScope(bool& refilling) : flag_(refilling), was_(std::exchange(refilling, true)) {}
  ~RefillScope() { flag_ = was_; }
  RefillScope(const RefillScope&) = delete;
  RefillScope& operator=(const RefillScope&) = delete;

 private:
  bool& flag_;
  bool was_;
};

}  // namespace vorlix
