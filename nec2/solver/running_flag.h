#pragma once
// Sets a "call running" flag for the lifetime of a scope: the entries that must not be
// re-entered (called from within a running call of the same object, as from its host's
// log, progress or stop check) test it first.
namespace vorlix {

class running_flag {
 public:
  explicit running_flag(bool& flag) : flag_(flag) { flag_ = true; }
  ~running_flag() { flag_ = false; }
  running_flag(const running_flag&) = delete;
  running_flag& operator=(const running_flag&) = delete;

 private:
  bool& flag_;
};

}  // namespace vorlix
