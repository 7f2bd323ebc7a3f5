#pragma once
// Asks a poll (the place for a stop token) once per so much work, counted in the caller's own
// units: a loop whose steps cost from a few operations to millions then asks about as often in
// time, and a small job is never asked.
#include <cstddef>
#include <utility>

namespace vorlix {

// Poll: a callable returning bool, held by value (a lambda written in place lives as long as
// this).
template <typename Poll>
class WorkPoll {
 public:
  WorkPoll(Poll poll, std::size_t work_per_poll) : poll_(std::move(poll)), work_per_poll_(work_per_poll) {}

  // Counts work done; when the work since the last ask reaches the amount, asks the poll. False
  // when the poll, asked then, says no.
  bool Spend(std::size_t work) {
    done_ += work;
    if (done_ < work_per_poll_) return true;
    done_ = 0;
    return poll_();
  }

 private:
  Poll poll_;
  std::size_t work_per_poll_;
  std::size_t done_ = 0;
};

}  // namespace vorlix
