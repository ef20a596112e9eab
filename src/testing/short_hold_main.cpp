// The program as shipped, except for how long a failed graph run holds the
// screen.

#include "app/program.h"
#include "testing/short_hold.h"

int main(int argc, char** argv) {
  return zentra::runOnSystem(argc, argv, zentra::kShortGraphHoldMs);
}
