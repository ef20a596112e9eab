/*
 * Hands the command line over and returns the run's exit status.
 */
#include "app/program.h"

int main(int argc, char** argv) {
  return zentra::runOnSystem(argc, argv);
}
