/*
 * Builds interface objects from JSON and checks that they behave like ones made in code. Types are
 * registered first, because the data names components, fields and methods by string. A read
 * context gathers problems with their file and path, and the tests check it before they trust the
 * objects. The cases go from a whole popup cloned under a canvas, through a content folder with
 * shared sprites, down to single fields and malformed values.
 */
#include <filesystem>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "UiFixture.h"
#include "engine/core/Transform.h"
#include "engine/data/Content.h"
#include "engine/data/LocalIdTable.h"
#include "engine/data/ObjectBuilder.h"
#include "engine/data/Schema.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITypes.h"

namespace Engine::Testing {
namespace {

using Json = nlohmann::ordered_json;

class DesignerDataTest : public UiFixture {};

// What a designer wires a button to in this test.
class Closer : public Behaviour {
public:
    Closer() = default;
    Closer(const Closer&) = default;
    void Close() { ++Closes; }
    int Closes = 0;
};

TEST_F(DesignerDataTest, APopupTemplateBuiltFromDataIsLaidOutAndClickedUnderTheCanvas) {
    TypeRegistry& types = TypeRegistry::Of(runtime);
    RegisterUITypes(types);
    // The button data below calls "Closer.Close", the type name and the method name joined by a
    // dot, so both strings have to match what is registered here.
    types.AddComponent<Closer>("Closer").Method("Close", &Closer::Close);
    const Json popupJson = Json::parse(R"({
        "Name": "Popup", "Id": "popup",
        "Components": [
            {"Type": "RectTransform", "Fields": {"AnchorMin": [0, 0], "AnchorMax": [1, 1], "SizeDelta": [0, 0]}},
            {"Type": "CanvasGroup", "Fields": {"Alpha": 0}},
            {"Type": "Closer"}],
        "Children": [{
            "Name": "Accept",
            "Components": [
                {"Type": "RectTransform", "Fields": {"AnchorMin": [0.5, 0], "AnchorMax": [0.5, 0], "Pivot": [0.5, 0],
                                                    "SizeDelta": [200, 80], "AnchoredPosition": [0, 40]}},
                {"Type": "Image", "Fields": {"Color": "#20C040"}},
                {"Type": "Shadow", "Fields": {"EffectColor": [0, 0, 0, 1]}},
                {"Type": "Button", "Fields": {"OnClick": [{"Target": "popup", "Method": "Closer.Close"}]}}]
        }]
    })");
    ReadContext context("EulaPopup.template.json");
    LocalIdTable ids;
    // The context only holds pointers to the registry and the id table, so both must stay alive
    // while it is in use.
    context.Types = &types;
    context.LocalIds = &ids;
    DetachedSink sink(runtime);
    ObjectBuilder builder(runtime, nullptr, types, context, sink);
    SceneObject* prototype = builder.Build(popupJson, nullptr, "Popup");
    // Work put off during the build runs now, before the issues are checked, so that a problem
    // found there fails the test too.
    context.RunDeferred();
    ASSERT_NE(prototype, nullptr);
    ASSERT_FALSE(context.HasIssues()) << FormatIssues(context.Issues());

    Canvas& canvas = MakeCanvas("Canvas", 0);
    SceneObject& popup = Instantiate(*prototype, &canvas.GetSceneObject());
    // One frame lets layout and the canvas update run. Sizes, positions and the mesh are read
    // after it.
    Frames(1);
    SceneObject* accept = popup.Find("Accept");
    ASSERT_NE(accept, nullptr);
    // Anchors from 0 to 1 with a zero size delta stretch the popup over the full 400 by 800
    // canvas.
    EXPECT_EQ(popup.GetComponent<RectTransform>()->Size(), glm::vec2(400, 800));
    EXPECT_EQ(accept->GetTransform().Position(), glm::vec3(200, 40, 0));  // 40 up from the bottom centre
    // Hex 20, C0 and 40 are 32, 192 and 64. The string has no alpha part, so alpha becomes 1.
    EXPECT_EQ(accept->GetComponent<Image>()->Color(), Color(32 / 255.0f, 192 / 255.0f, 64 / 255.0f, 1));
    EXPECT_EQ(accept->GetComponent<Image>()->Mesh().VertexCount(), 8);  // with its shadow

