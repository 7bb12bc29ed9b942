// Remembered component casts give what dynamic_cast gives, for every kind of cast a component lookup makes:
// to its own type, to a base, across to an interface that does not start the object, and failing ones;
// first time and from the table, with many types taking turns.

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentCast.h"

namespace {

struct IProbe {
    virtual ~IProbe() = default;
    virtual int Value() const = 0;
};
struct IOther {
    virtual ~IOther() = default;
};

class Plain : public Engine::Component {};
// The interfaces come after the component base, so their subobjects sit at an offset.
class Probing : public Engine::Behaviour, public IOther, public IProbe {
public:
    int Value() const override { return 7; }
};
class MoreProbing final : public Probing {
public:
    double Padding[3]{};
};

template <int N>
class Numbered : public Engine::Component {};

template <class T>
void ExpectSameAsDynamicCast(Engine::Component& component) {
    EXPECT_EQ(Engine::ComponentCast<T>(&component), dynamic_cast<T*>(&component))
        << typeid(component).name() << " to " << typeid(T).name();
}

template <class T>
void ExpectEveryCast(const std::vector<Engine::Component*>& components) {
    for (Engine::Component* component : components) {
        ExpectSameAsDynamicCast<T>(*component);
    }
}

template <int... N>
std::vector<std::unique_ptr<Engine::Component>> ManyTypes(std::integer_sequence<int, N...>) {
    std::vector<std::unique_ptr<Engine::Component>> made;
    (made.push_back(std::make_unique<Numbered<N>>()), ...);
    return made;
}

TEST(ComponentCastTest, GivesWhatDynamicCastGivesFirstTimeAndFromTheTable) {
    Plain plain;
    Probing probing;
    MoreProbing more;
    // More dynamic types than the table has slots, so slots are taken over and cast again.
    auto many = ManyTypes(std::make_integer_sequence<int, 80>());
    std::vector<Engine::Component*> components{&plain, &probing, &more};
    for (auto& component : many) {
        components.push_back(component.get());
    }
    for (int round = 0; round < 3; ++round) {
        ExpectEveryCast<Engine::Component>(components);
        ExpectEveryCast<Engine::Behaviour>(components);
        ExpectEveryCast<const Engine::Behaviour>(components);
        ExpectEveryCast<IProbe>(components);
        ExpectEveryCast<const IProbe>(components);
        ExpectEveryCast<IOther>(components);
        ExpectEveryCast<Probing>(components);
        ExpectEveryCast<MoreProbing>(components);
        ExpectEveryCast<Plain>(components);
        ExpectEveryCast<Numbered<3>>(components);
    }
    IProbe* probe = Engine::ComponentCast<IProbe>(&more);
    ASSERT_NE(probe, nullptr);
    EXPECT_NE(static_cast<void*>(probe), static_cast<void*>(&more)) << "the interface sits at an offset";
    EXPECT_EQ(probe->Value(), 7);
    EXPECT_EQ(Engine::ComponentCast<IProbe>(nullptr), nullptr);
}

// Once each dynamic type has been cast to a target, every later cast comes from the table, however many types
// take turns: a frame that meets only known types runs no dynamic_cast.
TEST(ComponentCastTest, EveryTypeIsCastOnceThenAnsweredFromTheTable) {
    auto many = ManyTypes(std::make_integer_sequence<int, 200>());
    Probing probing;
    std::vector<Engine::Component*> components{&probing};
    for (auto& component : many) {
        components.push_back(component.get());
    }
    auto castAll = [&components] {
        for (Engine::Component* component : components) {
            ExpectSameAsDynamicCast<Engine::Behaviour>(*component);
            ExpectSameAsDynamicCast<IProbe>(*component);
            ExpectSameAsDynamicCast<Numbered<150>>(*component);
        }
    };
    castAll();
    const std::uint64_t missesAfterFirstRound = Engine::Detail::ComponentCastMisses();
    castAll();
    castAll();
    EXPECT_EQ(Engine::Detail::ComponentCastMisses(), missesAfterFirstRound);
}

}  // namespace
