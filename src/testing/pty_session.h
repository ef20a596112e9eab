#pragma once

// Runs the built program on a pseudo-terminal, for end-to-end tests of what
// an operator at a terminal sees and types.

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "testing/run_in_directory.h"

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace zentra {

/// Whether two terminal modes are the same in every flag and control
/// character, which is what `stty -g` shows.
inline bool sameMode(const struct termios& a, const struct termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

/// How a session's program is started, beyond its arguments.
struct PtyLaunch {
  /// The program's file: the shipped one, or a test build of it.
  const char* program = ZENTRA_BINARY;
  /// Started by a job-control shell, in a process group of its own, so
  /// that Ctrl+Z and SIGTSTP can stop it (a session's leader alone is not
  /// stopped by them).
  bool asJob = false;
  /// Started as a job in the background, as `zentra / &` is: the shell's
  /// group holds the terminal, so the program may write to it but is
  /// stopped if it changes the terminal's modes or reads from it.
  bool background = false;
  /// TERM for the program: the xterm that TerminalScreen models, whatever
  /// the test itself was started under (a CI job may say dumb); the
  /// test's own when null.
  const char* term = "xterm";
  /// The most the session keeps of the output, and the limit of any file
  /// the program writes; a program that writes more is ended.
  uint64_t outputCap = kOutputCapBytes;
};

/// The program started in `dir` with `args`, its standard input, output and
/// error on the slave side of a fresh pseudo-terminal of 24 rows and
/// `columns` columns. The session
/// keeps the slave open too, to read its mode and so the terminal outlives
/// the program.
class PtySession {
 public:
  PtySession(const std::filesystem::path& dir, const std::vector<std::string>& args,
             int columns = 80, const PtyLaunch& launch = {})
      : outputCap_(launch.outputCap) {
    struct winsize size = {};
    size.ws_row = kRows;
    size.ws_col = static_cast<unsigned short>(columns);
    if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0)
      return;
    tcgetattr(slave_, &initialMode_);
    int jobReport[2];
    bool asJob = launch.asJob || launch.background;
    if (asJob && pipe(jobReport) != 0)
      return;
    pid_ = fork();
    if (pid_ == 0) {
      if (asJob)
        close(jobReport[0]);
      startProgram(dir, args, launch, asJob ? jobReport[1] : -1);
    }
    if (asJob) {
      close(jobReport[1]);
      if (read(jobReport[0], &program_, sizeof program_) != sizeof program_)
        program_ = -1;
      close(jobReport[0]);
    }
    fcntl(master_, F_SETFL, O_NONBLOCK);
  }
  ~PtySession() {
    if (pid_ > 0 && !ended_) {
      if (program_ > 0)
        kill(program_, SIGKILL);
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0)
      close(master_);
    if (slave_ >= 0)
      close(slave_);
  }
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  static constexpr int kRows = 24;

  bool started() const { return pid_ > 0; }
  /// The program's process, for signals.
  pid_t pid() const { return program_ > 0 ? program_ : pid_; }
  const std::string& output() const { return output_; }
  const struct termios& initialMode() const { return initialMode_; }
  struct termios mode() const {
    struct termios now = {};
    tcgetattr(slave_, &now);
    return now;
  }
  /// The bytes typed that nobody has read yet: what the shell would get
  /// once the program has ended.
  int unreadInput() const {
    int count = -1;
    ioctl(slave_, FIONREAD, &count);
    return count;
  }

  /// Gives the terminal a new width, as dragging the window's edge does;
  /// the program gets SIGWINCH.
  void resize(int columns) {
    struct winsize size = {};
    size.ws_row = kRows;
    size.ws_col = static_cast<unsigned short>(columns);
    ioctl(master_, TIOCSWINSZ, &size);
  }

  void send(std::string_view bytes) {
    while (!bytes.empty()) {
      ssize_t put = write(master_, bytes.data(), bytes.size());
      if (put > 0)
        bytes.remove_prefix(static_cast<size_t>(put));
      else
        pump(10);
    }
  }

  /// Sends each burst after a pause long enough to end an escape sequence.
  void sendBursts(const std::vector<std::string>& bursts) {
    for (size_t i = 0; i < bursts.size(); ++i) {
      if (i > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
      send(bursts[i]);
    }
  }

  /// Waits until the output holds `text` after what was already seen
  /// before this call's mark. Fails, naming `text` and showing what came
  /// last, as soon as the program has ended without it or after the
  /// timeout.
  ::testing::AssertionResult waitFor(std::string_view text, int timeoutMs = 10000) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
      size_t found = output_.find(text, mark_);
      if (found != std::string::npos) {
        mark_ = found + text.size();
        return ::testing::AssertionSuccess();
      }
      if (pastCap_)
        return missing(text, "the program wrote more than a test keeps and was ended");
      if (ended_)
        return missing(text, "the program ended without it");
      if (std::chrono::steady_clock::now() > deadline)
        return missing(text, "it did not come within " + std::to_string(timeoutMs) + " ms");
      pump(20);
      reapIfEnded();
    }
  }

  /// Waits for the program to end; its wait status, or -1 when it is still
  /// running after the timeout.
  int waitForEnd(int timeoutMs = 10000) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!ended_) {
      if (std::chrono::steady_clock::now() > deadline)
        return -1;
      pump(20);
      reapIfEnded();
    }
    return status_;
  }

  /// Presses `key` until the program ends, for a program that drops keys
  /// typed while it pauses; its wait status, or -1 after `tries` presses.
  int pressUntilEnd(std::string_view key, int tries = 20) {
    for (int i = 0; i < tries; ++i) {
      send(key);
      int status = waitForEnd(500);
      if (status != -1)
        return status;
    }
    return -1;
  }

  /// Waits until the program is stopped, as by Ctrl+Z at a shell; false
  /// when it is not within the timeout.
  bool waitForStop(int timeoutMs = 10000) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!isStopped()) {
      if (std::chrono::steady_clock::now() > deadline)
        return false;
      pump(20);
    }
    return true;
  }

  /// Continues a stopped job in the background, as the shell's `bg` does:
  /// the shell took the terminal at the stop and keeps it. Only for a
  /// session started as a job.
  void continueInBackground() {
    if (program_ > 0)
      kill(pid_, SIGUSR1);
  }

  /// True when the program is still running after `milliseconds`.
  bool stillRunningAfter(int milliseconds) { return waitForEnd(milliseconds) == -1; }

 private:
  [[noreturn]] void startProgram(const std::filesystem::path& dir,
                                 const std::vector<std::string>& args, const PtyLaunch& launch,
                                 int jobReport) {
    setsid();
    ioctl(slave_, TIOCSCTTY, 0);
    dup2(slave_, STDIN_FILENO);
    dup2(slave_, STDOUT_FILENO);
    dup2(slave_, STDERR_FILENO);
    close(master_);
    close(slave_);
    struct rlimit noCore = {0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    struct rlimit fileCap = {static_cast<rlim_t>(launch.outputCap),
                             static_cast<rlim_t>(launch.outputCap)};
    setrlimit(RLIMIT_FSIZE, &fileCap);
    if (chdir(dir.c_str()) != 0)
      _exit(126);
    if (launch.term != nullptr)
      setenv("TERM", launch.term, 1);
    if (jobReport >= 0)
      runAsJob(args, launch, jobReport);
    execProgram(args, launch);
  }

  [[noreturn]] static void execProgram(const std::vector<std::string>& args,
                                       const PtyLaunch& launch) {
    // A cross build's program starts through the emulator's words.
    std::vector<std::string> words;
    std::istringstream runner(ZENTRA_RUNNER);
    for (std::string word; runner >> word;)
      words.push_back(word);
    std::string program = words.empty() ? "zentra" : launch.program;
    std::vector<char*> argv;
    for (std::string& word : words)
      argv.push_back(word.data());
    argv.push_back(program.data());
    for (const std::string& arg : args)
      argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execv(words.empty() ? launch.program : argv[0], argv.data());
    _exit(127);
  }

  /// Notes the program's end; what it wrote before is read first.
  void reapIfEnded() {
    int status;
    if (!ended_ && waitpid(pid_, &status, WNOHANG) == pid_) {
      while (pump(50)) {
      }
      ended_ = true;
      status_ = status;
    }
  }

  ::testing::AssertionResult missing(std::string_view text, const std::string& why) const {
    constexpr size_t kShown = 300;
    std::string_view seen(output_);
    seen = seen.substr(seen.size() > kShown ? seen.size() - kShown : 0);
    return ::testing::AssertionFailure()
           << "waited for " << ::testing::PrintToString(std::string(text)) << ", but " << why
           << "; the terminal last showed " << ::testing::PrintToString(std::string(seen));
  }

  // What a shell does for a job: a process group of its own, the
  // terminal's foreground given to it or kept, `bg` at SIGUSR1, and the
  // job's end passed on as the shell's own.
  [[noreturn]] static void runAsJob(const std::vector<std::string>& args, const PtyLaunch& launch,
                                    int jobReport) {
    pid_t job = fork();
    if (job == 0) {
      setpgid(0, 0);
      while (!launch.background && tcgetpgrp(STDIN_FILENO) != getpgrp())
        usleep(1000);
      execProgram(args, launch);
    }
    setpgid(job, job);
    if (!launch.background)
      tcsetpgrp(STDIN_FILENO, job);
    struct sigaction bg = {};
    bg.sa_handler = [](int) { gBackgroundAsked = 1; };
    sigemptyset(&bg.sa_mask);
    sigaction(SIGUSR1, &bg, nullptr);
    if (write(jobReport, &job, sizeof job) != sizeof job)
      _exit(125);
    close(jobReport);
    int status = 0;
    while (waitpid(job, &status, 0) < 0 && errno == EINTR) {
      if (gBackgroundAsked) {
        gBackgroundAsked = 0;
        signal(SIGTTOU, SIG_IGN);
        tcsetpgrp(STDIN_FILENO, getpgrp());
        kill(-job, SIGCONT);
      }
    }
    if (WIFEXITED(status))
      _exit(WEXITSTATUS(status));
    signal(WTERMSIG(status), SIG_DFL);
    raise(WTERMSIG(status));
    _exit(125);
  }

  bool isStopped() const {
    std::ifstream stat("/proc/" + std::to_string(pid()) + "/stat");
    std::string line;
    std::getline(stat, line);
    size_t name = line.rfind(')');
    return name != std::string::npos && name + 2 < line.size() && line[name + 2] == 'T';
  }

  /// Reads what the program has written; false when nothing came in time.
  /// A program that writes more than a test keeps is ended, so that it
  /// fails its test rather than fill the memory.
  bool pump(int milliseconds) {
    if (pastCap_)
      return false;
    struct pollfd wanted = {master_, POLLIN, 0};
    if (poll(&wanted, 1, milliseconds) <= 0)
      return false;
    char buffer[4096];
    ssize_t got = read(master_, buffer, sizeof buffer);
    if (got <= 0)
      return false;
    output_.append(buffer, static_cast<size_t>(got));
    if (output_.size() > outputCap_) {
      pastCap_ = true;
      kill(pid(), SIGKILL);
    }
    return true;
  }

  static inline volatile sig_atomic_t gBackgroundAsked = 0;

  int master_ = -1;
  int slave_ = -1;
  pid_t pid_ = -1;
  pid_t program_ = -1;
  bool ended_ = false;
  bool pastCap_ = false;
  uint64_t outputCap_;
  int status_ = -1;
  struct termios initialMode_ = {};
  std::string output_;
  size_t mark_ = 0;
};

}  // namespace zentra