    // Invisible, yet the group still blocks: the tap reaches the button, whose call reaches the clone.
    EXPECT_TRUE(EventSystem::Of(runtime).Tap({200, 80}));
    EXPECT_EQ(popup.GetComponent<Closer>()->Closes, 1);
    // The id "popup" was resolved on the prototype, yet the cloned button must call the Closer of
    // its own copy and leave the prototype's count at zero.
    EXPECT_EQ(prototype->GetComponent<Closer>()->Closes, 0);
    // The button is 200 by 80 with its bottom centre at (200, 40), so it covers y 40 to 120. The
    // popup around it has no graphic that could catch the tap.
    EXPECT_FALSE(EventSystem::Of(runtime).Tap({200, 130}));  // above the button: nothing there
}

TEST_F(DesignerDataTest, ARectangleReadFromDataIsPlacedFromItsAnchorOnceUnderACanvas) {
    // Read while the object still sits outside any canvas, as a template's rectangles are.
    SceneObject& badge = scene.CreateObject("Badge");
    // There is no parent rectangle to measure an anchor from yet, so the offset read here has to
    // survive until the object is moved under the canvas.
    RectTransform& rect = RequireRectTransform(badge);
    ReadContext context("popup.json");
    ReadRecordFields(rect, Json::parse(R"({"AnchorMin": [1, 0], "AnchorMax": [1, 0], "Pivot": [1, 0],
                                     "SizeDelta": [80, 40], "AnchoredPosition": [-10, 20]})"),
                     context);
    ASSERT_FALSE(context.HasIssues()) << FormatIssues(context.Issues());

    Canvas& canvas = MakeCanvas("Canvas", 0);
    badge.SetParent(&canvas.GetSceneObject(), false);
    Frames(1);
    // The anchor is the lower-right corner at (400, 0), and adding (-10, 20) gives (390, 20).
    EXPECT_EQ(badge.GetTransform().Position(), glm::vec3(390, 20, 0));  // 10 in from the right, 20 up
    EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(-10, 20));
    EXPECT_EQ(rect.Size(), glm::vec2(80, 40));
}

TEST_F(DesignerDataTest, ImagesNameTheirSpritesByIdentifierInContent) {
    const std::filesystem::path root = std::filesystem::path(ROBOT_UI_TEST_DIR) / "content";
    // An empty text means no issues. Comparing the formatted text instead of a flag prints the
    // faulty entries when the content is broken.
    EXPECT_EQ(FormatIssues(ValidateContent(root, RegisterUITypes)), "");
    AssetDatabase& database = InstallContent(runtime, root, RegisterUITypes);

    Canvas& canvas = MakeCanvas("Canvas", 0);
    SceneObject& bar = Instantiate(database.LoadTemplate("unlock-progress"), &canvas.GetSceneObject());
    Image* image = bar.GetComponent<Image>();
    ASSERT_NE(image, nullptr);
    Sprite& coin = database.LoadAsset<Sprite>("coin-icon");
    // Addresses are compared, not contents: the image and a later load by the same identifier must
    // share one object. The texture check below works the same way.
    EXPECT_EQ(image->Sprite(), &coin);  // one sprite object for every holder
    ASSERT_NE(image->MainTexture(), nullptr);
    EXPECT_EQ(image->MainTexture()->Width(), 512);
    EXPECT_EQ(image->MainTexture(), &database.LoadAsset<Texture>("ui-atlas"));
    EXPECT_EQ(image->FillAmount(), 0.25f);
    EXPECT_EQ(image->Color().a, 0.5f);
    Text* label = bar.Find("Label")->GetComponent<Text>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetText(), "4/15");
    EXPECT_FALSE(label->RaycastTarget());

    Frames(1);
    ASSERT_EQ(image->Mesh().VertexCount(), 4);
    EXPECT_EQ(image->Mesh().Vertex(2).Position.x, -40.0f);  // a quarter of 160 from the left edge at -80
    // Half opacity is 127.5 of 255, which rounds to the even 128.
    EXPECT_EQ(image->Mesh().Vertex(0).Color, VertexColor(255, 255, 255, 128));
}

