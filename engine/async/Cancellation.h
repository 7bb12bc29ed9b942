#pragma once

#include <memory>
#include <stdexcept>

#include "engine/async/BlockPool.h"

namespace Engine {

// Thrown into a task whose wait was cancelled. A task that ends with it ends quietly: no error line.
class OperationCanceledError : public std::runtime_error {
public:
    // Shares the text of one made once, so that a cancellation allocates no message.
    OperationCanceledError() : std::runtime_error(Prototype()) {}

private:
    static const std::runtime_error& Prototype() {
        static const std::runtime_error prototype("The operation was canceled.");
        return prototype;
    }
};

namespace Detail {
struct CancellationState {
    bool Cancelled = false;
};
}  // namespace Detail

// Read side of a cancellation source. A default token is never cancelled.
class CancellationToken {
public:
    CancellationToken() = default;

    bool IsCancellationRequested() const { return _state && _state->Cancelled; }
    bool CanBeCanceled() const { return _state != nullptr; }
    void ThrowIfCancellationRequested() const {
        if (IsCancellationRequested()) {
            throw OperationCanceledError();
        }
    }
    static CancellationToken None() { return {}; }

private:
    friend class CancellationSource;
    explicit CancellationToken(std::shared_ptr<const Detail::CancellationState> state)
        : _state(std::move(state)) {}
    std::shared_ptr<const Detail::CancellationState> _state;
};

class CancellationSource {
public:
    // The state comes from the current runtime's task pool: a source made for every volley reuses one.
    CancellationSource()
        : _state(
              std::allocate_shared<Detail::CancellationState>(BlockAllocator<Detail::CancellationState>())) {}

    CancellationToken Token() const { return CancellationToken(_state); }
    void Cancel() { _state->Cancelled = true; }
    bool IsCancellationRequested() const { return _state->Cancelled; }

private:
    std::shared_ptr<Detail::CancellationState> _state;
};

}  // namespace Engine
