/*
 * Funnels pause, focus loss, quit and destruction into one guarded save, so a burst of these
 * events writes the profile once; resuming or regaining focus clears the guard.
 */
#include "game/services/saving/SaveInvoker.h"

namespace Kelvadon::Core::SavingService {

void SaveInvoker::Constructor(ISaveService& saveService) {
    _saveService = &saveService;
}

void SaveInvoker::OnApplicationPaused(bool paused) {
    if (paused) {
        SaveAll();
    } else {
        _isSaved = false;
    }
}

void SaveInvoker::OnApplicationFocusChanged(bool focused) {
    if (!focused) {
        SaveAll();
    } else {
        _isSaved = false;
    }
}

void SaveInvoker::OnApplicationQuitting() {
    SaveAll();
}

void SaveInvoker::OnDestroyed() {
    SaveAll();
}

void SaveInvoker::SaveAll() {
    if (_isSaved || _saveService == nullptr) {
        return;
    }
    _saveService->SaveAll();
    // Set only after the call returns: if the save throws, the flag stays false and the next event
    // tries again.
    _isSaved = true;
}

}  // namespace Kelvadon::Core::SavingService
