#include "launcher/QuitSignals.h"

#include <signal.h>

#include <csignal>

namespace Launcher {

namespace {

volatile std::sig_atomic_t gReceived = 0;

void Note(int signal) {
    gReceived = signal;
}

}  // namespace

void QuitSignals::Install() {
    struct sigaction action {};
    action.sa_handler = &Note;
    sigemptyset(&action.sa_mask);
    // The handler stays for one signal; the next one has the default effect.
    action.sa_flags = SA_RESETHAND;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        ::sigaction(signal, &action, nullptr);
    }
}

int QuitSignals::Received() {
    return gReceived;
}

void QuitSignals::Watch(Engine::Runtime& runtime) {
    runtime.AddHook(Engine::FramePhase::EndOfFrame, [&runtime] {
        if (gReceived != 0) {
            runtime.App().Quit();
        }
    });
}

}  // namespace Launcher
