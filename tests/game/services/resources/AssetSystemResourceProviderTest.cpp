/*
 * Checks loading assets and template components through tasks that complete at once or on a later
 * frame. A load is made by reference or by identifier, and the tests run frames until its task
 * completes, then read the result. Failures are kept in the task and appear when the result is
 * read.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/data/AssetLoadOperation.h"
#include "engine/data/AssetRef.h"
#include "engine/kits/AudioSource.h"
#include "game/services/currencies/Currency.h"
#include "game/services/resources/AssetSystemResourceProvider.h"
#include "tests/game/services/ServicesFixture.h"

namespace {

using namespace ServicesTest;
using Kelvadon::Core::CurrencySystem::Currency;
using Kelvadon::Game::ResourceProviders::AssetSystemResourceProvider;
using Kelvadon::Game::ResourceProviders::IResourceProvider;

class AssetSystemResourceProviderTest : public ServicesFixture {
protected:
    // Runs a frame only while the task is open, so a finished one costs none. A task still open at
    // the limit fails the test and gives null, because the check does not stop the function.
    template <class T>
    T* Await(Engine::Task<T*>& task, int frameLimit = 3) {
        for (int i = 0; i < frameLimit && !task.IsCompleted(); ++i) {
            Frames(1);
        }
        EXPECT_TRUE(task.IsCompleted());
        return task.IsCompleted() ? task.Result() : nullptr;
    }

    AssetSystemResourceProvider concrete;
    IResourceProvider& provider = concrete;
};

TEST_F(AssetSystemResourceProviderTest, ATemplateLoadsReleasesAndLoadsAgainThroughItsReference) {
    Engine::TemplateRef<Engine::AudioSource> reference("speaker");
    auto first = provider.LoadAssetAsync<Engine::AudioSource>(reference);
    EXPECT_FALSE(first.IsCompleted());  // not loaded yet: completes on a later frame
    Engine::AudioSource* source = Await(first);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->Pitch(), 1.5f);
    EXPECT_EQ(source,
              Assets().LoadTemplate("speaker").GetComponent<Engine::AudioSource>());  // the template's own
    EXPECT_TRUE(reference.IsHolding());
    // Releasing ends the hold but leaves the reference usable: the next load through it gives the
    // same component.
    provider.Release(reference);
    EXPECT_FALSE(reference.IsHolding());
    auto again = provider.LoadAssetAsync<Engine::AudioSource>(reference);
    EXPECT_EQ(Await(again), source);

    // An untyped reference works too, because the component type comes from the template argument
    // of the call.
    Engine::AssetRef plain("speaker");
    auto untyped = provider.LoadAssetAsync<Engine::AudioSource>(plain);
    EXPECT_EQ(Await(untyped), source);
    // Each reference has a hold of its own, so each is released separately.
    provider.Release(plain);
    provider.Release(reference);
}

TEST_F(AssetSystemResourceProviderTest, ATemplateWithoutTheComponentGivesNull) {
    Engine::AssetRef reference("rock");
    auto task = provider.LoadAssetAsync<Engine::AudioSource>(reference);
    // Null here means a missing component, not a timeout, since Await reports a timeout as a
    // failure of its own.
    EXPECT_EQ(Await(task), nullptr);
    EXPECT_FALSE(task.IsFaulted());
}

TEST_F(AssetSystemResourceProviderTest, AnAssetByIdentifierIsTheVeryObjectOthersHold) {
    Currency& held = Assets().LoadAsset<Currency>("coins");
    auto task = provider.LoadAssetAsync<Currency>(std::string("coins"));
    EXPECT_TRUE(task.IsCompleted());  // loaded already: at once
    EXPECT_EQ(Await(task), &held);
}

TEST_F(AssetSystemResourceProviderTest, UnknownIdentifiersAndWrongTypesFailTheTask) {
    // The calls themselves must not throw, whether the identifier is unknown, "beep" is asked for
    // as a currency or "coins" as a template.
    auto unknown = provider.LoadAssetAsync<Currency>(std::string("nope"));
    auto wrongType = provider.LoadAssetAsync<Currency>(std::string("beep"));
    Engine::AssetRef notATemplate("coins");
    auto assetAsTemplate = provider.LoadAssetAsync<Engine::AudioSource>(notATemplate);
    Frames(2);
    // Completion is asserted first, so that Result below is read from finished tasks only.
    ASSERT_TRUE(unknown.IsCompleted());
    ASSERT_TRUE(wrongType.IsCompleted());
    ASSERT_TRUE(assetAsTemplate.IsCompleted());
    EXPECT_THROW(unknown.Result(), Engine::AssetLoadError);
    EXPECT_THROW(wrongType.Result(), Engine::AssetLoadError);
    EXPECT_THROW(assetAsTemplate.Result(), Engine::AssetLoadError);
}

}  // namespace
