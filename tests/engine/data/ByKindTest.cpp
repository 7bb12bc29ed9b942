/*
 * Takes polymorphic values held in Engine::ByKind<Shape> to JSON and back, with a "$kind" key
 * telling which derived type an object is. Shape has two Describe overloads, one giving its fields
 * and one giving the kinds that may stand in for it. Holder carries such values both as a single
 * field and in a vector. The tests write a Holder, read partial texts over it, copy it, and
 * compare the full error text.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/data/Json.h"

namespace shapes {

using Engine::Schema;

struct Shape {
    virtual ~Shape() = default;
    virtual float Area() const = 0;
    glm::vec2 Origin{0.0f};
    static void Describe(Schema<Shape>& s) { s.Field("Origin", &Shape::Origin); }
    static void Describe(Engine::KindSchema<Shape>& kinds);
};

struct Square : Shape {
    float Side = 1.0f;
    float Area() const override { return Side * Side; }
    static void Describe(Schema<Square>& s) { s.Inherit<Shape>().Field("Side", &Square::Side); }
};

struct Circle : Shape {
    float Radius = 1.0f;
    // With 3 as the factor the areas are whole numbers that a float holds exactly, so the tests
    // can compare with EXPECT_EQ: radius 2 gives 12 and radius 5 gives 75.
    float Area() const override { return 3.0f * Radius * Radius; }
    // There is no Inherit<Shape>() here, unlike in Square, so a circle's text has Radius but no
    // Origin.
    static void Describe(Schema<Circle>& s) { s.Field("Radius", &Circle::Radius); }
};

// Has no Describe for Schema<Dot>, and so counts as a kind without fields: it is written as the
// "$kind" key alone, and any other key is unknown.
struct Dot : Shape {
    float Area() const override { return 0.0f; }
};

void Shape::Describe(Engine::KindSchema<Shape>& kinds) {
    // These strings are the "$kind" values in the text and need not match the type names. Error
    // messages list them in this order.
    kinds.Kind<Square>("Square").Kind<Circle>("Round Thing").Kind<Dot>("Dot");
}

struct Holder {
    Engine::ByKind<Shape> Main = Engine::ByKind<Shape>::Make<Square>();
    std::vector<Engine::ByKind<Shape>> Others;
    static void Describe(Schema<Holder>& s) {
        s.Field("Main", &Holder::Main).Field("Others", &Holder::Others);
    }
};

TEST(ByKindTest, WritesTheKindNameThenItsFields) {
    Holder holder;
    holder.Others.push_back(Engine::ByKind<Shape>::Make<Circle>());
    // An element that holds no value, written as null.
    holder.Others.emplace_back();
    holder.Others.push_back(Engine::ByKind<Shape>::Make<Dot>());
    EXPECT_EQ(Engine::ToJson(holder),
              "{\"Main\":{\"$kind\":\"Square\",\"Origin\":[0.0,0.0],\"Side\":1.0},"
              "\"Others\":[{\"$kind\":\"Round Thing\",\"Radius\":1.0},null,{\"$kind\":\"Dot\"}]}");
}

TEST(ByKindTest, SameKindIsReadInPlaceAnotherKindReplacesTheValue) {
    Holder holder;
    Shape* before = holder.Main.Get();
    // Text without "$kind" is read into the Square already there, so its address stays the same
    // and side 3 gives area 9.
    Engine::FromJson(holder, "{\"Main\":{\"Side\":3}}");
    EXPECT_EQ(holder.Main.Get(), before);
    EXPECT_EQ(holder.Main->Area(), 9.0f);

    Engine::FromJson(holder, "{\"Main\":{\"$kind\":\"Square\",\"Origin\":[1,2]}}");
    EXPECT_EQ(holder.Main.Get(), before);
    EXPECT_EQ(holder.Main->Area(), 9.0f);
    EXPECT_EQ(holder.Main->Origin, glm::vec2(1.0f, 2.0f));

    Engine::FromJson(holder, "{\"Main\":{\"$kind\":\"Round Thing\",\"Radius\":2}}");
    ASSERT_NE(dynamic_cast<Circle*>(holder.Main.Get()), nullptr);
    EXPECT_EQ(holder.Main->Area(), 12.0f);
    EXPECT_EQ(holder.Main.Kind()->Name, "Round Thing");

    Engine::FromJson(holder, "{\"Main\":null}");
    EXPECT_FALSE(holder.Main);
}

TEST(ByKindTest, CopiesOwnTheirValue) {
    Holder holder;
    Engine::FromJson(holder, "{\"Main\":{\"$kind\":\"Round Thing\",\"Radius\":2}}");
    Holder copy = holder;
    ASSERT_TRUE(copy.Main);
    EXPECT_NE(copy.Main.Get(), holder.Main.Get());
    static_cast<Circle&>(*copy.Main).Radius = 5.0f;
    EXPECT_EQ(holder.Main->Area(), 12.0f);
    EXPECT_EQ(copy.Main->Area(), 75.0f);
}

TEST(ByKindTest, ErrorsNameTheKinds) {
    Holder holder;
    // Once Main is empty there is no current kind to read into, so the missing "$kind" below
    // becomes an error.
    holder.Main.Reset();
    try {
        Engine::FromJson(
            holder,
            "{\"Main\":{\"Side\":2},\"Others\":[{\"$kind\":\"Hexagon\"},3,{\"$kind\":\"Dot\",\"Size\":1}]}",
            {"shapes.json"});
        FAIL() << "no error";
    } catch (const Engine::DataError& error) {
        EXPECT_EQ(
            std::string(error.what()),
            "shapes.json: $.Main: expected a \"$kind\" key naming one of \"Square\", \"Round Thing\", "
            "\"Dot\"\n"
            "shapes.json: $.Others[0].$kind: expected one of \"Square\", \"Round Thing\", \"Dot\", found "
            "\"Hexagon\"\n"
            "shapes.json: $.Others[1]: expected an object whose \"$kind\" is one of \"Square\", \"Round "
            "Thing\", \"Dot\", or null, found 3\n"
            "shapes.json: $.Others[2].Size: unknown key; this kind has no fields");
    }
}

}  // namespace shapes
