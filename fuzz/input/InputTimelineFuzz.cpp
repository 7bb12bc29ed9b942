// Reads arbitrary text as an input timeline and plays what it accepts for a few frames. A timeline is refused
// only with an InputTimelineError naming the problem; anything else escaping, a crash or a sanitizer report
// is a finding.
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/core/Runtime.h"
#include "engine/input/InputTimeline.h"
#include "engine/input/ScriptedInputSource.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Engine::InputTimeline timeline;
    try {
        timeline = Engine::ParseInputTimelineText(text, "fuzz.json");
    } catch (const Engine::InputTimelineError&) {
        return 0;
    }
    Engine::Runtime runtime;
    runtime.Services().Set<Engine::ScriptedInputSource>(
        std::make_unique<Engine::ScriptedInputSource>(runtime, std::move(timeline)));
    for (int frame = 0; frame < 3; ++frame) {
        runtime.Frame(0.5f);
    }
    return 0;
}
