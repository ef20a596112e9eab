#include "platform/table_memory.h"

#include <sys/mman.h>

namespace zentra {
namespace {

// Below a large page's size the usual heap is as good.
constexpr size_t kLargePage = size_t{2} << 20;

}  // namespace

void* allocateTableMemory(size_t bytes) {
  if (bytes < kLargePage)
    return ::operator new(bytes);
  void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (memory == MAP_FAILED)
    throw std::bad_alloc();
#if defined(MADV_HUGEPAGE)
  // Only advice: without large pages the table is only slower to fill, and a
  // system that has no such advice (macOS) does without it.
  madvise(memory, bytes, MADV_HUGEPAGE);
#endif
  return memory;
}

void freeTableMemory(void* memory, size_t bytes) {
  if (bytes < kLargePage) {
    ::operator delete(memory);
    return;
  }
  munmap(memory, bytes);
}

}  // namespace zentra