TEST_F(DesignerDataTest, ComponentFieldsReadInPlace) {
    Canvas& canvas = MakeCanvas("Canvas", 0);
    SceneObject& object = MakeRect(canvas.GetSceneObject(), "Bar", {0, 0}, {100, 10});
    Image& image = object.AddComponent<Image>();
    CanvasGroup& group = object.AddComponent<CanvasGroup>();
    Button& button = object.AddComponent<Button>();
    Shadow& shadow = object.AddComponent<Shadow>();
    // One context serves all the reads below, so a single check after them covers the five
    // components.
    ReadContext context("hud.json");
    ReadRecordFields(canvas, Json::parse(R"({"RenderMode": "WorldSpace", "SortingOrder": 999})"), context);
    ReadRecordFields(image, Json::parse(R"({"RaycastTarget": false, "Type": "Filled", "FillAmount": 0.5})"),
                     context);
    ReadRecordFields(group, Json::parse(R"({"Alpha": 0.25, "BlocksRaycasts": false})"), context);
    ReadRecordFields(button, Json::parse(R"({"Interactable": false})"), context);
    ReadRecordFields(shadow, Json::parse(R"({"EffectDistance": [3, -3]})"), context);
    ASSERT_FALSE(context.HasIssues()) << FormatIssues(context.Issues());

    EXPECT_EQ(canvas.RenderMode(), CanvasRenderMode::WorldSpace);
    EXPECT_EQ(canvas.SortingOrder(), 999);
    EXPECT_FALSE(image.RaycastTarget());
    EXPECT_EQ(image.Type(), ImageType::Filled);
    EXPECT_EQ(image.FillAmount(), 0.5f);
    EXPECT_EQ(group.Alpha(), 0.25f);
    EXPECT_TRUE(group.Interactable());  // absent keys keep their code defaults
    EXPECT_FALSE(group.BlocksRaycasts());
    EXPECT_FALSE(button.Interactable());
    EXPECT_EQ(shadow.EffectDistance(), glm::vec2(3, -3));

    Text& text = MakeRect(canvas.GetSceneObject(), "Label", {0, 0}, {10, 10}).AddComponent<Text>();
    // Braces and the percent sign must come through as plain characters, with no formatting
    // applied on reading.
    ReadRecordFields(text, Json::parse(R"({"Text": "Loading {0}%..."})"), context);
    EXPECT_EQ(text.GetText(), "Loading {0}%...");
}

TEST_F(DesignerDataTest, MalformedFieldsAreReportedByFileAndPathAndLeaveTheFieldAlone) {
    Canvas& canvas = MakeCanvas("Canvas", 0);
    Image& image = MakeImage(canvas.GetSceneObject(), "Icon", {0, 0}, {10, 10});
    RectTransform& rect = image.GetRectTransform();
    ReadContext context("hud.json");
    {
        // While this scope lives, "Icon" is part of the reported path. The surrounding braces end
        // it before the issues are read.
        auto scope = context.Key("Icon");
        // Three different mistakes in one record: a value outside the enum's names, a string where
        // a number belongs, and a key the type does not have. Reading goes on after each, so all
        // three are reported.
        ReadRecordFields(image, Json::parse(R"({"Type": "Sliced", "FillAmount": "half", "Colour": 1})"),
                         context);
        // The first array has a bad second element and the second array is too short, which brings
        // the total to five issues.
        ReadRecordFields(rect, Json::parse(R"({"AnchoredPosition": [1, "x"], "Pivot": [0.5]})"), context);
    }
    std::vector<std::string> lines;
    for (const DataIssue& issue : context.Issues()) {
        lines.push_back(issue.ToString());
    }
    ASSERT_EQ(lines.size(), 5u) << FormatIssues(context.Issues());
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test. Whatever follows the prefix in the message is left open.
    EXPECT_EQ(lines[0].rfind("hud.json: $.Icon.Type: expected one of \"Simple\", \"Filled\"", 0), 0u)
        << lines[0];
    EXPECT_EQ(lines[1].rfind("hud.json: $.Icon.FillAmount: expected a number", 0), 0u) << lines[1];
    EXPECT_EQ(lines[2].rfind("hud.json: $.Icon.Colour: unknown key", 0), 0u) << lines[2];
    EXPECT_EQ(lines[3].rfind("hud.json: $.Icon.AnchoredPosition[1]: expected a number", 0), 0u) << lines[3];
    EXPECT_EQ(lines[4].rfind("hud.json: $.Icon.Pivot: expected an array of 2 numbers", 0), 0u) << lines[4];
    EXPECT_EQ(image.Type(), ImageType::Simple);
    EXPECT_EQ(image.FillAmount(), 1.0f);
    // The valid 1 in the first element is not applied either: an array with one bad element leaves
    // the whole field as it was.
    EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(0, 0));
    EXPECT_EQ(rect.Pivot(), glm::vec2(0.5f, 0.5f));
}

}  // namespace
}  // namespace Engine::Testing
