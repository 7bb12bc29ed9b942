/*
 * Lists the three level fields under their schema names and rejects a record whose Template is
 * unset, throwing a FieldProblem that names the field; the other two fields are not tested in
 * Validate.
 */
#include "game/play/level/LevelData.h"

#include "engine/data/FieldProblem.h"
#include "game/play/level/LevelFacade.h"

namespace Kelvadon::Core::LevelSystem {

void LevelData::Describe(Engine::Schema<LevelData>& schema) {
    schema.Field("WinConditionType", &LevelData::WinConditionType)
        .Field("UnitSpawner", &LevelData::UnitSpawner)
        .Field("Template", &LevelData::Template);
}

void LevelData::Validate() const {
    if (!Template.IsSet()) {
        throw Engine::FieldProblem("Template",
                                   "expected the identifier of a level template (a level is made from it), "
                                   "found none");
    }
}

}  // namespace Kelvadon::Core::LevelSystem
