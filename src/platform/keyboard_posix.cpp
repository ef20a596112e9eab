#include <errno.h>
#include <signal.h>
#include <sys/select.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include "platform/keyboard.h"
#include "platform/signals_posix.h"
#include "platform/standard_streams.h"

namespace zentra {
namespace {

constexpr int kCtrlC = 0x03;

int millisecondsSince(const struct timespec& start) {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<int>((now.tv_sec - start.tv_sec) * 1000 +
                          (now.tv_nsec - start.tv_nsec) / 1000000);
}

// Set by SIGWINCH while resizes are watched, taken by the next read.
volatile sig_atomic_t gResized = 0;

void noteResize(int /*signal*/) {
  gResized = 1;
}

// A Ctrl+C that the terminal signalled ends the wait like the key.
int readByte(int fd) {
  unsigned char byte;
  for (;;) {
    if (takeInterrupt())
      return kInterrupted;
    ssize_t got = ::read(fd, &byte, 1);
    if (got == 1)
      return byte;
    if (!(got < 0 && errno == EINTR))
      return -1;
  }
}

class TerminalInput : public ByteInput {
 public:
  // While resizes are watched SIGWINCH and SIGCONT are blocked except
  // inside the wait for a key, so one that comes just before the wait
  // still ends it, and is seen while the editor waits, not only at the
  // next key.
  int read() override {
    for (;;) {
      if (gResized) {
        gResized = 0;
        return kResized;
      }
      if (waitMask && takeResumed())
        return kResumed;
      if (!waitMask)
        return readByte(STDIN_FILENO);
      fd_set wanted;
      FD_ZERO(&wanted);
      FD_SET(STDIN_FILENO, &wanted);
      int ready = pselect(STDIN_FILENO + 1, &wanted, nullptr, nullptr, nullptr, waitMask);
      if (ready > 0)
        return readByte(STDIN_FILENO);
      if (!(ready < 0 && errno == EINTR))
        return -1;
    }
  }
  // select and not poll: macOS's poll does not work on a terminal.
  // Within a key's sequence a resize waits for the next key.
  int readWithin(int milliseconds) override {
    fd_set wanted;
    FD_ZERO(&wanted);
    FD_SET(STDIN_FILENO, &wanted);
    struct timeval limit = {milliseconds / 1000, (milliseconds % 1000) * 1000};
    if (select(STDIN_FILENO + 1, &wanted, nullptr, nullptr, &limit) <= 0)
      return -1;
    return readByte(STDIN_FILENO);
  }

  /// The signal mask to wait for a key with while resizes are watched.
  const sigset_t* waitMask = nullptr;
};

class TerminalKeyboard : public Keyboard {
 public:
  TerminalKeyboard(const struct termios& mode, Key (*decode)(ByteInput& input))
      : decode_(decode),
        mode_(mode),
        raw_(rawMode(mode)),
        outputIsTerminal_(isatty(STDOUT_FILENO)) {
    keepTerminalMode(mode);
    undoOnSignals();
  }
  ~TerminalKeyboard() override {
    if (depth_ > 0) {
      depth_ = 1;
      leaveRawMode();
    }
  }

  bool isTerminal() const override { return true; }
  bool editsInPlace() const override { return terminalTakesControls(); }
  // Asked at the moment of need: a job can be moved to the background and
  // back while it runs.
  bool operatorWatches() const override { return outputIsTerminal_ && inForeground(); }
  Key nextKey() override { return decode_(input_); }

  void enterRawMode() override {
    if (depth_++ == 0 && !lineMode_)
      takeRawMode();
  }

  void leaveRawMode() override {
    if (depth_ == 0 || --depth_ > 0)
      return;
    if (!lineMode_)
      giveOwnMode();
  }

  // The terminal's own mode signals Ctrl+C: it is taken as the key.
  void enterLineMode() override {
    takeInterruptsAsKeys(true);
    lineMode_ = true;
    if (depth_ > 0)
      giveOwnMode();
  }

  void leaveLineMode() override {
    lineMode_ = false;
    if (depth_ > 0)
      takeRawMode();
    takeInterruptsAsKeys(false);
  }

