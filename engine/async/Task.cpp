/*
 * Sorts task failures into cancellations and real errors, and logs the latter. The stored
 * exception is rethrown because only a catch clause reveals its type and text.
 */
#include "engine/async/Task.h"

namespace Engine::Detail {

bool TaskStateBase::IsCanceled() const {
    if (!Error) {
        return false;
    }
    try {
        std::rethrow_exception(Error);
    } catch (const OperationCanceledError&) {
        return true;
    } catch (...) {
        return false;
    }
}

void TaskStateBase::ReportUnobserved() const {
    // Success, cancellation and a runtime that no longer exists all leave the log untouched.
    if (!Error || IsCanceled() || !Runtime::Exists(Owner)) {
        return;
    }
    std::string text;
    try {
        std::rethrow_exception(Error);
    } catch (const std::exception& e) {
        text = e.what();
    } catch (...) {
        text = "unknown failure";
    }
    Owner->GetLog().Error("Unhandled exception in task: " + text);
}

}  // namespace Engine::Detail
