#pragma once
// The NEC-2 engine's array: one contiguous block that grows with a few spare elements
// and never shrinks, so that resizing again within the capacity costs nothing.
//
// Ownership: an array either owns its block (owns_data() true) or is a view made by
// sub_array() into another array's block (owns_data() false, capacity 0). A view must
// not outlive the array it refers to and must not be used after that array grows.
// Copying gives an owning copy of the elements in use (also when copying a view);
// resizing a view detaches it into an owning array instead of touching the source.
#include <algorithm>
#include <cassert>
#include <climits>
#include <cstdint>
#include <limits>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "nec2/geometry/nec_exception.h"
#include "platform/core/large_block.h"

namespace vorlix {

template <typename T>
class safe_array {
 public:
  // Spare elements allocated beyond the requested length at every reallocation.
  static constexpr int default_growth = 2;

  safe_array() = default;
  safe_array(const safe_array& other) : growth_(other.growth_) { copy_from(other); }
  safe_array& operator=(const safe_array& other) {
    if (this != &other) {
      safe_array copy(other);
      *this = std::move(copy);
    }
    return *this;
  }
  safe_array(safe_array&& other) noexcept { take(other); }
  safe_array& operator=(safe_array&& other) noexcept {
    if (this != &other) take(other);
    return *this;
  }
  ~safe_array() = default;

  int length() const { return length_; }
  int rows() const { return rows_; }
  int cols() const { return cols_; }
  int growth() const { return growth_; }
  int capacity() const { return capacity_; }
  bool owns_data() const { return owns_data_; }
  T* data() { return data_; }
  const T* data() const { return data_; }
  T* begin() { return data_; }
  T* end() { return data_ + length_; }
  const T* begin() const { return data_; }
  const T* end() const { return data_ + length_; }

  // Makes the length n, keeping the elements in use. Storage is reallocated (n + growth
  // elements, all value-initialised, the old elements copied) only when the capacity is
  // below n; otherwise the block stays and elements past the old length keep what the
  // block held. A negative size or one past the int range of the lengths (a matrix size
  // computed in 64 bits, matrix_size.h) throws std::bad_array_new_length, which the engine
  // entries treat like any other allocation failure.
  void resize(std::int64_t n) {
    if (n < 0 || n > INT_MAX - growth_) throw std::bad_array_new_length();
    if (capacity_ < n) {
      const int new_capacity = static_cast<int>(n) + growth_;
      std::vector<T, LargeBlockAllocator<T>> block(static_cast<std::size_t>(new_capacity));
      if (length_ != 0) std::copy(data_, data_ + length_, block.begin());
      storage_ = std::move(block);
      data_ = storage_.data();
      capacity_ = new_capacity;
      owns_data_ = true;
    }
    length_ = n;
  }

  // resize(n) for a block that may take a while to touch (hundreds of megabytes): new storage is
  // value-initialised a slice at a time, and go_on asked between slices (a block of one slice
  // never asks). False, the array as it was, when go_on said no.
  template <typename GoOn>
  bool resize_asking(std::int64_t n, GoOn&& go_on) {
    if (n < 0 || n > INT_MAX - growth_) throw std::bad_array_new_length();
    if (capacity_ >= n) {
      resize(n);
      return true;
    }
    constexpr std::size_t slice = std::size_t{1} << 20;
    const auto new_capacity = static_cast<std::size_t>(n + growth_);
    std::vector<T, LargeBlockAllocator<T>> block;
    block.reserve(new_capacity);
    block.assign(data_, data_ + length_);
    for (;;) {
      block.resize(std::min(block.size() + slice, new_capacity));
      if (block.size() == new_capacity) break;
      if (!go_on()) return false;
    }
    storage_ = std::move(block);
    data_ = storage_.data();
    capacity_ = static_cast<int>(new_capacity);
    owns_data_ = true;
    length_ = static_cast<int>(n);
    return true;
  }

  // Two-dimensional form: element (r, c) is element r * cols + c.
  void resize(int rows, int cols) {
    const std::int64_t count = static_cast<std::int64_t>(rows) * cols;
    if (rows < 0 || cols < 0 || count > INT_MAX) throw std::bad_array_new_length();
    resize(count);
    rows_ = rows;
    cols_ = cols;
  }

  // Indices and ranges are 64-bit, as the offsets into a matrix are; each is checked
  // against the length.
  T& operator[](std::int64_t i) {
    assert(i >= 0 && i < length_);
    return data_[i];
  }
  const T& operator[](std::int64_t i) const {
    assert(i >= 0 && i < length_);
    return data_[i];
  }
  T& operator()(int row, int col) {
    assert(row >= 0 && row < rows_ && col >= 0 && col < cols_);
    return data_[row * cols_ + col];
  }
  const T& operator()(int row, int col) const {
    assert(row >= 0 && row < rows_ && col >= 0 && col < cols_);
    return data_[row * cols_ + col];
  }

  // A non-owning one-dimensional view of elements start .. end-1; it shares the block.
  safe_array sub_array(int start, int end) {
    check_range(start, end);
    safe_array view;
    view.growth_ = growth_;
    view.length_ = end - start;
    view.data_ = data_ + start;
    view.owns_data_ = false;
    return view;
  }
  // The view from start to the end of this array.
  safe_array sub_array(int start) { return sub_array(start, length_); }

  // Sets count elements from start to value; returns start + count.
  std::int64_t fill_range(std::int64_t start, std::int64_t count, const T& value) {
    check_range(start, start + count);
    std::fill(data_ + start, data_ + start + count, value);
    return start + count;
  }

  // Sum of elements start .. end-1; element start always counts, also when end is not
  // beyond it.
  T sum_range(int start, int end) const {
    check_range(start, std::max(end, start + 1));
    T sum = data_[start];
    for (int i = start + 1; i < end; ++i) sum += data_[i];
    return sum;
  }

  // The largest element; the type's lowest value for an empty array.
  T maximum() const {
    T largest = std::numeric_limits<T>::lowest();
    for (int i = 0; i < length_; ++i) largest = std::max(largest, data_[i]);
    return largest;
  }

  // Makes this array a copy of source (same rows and columns for a two-dimensional
  // source), resizing by the usual rule.
  void copy_from(const safe_array& source) {
    if (&source == this) return;
    if (source.rows_ != 0)
      resize(source.rows_, source.cols_);
    else {
      resize(source.length_);
      rows_ = cols_ = 0;
    }
    if (source.length_ != 0) std::copy(source.data_, source.data_ + source.length_, data_);
  }

 private:
  void take(safe_array& other) noexcept {
    length_ = std::exchange(other.length_, 0);
    rows_ = std::exchange(other.rows_, 0);
    cols_ = std::exchange(other.cols_, 0);
    growth_ = std::exchange(other.growth_, default_growth);
    data_ = std::exchange(other.data_, nullptr);
    capacity_ = std::exchange(other.capacity_, 0);
    owns_data_ = std::exchange(other.owns_data_, true);
    storage_ = std::move(other.storage_);
  }

  void check_range(std::int64_t start, std::int64_t end) const {
    if (start < 0 || end < start || end > length_)
      throw nec_exception("array range ") << start << ".." << end << " outside length " << length_;
  }

  int length_ = 0;
  int rows_ = 0;
  int cols_ = 0;
  int growth_ = default_growth;
  T* data_ = nullptr;  // into storage_, or into another array's block for a view
  int capacity_ = 0;
  bool owns_data_ = true;
  // Large blocks (the matrix) on huge pages where the system gives them.
  std::vector<T, LargeBlockAllocator<T>> storage_;
};

}  // namespace vorlix
