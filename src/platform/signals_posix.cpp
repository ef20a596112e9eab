#include "platform/signals_posix.h"

#include <errno.h>
#include <signal.h>
#include <string.h>
#include <unistd.h>

namespace zentra {
namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// Written only while no handler can run: before the handlers are installed,
// under SignalsHeld, or as a sig_atomic_t.
struct termios gTerminalMode;
struct termios gRawMode;
volatile sig_atomic_t gRawModeOn = 0;
volatile sig_atomic_t gResumed = 0;
volatile sig_atomic_t gInterruptsAreKeys = 0;
volatile sig_atomic_t gInterrupted = 0;
char gNewFile[4096];
volatile sig_atomic_t gNewFilePending = 0;

// A job in the background has the modes that the stop before it went
// there put back.
void giveTerminalMode() {
  if (gRawModeOn && inForeground())
    tcsetattr(STDIN_FILENO, TCSANOW, &gTerminalMode);
}

void undoAndDie(int signal) {
  if (signal == SIGINT && gInterruptsAreKeys) {
    gInterrupted = 1;
    return;
  }
  giveTerminalMode();
  if (gNewFilePending)
    unlink(gNewFile);
  struct sigaction fallback = {};
  fallback.sa_handler = SIG_DFL;
  sigaction(signal, &fallback, nullptr);
  raise(signal);
}

// The stop itself is the default action, taken with the terminal given
// its own mode, so that the shell the operator returns to echoes again.
void stopWithTerminalMode(int /*signal*/) {
  int saved = errno;
  giveTerminalMode();
  struct sigaction fallback = {};
  fallback.sa_handler = SIG_DFL;
  struct sigaction mine;
  sigaction(SIGTSTP, &fallback, &mine);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  sigset_t before;
  sigprocmask(SIG_UNBLOCK, &stop, &before);
  raise(SIGTSTP);
  sigprocmask(SIG_SETMASK, &before, nullptr);
  sigaction(SIGTSTP, &mine, nullptr);
  errno = saved;
}

void resumeRawMode(int /*signal*/) {
  int saved = errno;
  if (gRawModeOn && inForeground())
    tcsetattr(STDIN_FILENO, TCSANOW, &gRawMode);
  gResumed = 1;
  errno = saved;
}

void install(int signal, void (*handler)(int), const sigset_t& mask) {
  struct sigaction before;
  if (sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN)
    return;
  struct sigaction action = {};
  action.sa_handler = handler;
  action.sa_mask = mask;
  sigaction(signal, &action, nullptr);
}

sigset_t handledSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal : kSignals)
    sigaddset(&set, signal);
  return set;
}

}  // namespace

bool inForeground() {
  return tcgetpgrp(STDIN_FILENO) == getpgrp();
}

void undoOnSignals() {
  for (int signal : kSignals)
    install(signal, undoAndDie, handledSignals());
  sigset_t none;
  sigemptyset(&none);
  install(SIGTSTP, stopWithTerminalMode, none);
  install(SIGCONT, resumeRawMode, none);
}

void keepTerminalMode(const struct termios& mode) {
  gTerminalMode = mode;
}

void noteRawMode(bool on, const struct termios& raw) {
  // Off while the mode is copied, so that a SIGCONT in the middle does not apply a half-written
  // one.
  gRawModeOn = 0;
  gRawMode = raw;
  gRawModeOn = on ? 1 : 0;
}

void takeInterruptsAsKeys(bool on) {
  gInterrupted = 0;
  gInterruptsAreKeys = on ? 1 : 0;
}

bool takeInterrupt() {
  if (!gInterrupted)
    return false;
  // A flag and not a count: several SIGINTs before this call are taken as one.
  gInterrupted = 0;
  return true;
}

bool takeResumed() {
  if (!gResumed)
    return false;
  gResumed = 0;
  return true;
}

SignalsHeld::SignalsHeld() {
  sigset_t set = handledSignals();
  sigprocmask(SIG_BLOCK, &set, &saved_);
}

SignalsHeld::~SignalsHeld() {
  sigprocmask(SIG_SETMASK, &saved_, nullptr);
}

bool removeOnSignal(const char* path) {
  // Cleared before the name changes, so a name that is refused leaves no file pending. A path of
  // 4095 characters just fits with its terminating null.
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
