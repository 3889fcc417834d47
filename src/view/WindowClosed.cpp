#include <atomic>
#include <csignal>
#include <cstdio>

#include "view.h"
#include "search/search.h"

namespace {
std::atomic<int> quit_signal{0};

void OnQuitSignal(int sig) { quit_signal.store(sig); }
}  // namespace

// The window manager's close button, a logout or a kill end the program
// with no question asked: a game in progress is kept first, as a PGN file
// of its own (Game > Load PGN plays on from the newest), so that nothing
// the player had is lost and no saved game is overwritten.
void KeepGameOnExit(const char* why) {
    static std::atomic<bool> kept{false};
    if (kept.exchange(true)) return;  // a signal's exit destroys the window: the close callback comes too
    if (GameInProgress()) {
        printf("\n%s with a game in progress", why);
        SavePgnForPlayer();
    }
    Clutch(0);  // the engine thread must not outlive the process's objects
    fflush(stdout);
}

void WindowClosed() { KeepGameOnExit("the window was closed"); }

void CatchQuitSignals() {
    for (int sig : {SIGTERM, SIGHUP, SIGINT}) signal(sig, OnQuitSignal);
}

void QuitOnSignal() {
    const int sig = quit_signal.exchange(0);
    if (!sig) return;
    KeepGameOnExit(sig == SIGINT ? "interrupted" : sig == SIGHUP ? "hung up" : "terminated");
    glutDestroyWindow(mainWindow);
    exit(0);
}
