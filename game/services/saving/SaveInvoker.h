#pragma once

#include "engine/core/Behaviour.h"
#include "engine/di/Injectable.h"
#include "game/services/saving/ISaveService.h"

namespace Kelvadon::Core::SavingService {

// Asks for a save when the application goes to the background, loses focus or quits, and when it is
// destroyed; at most once until the application comes back (resumes or regains focus).
class SaveInvoker : public Engine::Behaviour, public Engine::Injectable<SaveInvoker> {
public:
    void Constructor(ISaveService& saveService);

    bool IsSaved() const { return _isSaved; }

protected:
    void OnApplicationPaused(bool paused) override;
    void OnApplicationFocusChanged(bool focused) override;
    void OnApplicationQuitting() override;
    void OnDestroyed() override;

private:
    void SaveAll();

    ISaveService* _saveService = nullptr;
    bool _isSaved = false;
};

}  // namespace Kelvadon::Core::SavingService
