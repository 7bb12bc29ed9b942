/*
 * Tells cancelled tasks from failed ones and writes a failure nobody observed to the runtime's
 * log.
 */
#include "engine/async/Task.h"

namespace Engine::Detail {

bool TaskStateBase::IsCanceled() const {
    return Error && Canceled;
}

void TaskStateBase::ReportUnobserved() const {
    if (!Error || IsCanceled() || !Runtime::Exists(Owner)) {
        return;
    }
    std::string text;
    try {
        // Rethrowing is how the text is got out of an exception_ptr.
        std::rethrow_exception(Error);
    } catch (const std::exception& e) {
        text = e.what();
    } catch (...) {
        text = "unknown failure";
    }
    Owner->GetLog().Error("Unhandled exception in task: " + text);
}

}  // namespace Engine::Detail
