/*
 * Describes the fields of the project's settings asset and binds its records into the container.
 * Installing starts with the same validation that can be called separately, so a missing levels
 * configuration stops it before the first binding is made.
 */
#include "game/app/ProjectSettings.h"

#include "engine/data/FieldProblem.h"

namespace Kelvadon::Core {

void ProjectSettings::Describe(Engine::Schema<ProjectSettings>& schema) {
    schema.Field("AppSettings", &ProjectSettings::AppSettings)
        .Field("LoadingSettings", &ProjectSettings::LoadingSettings)
        .Field("PopupSettings", &ProjectSettings::PopupSettings)
        .Field("CurrenciesSettings", &ProjectSettings::CurrenciesSettings)
        .Field("Physics", &ProjectSettings::Physics)
        .Field("LevelsConfig", &ProjectSettings::LevelsConfig)
        .Field("Analytic", &ProjectSettings::Analytic);
}

void ProjectSettings::Validate() const {
    if (LevelsConfig == nullptr) {
        throw Engine::FieldProblem("LevelsConfig", "a LevelsConfig asset must be named");
    }
}

void ProjectSettings::InstallBindings() {
    Validate();
    Engine::DiContainer& container = Container();
    // IfNotBound lets a record that is already visible win over the one in this asset.
    container.BindInstance(AppSettings).IfNotBound();
    container.BindInstance(LoadingSettings).IfNotBound();
    container.BindInstance(PopupSettings).IfNotBound();
    container.BindInstance(CurrenciesSettings).IfNotBound();
    container.BindInstance(Physics).IfNotBound();
    // Validate has ruled out null, which makes this dereference valid.
    container.BindInstance(*LevelsConfig).IfNotBound();
    // The TimeInGame part is bound here, not the whole Analytic record.
    container.BindInstance(Analytic.TimeInGame).IfNotBound();
}

}  // namespace Kelvadon::Core
