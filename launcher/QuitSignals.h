#pragma once

#include "engine/core/Runtime.h"

namespace Launcher {

// SIGTERM, SIGINT and SIGHUP as the application's quit: the signal is noted, and at the end of the frame
// the application is asked to quit, so the run ends through the quit path (the quit calls, the save). A
// second signal of the same kind ends the process at once.
class QuitSignals {
public:
    // Installs the handlers; call once, before the composition.
    static void Install();
    // The signal that asked for the quit, or 0.
    static int Received();
    // Turns a received signal into the application's quit at the end of the frame it arrived in.
    static void Watch(Engine::Runtime& runtime);
};

}  // namespace Launcher
