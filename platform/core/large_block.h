#pragma once
// Memory for the engines' large arrays (the interaction matrices): blocks from 2 MB on are
// aligned to 2 MB and offered to the kernel for huge pages. A matrix of thousands of
// unknowns then takes a few hundred page faults on its first touch instead of a hundred
// thousand, and the factorisation's strided walks miss the address translation far less.
#include <cstddef>
#include <new>

namespace vorlix {

// Blocks of at least this many bytes are large.
inline constexpr std::size_t kLargeBlockBytes = std::size_t{2} << 20;

// A block of at least bytes bytes (any size; the large ones as above). Throws
// std::bad_alloc when there is no memory; free it with FreeBlock and the same size.
void* AllocateBlock(std::size_t bytes);
void FreeBlock(void* block, std::size_t bytes) noexcept;

// The allocator of containers that may hold a large array.
template <typename T>
struct LargeBlockAllocator {
  using value_type = T;

  LargeBlockAllocator() = default;
  template <typename U>
  LargeBlockAllocator(const LargeBlockAllocator<U>&) noexcept {}  // NOLINT(google-explicit-constructor)

  T* allocate(std::size_t n) {
    static_assert(alignof(T) <= alignof(std::max_align_t), "over-aligned elements");
    if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
    return static_cast<T*>(AllocateBlock(n * sizeof(T)));
  }
  void deallocate(T* block, std::size_t n) noexcept { FreeBlock(block, n * sizeof(T)); }

  template <typename U>
  bool operator==(const LargeBlockAllocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace vorlix
