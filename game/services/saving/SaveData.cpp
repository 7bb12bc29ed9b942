/*
 * Turns the save record into JSON text and back through its schema, which lists the profile as the
 * one field.
 */
#include "game/services/saving/SaveData.h"

#include "engine/data/Json.h"

namespace Kelvadon::Core::SavingService {

std::string SaveData::ToJson() const {
    return Engine::ToJson(*this);
}

void SaveData::LoadFromJson(std::string_view json) {
    Engine::JsonReadOptions options;
    // A save holding keys this build does not know still loads instead of being refused.
    options.Unknown = Engine::UnknownKeys::Ignore;
    Engine::FromJson(*this, json, options);
}

void SaveData::Describe(Engine::Schema<SaveData>& schema) {
    schema.Field("Player", &SaveData::Player);
}

}  // namespace Kelvadon::Core::SavingService
