#include "platform/signals_posix.h"

#include <signal.h>
#include <string.h>
#include <unistd.h>

namespace zentra {
namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// Written only while no handler can run: before the handlers are installed,
// under SignalsHeld, or as a sig_atomic_t.
struct termios gTerminalMode;
volatile sig_atomic_t gRawModeOn = 0;
char gNewFile[4096];
volatile sig_atomic_t gNewFilePending = 0;

void undoAndDie(int signal) {
  if (gRawModeOn)
    tcsetattr(STDIN_FILENO, TCSANOW, &gTerminalMode);
  if (gNewFilePending)
    unlink(gNewFile);
  struct sigaction fallback = {};
  fallback.sa_handler = SIG_DFL;
  sigaction(signal, &fallback, nullptr);
  raise(signal);
}

sigset_t handledSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal : kSignals)
    sigaddset(&set, signal);
  return set;
}

}  // namespace

void undoOnSignals() {
  struct sigaction action = {};
  action.sa_handler = undoAndDie;
  action.sa_mask = handledSignals();
  for (int signal : kSignals) {
    struct sigaction before;
    if (sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN)
      continue;
    sigaction(signal, &action, nullptr);
  }
}

void keepTerminalMode(const struct termios& mode) {
  gTerminalMode = mode;
}

void noteRawMode(bool on) {
  gRawModeOn = on ? 1 : 0;
}

SignalsHeld::SignalsHeld() {
  sigset_t set = handledSignals();
  sigprocmask(SIG_BLOCK, &set, &saved_);
}

SignalsHeld::~SignalsHeld() {
  sigprocmask(SIG_SETMASK, &saved_, nullptr);
}

bool removeOnSignal(const char* path) {
  gNewFilePending = 0;
  if (path == nullptr)
    return true;
  size_t size = strlen(path) + 1;
  if (size > sizeof gNewFile)
    return false;
  memcpy(gNewFile, path, size);
  gNewFilePending = 1;
  return true;
}

}  // namespace zentra
