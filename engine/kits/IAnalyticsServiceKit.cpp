/*
 * Maps a progression status to its text in records.
 */
#include "engine/kits/IAnalyticsServiceKit.h"

namespace Engine {

const char* ProgressionStatusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start:
            return "Start";
        case ProgressionStatus::Complete:
            return "Complete";
        case ProgressionStatus::Fail:
            return "Fail";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "Unknown";
}

}  // namespace Engine
