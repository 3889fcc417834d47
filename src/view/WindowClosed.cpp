#include <atomic>
#include <csignal>
#include <cstdio>

#include "view.h"
#include <GL/freeglut_ext.h>  // after GLUT's own header: the close callback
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
    if (GameInProgress()) {
        printf("\n%s with a game in progress", why);
        SavePgnForPlayer();
    }
    Clutch(0);  // the engine thread must not outlive the process's objects
    fflush(stdout);
}

void WindowClosed() { KeepGameOnExit("the window was closed"); }

// GLUT calls the close callback for a window it destroys, and at exit for
// one still open, after the program's own objects are gone: an exit chosen
// by the program drops it first.
void DropCloseHook() {
    glutSetWindow(mainWindow);
    glutCloseFunc(nullptr);
}

void CatchQuitSignals() {
    for (int sig : {SIGTERM, SIGHUP, SIGINT}) signal(sig, OnQuitSignal);
}

void QuitOnSignal() {
    const int sig = quit_signal.exchange(0);
    if (!sig) return;
    KeepGameOnExit(sig == SIGINT ? "interrupted" : sig == SIGHUP ? "hung up" : "terminated");
    DropCloseHook();
    glutDestroyWindow(mainWindow);
    exit(0);
}
