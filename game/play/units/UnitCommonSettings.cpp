/*
 * Describes both unit templates to the schema here, where the two facade types are complete; the
 * header only forward-declares them.
 */
#include "game/play/units/UnitCommonSettings.h"

#include "game/play/units/UnitFacade.h"
#include "game/play/units/UnitFlyFacade.h"

namespace Kelvadon::Game::Units {

void UnitCommonSettings::Describe(Engine::Schema<UnitCommonSettings>& schema) {
    schema.Field("Template", &UnitCommonSettings::Template)
        .Field("FlyUnitTemplate", &UnitCommonSettings::FlyUnitTemplate);
}

}  // namespace Kelvadon::Game::Units
