#pragma once

#include <memory>
#include <stdexcept>

namespace Engine {

// Thrown into a task whose wait was cancelled. A task that ends with it ends quietly: no error line.
class OperationCanceledError : public std::runtime_error {
public:
    OperationCanceledError() : std::runtime_error("The operation was canceled.") {}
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
    CancellationSource() : _state(std::make_shared<Detail::CancellationState>()) {}

    CancellationToken Token() const { return CancellationToken(_state); }
    void Cancel() { _state->Cancelled = true; }
    bool IsCancellationRequested() const { return _state->Cancelled; }

private:
    std::shared_ptr<Detail::CancellationState> _state;
};

}  // namespace Engine
