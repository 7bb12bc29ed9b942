#pragma once

#include <string>
#include <string_view>

#include "engine/data/Schema.h"
#include "game/services/saving/PlayerData.h"

namespace Kelvadon::Core::SavingService {

// The save record: the whole content of the save file, {"Player": profile}.
class SaveData {
public:
    Game::Player::PlayerData Player;

    // The compact JSON text of the record (the save file's form).
    std::string ToJson() const;
    // Overwrites the record in place from JSON text: present keys replace their fields, absent keys leave
    // them, unknown keys are ignored, empty text changes nothing. Throws Engine::DataError naming what is
    // wrong; use a scratch record to keep this one untouched by bad text.
    void LoadFromJson(std::string_view json);

    static void Describe(Engine::Schema<SaveData>& schema);
};

}  // namespace Kelvadon::Core::SavingService
