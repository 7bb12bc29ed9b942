/*
 * Defines the components and assets that the data tests' content files use, with fields that hold
 * numbers, colours, enums, references, events and kind-tagged values. The static or free Describe
 * functions map each key in a file to a member. RegisterTestTypes must run before content is read,
 * because it ties the type names in the files to these classes.
 */
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/data/Asset.h"
#include "engine/data/AssetRef.h"
#include "engine/data/ByKind.h"
#include "engine/data/DesignerEvent.h"
#include "engine/data/Schema.h"
#include "engine/data/TypeRegistry.h"

// Component and asset types the data module's tests put into content.
namespace DataTestTypes {

// Only joins the path, so a name without a folder is accepted; the test of a missing content root
// relies on this.
inline std::filesystem::path FixtureRoot(const std::string& name) {
    return std::filesystem::path(ROBOT_SOURCE_DIR) / "tests" / "fixtures" / "data" / name;
}

class TestHealth : public Engine::Behaviour {
public:
    int _maxHealth = 10;
    int Heals = 0;
    int Created = 0;
    int EnabledCalls = 0;

    void Heal() { ++Heals; }

    // Heals, Created and EnabledCalls are counters for tests and stay out of the schema, so
    // content cannot set them.
    static void Describe(Engine::Schema<TestHealth>& s) { s.Field("_maxHealth", &TestHealth::_maxHealth); }

protected:
    void OnCreated() override { ++Created; }
    void OnEnabled() override { ++EnabledCalls; }
};

class TestCurrency : public Engine::Asset {
public:
    int StartCount = 0;
    Engine::Color Tint;
    static void Describe(Engine::Schema<TestCurrency>& s) {
        s.Field("StartCount", &TestCurrency::StartCount).Field("Tint", &TestCurrency::Tint);
    }
};

class TestLink : public Engine::Behaviour {
public:
    Engine::Ref<TestHealth> Target;
    Engine::Ref<Engine::SceneObject> Self;
    TestCurrency* Coin = nullptr;
    Engine::DesignerEvent OnPoke;

    static void Describe(Engine::Schema<TestLink>& s) {
        s.Field("Target", &TestLink::Target)
            .Field("Self", &TestLink::Self)
            .Field("Coin", &TestLink::Coin)
            .Field("OnPoke", &TestLink::OnPoke);
    }
};

enum class Mode { Slow, Fast };
inline void Describe(Engine::EnumSchema<Mode>& e) {
    e.Value("Slow", Mode::Slow).Value("Fast", Mode::Fast);
}

struct Effect {
    virtual ~Effect() = default;
    static void Describe(Engine::KindSchema<Effect>& kinds);
};
struct Pulse : Effect {
    float Strength = 1.0f;
    static void Describe(Engine::Schema<Pulse>& s) { s.Field("Strength", &Pulse::Strength); }
};
// Defined down here because Pulse derives from Effect and can only be complete after it.
inline void Effect::Describe(Engine::KindSchema<Effect>& kinds) {
    kinds.Kind<Pulse>("Pulse");
}

class TestWallet : public Engine::Asset {
public:
    std::vector<TestCurrency*> UseInGame;
    Engine::TemplateRef<TestHealth> Crate;
    Engine::AssetRef Any;
    Engine::LayerMask Mask;
    glm::quat Facing{1.0f, 0.0f, 0.0f, 0.0f};
    Mode Pace = Mode::Slow;
    Engine::ByKind<Effect> Boost;

    static void Describe(Engine::Schema<TestWallet>& s) {
        // The keys "Mode" and "Effect" differ from their members Pace and Boost. ValidationTest
        // expects the unknown-key message to list the keys in this order.
        s.Field("UseInGame", &TestWallet::UseInGame)
            .Field("Crate", &TestWallet::Crate)
            .Field("Any", &TestWallet::Any)
            .Field("Mask", &TestWallet::Mask)
            .Field("Facing", &TestWallet::Facing)
            .Field("Mode", &TestWallet::Pace)
            .Field("Effect", &TestWallet::Boost);
    }
};

inline void RegisterTestTypes(Engine::TypeRegistry& types) {
    // Registering Heal by name lets an OnPoke entry call it; "Explode" is rejected because only
    // "Heal" is listed.
    types.AddComponent<TestHealth>("TestHealth").Method("Heal", &TestHealth::Heal);
    types.AddComponent<TestLink>("TestLink");
    types.AddAsset<TestCurrency>("TestCurrency");
    types.AddAsset<TestWallet>("TestWallet");
}

}  // namespace DataTestTypes
