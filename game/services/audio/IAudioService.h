/*
 * Lets callers play a sound effect from its designer settings through an interface.
 */
#pragma once

namespace Kelvadon::Core::AudioService {

struct AudioClipSettings;

class IAudioService {
public:
    virtual ~IAudioService() = default;
    virtual void Play(const AudioClipSettings& clip) = 0;
};

}  // namespace Kelvadon::Core::AudioService
