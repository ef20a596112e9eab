#include "platform/table_memory.h"

namespace zentra {

// Large pages on Windows need a privilege that an operator's account does
// not hold, so every table comes from the usual heap.
void* allocateTableMemory(size_t bytes) {
  return ::operator new(bytes);
}

void freeTableMemory(void* memory, size_t /*bytes*/) {
  ::operator delete(memory);
}

}  // namespace zentra
