#pragma once

#include <cstddef>
#include <new>

namespace zentra {

/// Memory for a large table, which the system may back with large pages,
/// so that a table of millions of records is filled with a few page faults
/// rather than one per 4 KiB. Small tables come from the usual heap.
void* allocateTableMemory(size_t bytes);
void freeTableMemory(void* memory, size_t bytes);

/// An allocator for std::vector over allocateTableMemory.
template <typename T>
struct TableAllocator {
  using value_type = T;

  TableAllocator() = default;
  template <typename U>
  TableAllocator(const TableAllocator<U>&) {}

  T* allocate(size_t count) { return static_cast<T*>(allocateTableMemory(count * sizeof(T))); }
  void deallocate(T* memory, size_t count) { freeTableMemory(memory, count * sizeof(T)); }

  template <typename U>
  bool operator==(const TableAllocator<U>&) const {
    return true;
  }
};

}  // namespace zentra