  // The keys are read rather than slept through, so that a Ctrl+C counts
  // the moment it comes. Continued in the background, the pause ends at
  // once: the job may not read the keys, nor drop them.
  bool pauseDroppingKeys() override {
    struct timespec start;
    clock_gettime(CLOCK_MONOTONIC, &start);
    for (int left = kTypedAheadDropMs; left > 0;
         left = kTypedAheadDropMs - millisecondsSince(start)) {
      if (!inForeground() || input_.nextWithin(left) == kCtrlC)
        return true;
    }
    if (!inForeground())
      return true;
    tcflush(STDIN_FILENO, TCIFLUSH);
    return false;
  }

  // The whole group stops, as at the terminal's own Ctrl+Z; the handler
  // of SIGTSTP sees to the terminal's modes.
  void suspend() override { kill(0, SIGTSTP); }

  bool keyWithin(int milliseconds) override {
    struct timespec start;
    clock_gettime(CLOCK_MONOTONIC, &start);
    for (int left = milliseconds; left > 0; left = milliseconds - millisecondsSince(start)) {
      if (!inForeground())
        return false;
      fd_set wanted;
      FD_ZERO(&wanted);
      FD_SET(STDIN_FILENO, &wanted);
      struct timeval limit = {left / 1000, (left % 1000) * 1000};
      int ready = select(STDIN_FILENO + 1, &wanted, nullptr, nullptr, &limit);
      if (ready != 0 && !(ready < 0 && errno == EINTR))
        return true;
    }
    return false;
  }

  // Only a reply drawn on a terminal has anything to redraw.
  void watchResizes(bool on) override {
    if (!outputIsTerminal_)
      return;
    if (!on) {
      input_.waitMask = nullptr;
      sigaction(SIGWINCH, &unwatched_, nullptr);
      sigprocmask(SIG_SETMASK, &unwatchedMask_, nullptr);
      return;
    }
    sigset_t redraw;
    sigemptyset(&redraw);
    sigaddset(&redraw, SIGWINCH);
    sigaddset(&redraw, SIGCONT);
    sigprocmask(SIG_BLOCK, &redraw, &unwatchedMask_);
    waitMask_ = unwatchedMask_;
    sigdelset(&waitMask_, SIGWINCH);
    sigdelset(&waitMask_, SIGCONT);
    input_.waitMask = &waitMask_;
    gResized = 0;
    takeResumed();
    struct sigaction action = {};
    action.sa_handler = noteResize;
    sigemptyset(&action.sa_mask);
    sigaction(SIGWINCH, &action, &unwatched_);
  }

 private:
  static struct termios rawMode(const struct termios& mode) {
    struct termios raw = mode;
    raw.c_lflag &= ~(ICANON | ECHO | ISIG | IEXTEN);
    raw.c_iflag &= ~(ICRNL | INLCR | IGNCR | IXON | ISTRIP);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    return raw;
  }

  // TCSANOW, not TCSAFLUSH: keys typed ahead belong to the next reply. In
  // the background the mode is only noted: setting it would stop the job,
  // and the SIGCONT of its return to the foreground sets it.
  void takeRawMode() {
    noteRawMode(true, raw_);
    if (inForeground())
      tcsetattr(STDIN_FILENO, TCSANOW, &raw_);
  }

  // A job in the background has the terminal's own mode already: the stop
  // before it went there put it back.
  void giveOwnMode() {
    if (inForeground())
      tcsetattr(STDIN_FILENO, TCSANOW, &mode_);
    noteRawMode(false, raw_);
  }

  Key (*decode_)(ByteInput& input);
  TerminalInput input_;
  struct termios mode_;
  struct termios raw_;
  bool outputIsTerminal_;
  int depth_ = 0;
  bool lineMode_ = false;
  struct sigaction unwatched_ = {};
  sigset_t unwatchedMask_ = {};
  sigset_t waitMask_ = {};
};

}  // namespace

std::unique_ptr<Keyboard> terminalKeyboard(Key (*decode)(ByteInput& input)) {
  struct termios mode;
  if (isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &mode) == 0)
    return std::make_unique<TerminalKeyboard>(mode, decode);
  return nullptr;
}

}  // namespace zentra
