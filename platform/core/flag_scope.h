#pragma once
// Sets a flag for as long as the scope lives; the flag gets back the value it had on every
// way out of the scope, so scopes nest and a failing step cannot leave it set.
#include <utility>

namespace vorlix {

class FlagScope {
 public:
  explicit FlagScope(bool& flag) : flag_(flag), was_(std::exchange(flag, true)) {}
  ~FlagScope() { flag_ = was_; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  bool& flag_;
  bool was_;
};

}  // namespace vorlix
