#include "platform/block_pool.h"

#include <algorithm>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define BW_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define BW_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define BW_POISON(p, n) ((void)(p), (void)(n))
#define BW_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace bw::detail {
namespace {
constexpr std::size_t kChunkBytes = 64 * 1024;
constexpr std::size_t kSliceBytes = 4 * 1024;  // what a class takes of a chunk when it runs out
}  // namespace

BlockPool::BlockPool(std::size_t grain, std::size_t classes) : grain_(grain), free_(classes) {}

void* BlockPool::take(std::size_t size) {
  const std::size_t cls = size_class(size ? size : 1);
  if (cls >= free_.size()) return ::operator new(size);
  if (!free_[cls]) refill(cls);
  FreeBlock* b = free_[cls];
  // The link lies inside the free block, so it must be unpoisoned before next is read.
  BW_UNPOISON(b, (cls + 1) * grain_);
  free_[cls] = b->next;
  return b;
}

void BlockPool::give(void* block, std::size_t size) noexcept {
  const std::size_t cls = size_class(size ? size : 1);
  if (cls >= free_.size()) {
    ::operator delete(block);
    return;
  }
  auto* b = static_cast<FreeBlock*>(block);
  b->next = free_[cls];
  free_[cls] = b;
  // A freed block is out of bounds until it is taken again, so a use after free still shows.
  BW_POISON(b, (cls + 1) * grain_);
}

void BlockPool::reserve(std::size_t bytes) {
  if (unsliced_bytes_ >= bytes) return;
  chunks_.push_back(std::make_unique<std::byte[]>(std::max(bytes, kChunkBytes)));
  unsliced_ = chunks_.back().get();
  unsliced_bytes_ = std::max(bytes, kChunkBytes);
}

void BlockPool::refill(std::size_t cls) {
  const std::size_t block = (cls + 1) * grain_;
  const std::size_t slice = std::max(block, kSliceBytes / block * block);
  reserve(slice);
  std::byte* base = unsliced_;
  unsliced_ += slice;
  unsliced_bytes_ -= slice;
  // Given last to first, so that they are taken in address order: what is made one after
  // another (a scene's sequences) then lies in memory in that order, as the frames resume it.
  for (std::size_t off = slice / block * block; off >= block; off -= block)
    give(base + off - block, block);
}

BlockPool& scene_pool() {
  // Size classes of 16 bytes up to 1 KiB.
  static BlockPool pool(16, 64);
  return pool;
}

BlockPool& frame_pool() {
  // Frame thread only. Size classes of 64 bytes up to 2 KiB.
  static BlockPool pool(64, 32);
  return pool;
}

}  // namespace bw::detail
