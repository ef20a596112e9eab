#pragma once

#include <signal.h>
#include <termios.h>

namespace zentra {

// What a run that SIGINT, SIGTERM, SIGHUP or SIGQUIT ends must still undo
// on its way out: the terminal's mode, so the operator is not left at a
// shell that neither echoes nor ends lines, and a new file that never took
// its place, so no stray copy of the graph or the settings is left beside
// them. A signal handler reaches only what is kept here.

/// Installs the one handler for those signals, and for SIGTSTP and
/// SIGCONT one that gives the terminal its own mode while the process is
/// stopped and raw mode again when it goes on in the foreground; continued
/// in the background (`bg`) it leaves the terminal alone. A signal the process was
/// started with ignored (nohup, an event run in the background) stays
/// ignored. Safe to call again.
void undoOnSignals();

/// True when the process's group is the foreground job of the terminal on
/// standard input. Only that job may set the terminal's modes or read keys:
/// any other is stopped for trying. Safe in a signal handler.
bool inForeground();

/// The terminal's mode as the process found it, put back by a signal while
/// raw mode is on. Called before any handler can run.
void keepTerminalMode(const struct termios& mode);
/// `raw` is the mode to put back after a stop while raw mode is on.
void noteRawMode(bool on, const struct termios& raw);

/// While on, SIGINT ends no run: it is kept for takeInterrupt, as the
/// Ctrl+C of a terminal that edits the line itself and signals for it.
void takeInterruptsAsKeys(bool on);
/// True, once, when a SIGINT was kept since the last call.
bool takeInterrupt();

/// True, once, when the process was continued after a stop since the last
/// call: what the screen shows is then anyone's guess.
bool takeResumed();

/// Holds those signals off for its lifetime, so that a file and the record
/// of it are made or undone together. A signal that comes meanwhile is
/// acted on when the hold ends.
class SignalsHeld {
 public:
  SignalsHeld();
  ~SignalsHeld();
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t saved_;
};

/// Names the one new file that a signal removes, or none (nullptr); false
/// when the name is too long to keep. Call only under SignalsHeld.
bool removeOnSignal(const char* path);

}  // namespace zentra
