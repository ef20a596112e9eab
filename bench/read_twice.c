/* The floor for a graph run: read the list twice, as the program once did,
 * finding every line end with memchr and doing nothing else. The program
 * reads it once, and that one reading must pay for all it does with each
 * line. */
#include <stdio.h>
#include <string.h>

static long linesOf(const char* name) {
  static char block[1 << 16];
  FILE* file = fopen(name, "rb");
  if (!file) {
    perror(name);
    return -1;
  }
  long lines = 0;
  size_t n;
  while ((n = fread(block, 1, sizeof block, file)) > 0) {
    const char* p = block;
    const char* end = block + n;
    while ((p = memchr(p, '\n', (size_t)(end - p))) != NULL) {
      ++lines;
      ++p;
    }
  }
  fclose(file);
  return lines;
}

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: %s LIST\n", argv[0]);
    return 2;
  }
  long first = linesOf(argv[1]);
  long second = linesOf(argv[1]);
  if (first < 0 || second < 0)
    return 1;
  printf("%ld %ld\n", first, second);
  return 0;
}
