// Fixed-size blocks by size class, for what the game makes and frees over and over (scene
// objects, components, coroutine frames): a freed block waits on its class's list for the next
// of its size, so making one in play seldom reaches the heap. Frame thread only.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace bw::detail {

class BlockPool {
 public:
  // Blocks of `grain` bytes times 1 to `classes`; larger sizes go to the heap.
  BlockPool(std::size_t grain, std::size_t classes);
  BlockPool(const BlockPool&) = delete;
  BlockPool& operator=(const BlockPool&) = delete;

  void* take(std::size_t size);
  void give(void* block, std::size_t size) noexcept;
  // Makes sure that `bytes` of blocks of any classes can be taken without the heap: a class
  // that runs out takes a slice of the current chunk, and a new chunk comes only when the
  // chunk has too little left. Called when a scene loads, for the first uses in its play.
  void reserve(std::size_t bytes);

 private:
  struct FreeBlock {
    FreeBlock* next;
  };
  std::size_t size_class(std::size_t size) const { return (size + grain_ - 1) / grain_ - 1; }
  void refill(std::size_t cls);

  std::size_t grain_;
  std::vector<FreeBlock*> free_;
  std::vector<std::unique_ptr<std::byte[]>> chunks_;
  std::byte* unsliced_ = nullptr;  // the part of the newest chunk no class has taken yet
  std::size_t unsliced_bytes_ = 0;
};

// Scene objects, components and their lists of children and components.
BlockPool& scene_pool();
// Coroutine frames.
BlockPool& frame_pool();

// A standard allocator over scene_pool(), for the lists scene objects keep.
template <class T>
struct ScenePoolAllocator {
  using value_type = T;
  ScenePoolAllocator() = default;
  template <class U>
  ScenePoolAllocator(const ScenePoolAllocator<U>&) {}
  T* allocate(std::size_t n) { return static_cast<T*>(scene_pool().take(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { scene_pool().give(p, n * sizeof(T)); }
  friend bool operator==(const ScenePoolAllocator&, const ScenePoolAllocator&) { return true; }
};

template <class T>
using PoolVector = std::vector<T, ScenePoolAllocator<T>>;

}  // namespace bw::detail
