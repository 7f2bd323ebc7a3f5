#include "platform/core/large_block.h"

#include <sys/mman.h>

#include <cstdlib>

namespace vorlix {

void* AllocateBlock(std::size_t bytes) {
  if (bytes < kLargeBlockBytes) return ::operator new(bytes == 0 ? 1 : bytes);
  const std::size_t rounded = (bytes + kLargeBlockBytes - 1) / kLargeBlockBytes * kLargeBlockBytes;
  void* block = std::aligned_alloc(kLargeBlockBytes, rounded);
  if (block == nullptr) throw std::bad_alloc();
  // Only advice: where huge pages are off the block works the same with small ones.
  (void)madvise(block, rounded, MADV_HUGEPAGE);
  return block;
}

void FreeBlock(void* block, std::size_t bytes) noexcept {
  if (bytes < kLargeBlockBytes) {
    ::operator delete(block);
    return;
  }
  std::free(block);
}

}  // namespace vorlix
