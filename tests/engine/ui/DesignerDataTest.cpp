#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "UiFixture.h"
#include "engine/core/Transform.h"
#include "engine/data/Schema.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"

namespace Engine::Testing {
namespace {

using Json = nlohmann::ordered_json;

class DesignerDataTest : public UiFixture {};

TEST_F(DesignerDataTest, ARectangleReadFromDataIsPlacedFromItsAnchorOnceUnderACanvas) {
    // Read while the object still sits outside any canvas, as a template's rectangles are.
    SceneObject& badge = scene.CreateObject("Badge");
    RectTransform& rect = RequireRectTransform(badge);
    ReadContext context("popup.json");
    ReadRecordFields(rect, Json::parse(R"({"AnchorMin": [1, 0], "AnchorMax": [1, 0], "Pivot": [1, 0],
                                     "SizeDelta": [80, 40], "AnchoredPosition": [-10, 20]})"),
                     context);
    ASSERT_FALSE(context.HasIssues()) << FormatIssues(context.Issues());

    Canvas& canvas = MakeCanvas("Canvas", 0);
    badge.SetParent(&canvas.GetSceneObject(), false);
    Frames(1);
    EXPECT_EQ(badge.GetTransform().Position(), glm::vec3(390, 20, 0));  // 10 in from the right, 20 up
    EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(-10, 20));
    EXPECT_EQ(rect.Size(), glm::vec2(80, 40));
}

TEST_F(DesignerDataTest, ComponentFieldsReadInPlace) {
    Canvas& canvas = MakeCanvas("Canvas", 0);
    SceneObject& object = MakeRect(canvas.GetSceneObject(), "Bar", {0, 0}, {100, 10});
    Image& image = object.AddComponent<Image>();
    CanvasGroup& group = object.AddComponent<CanvasGroup>();
    Button& button = object.AddComponent<Button>();
    Shadow& shadow = object.AddComponent<Shadow>();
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
    ReadRecordFields(text, Json::parse(R"({"Text": "Loading {0}%..."})"), context);
    EXPECT_EQ(text.GetText(), "Loading {0}%...");
}

TEST_F(DesignerDataTest, MalformedFieldsAreReportedByFileAndPathAndLeaveTheFieldAlone) {
    Canvas& canvas = MakeCanvas("Canvas", 0);
    Image& image = MakeImage(canvas.GetSceneObject(), "Icon", {0, 0}, {10, 10});
    RectTransform& rect = image.GetRectTransform();
    ReadContext context("hud.json");
    {
        auto scope = context.Key("Icon");
        ReadRecordFields(image, Json::parse(R"({"Type": "Sliced", "FillAmount": "half", "Colour": 1})"),
                         context);
        ReadRecordFields(rect, Json::parse(R"({"AnchoredPosition": [1, "x"], "Pivot": [0.5]})"), context);
    }
    std::vector<std::string> lines;
    for (const DataIssue& issue : context.Issues()) {
        lines.push_back(issue.ToString());
    }
    ASSERT_EQ(lines.size(), 5u) << FormatIssues(context.Issues());
    EXPECT_EQ(lines[0].rfind("hud.json: $.Icon.Type: expected one of \"Simple\", \"Filled\"", 0), 0u)
        << lines[0];
    EXPECT_EQ(lines[1].rfind("hud.json: $.Icon.FillAmount: expected a number", 0), 0u) << lines[1];
    EXPECT_EQ(lines[2].rfind("hud.json: $.Icon.Colour: unknown key", 0), 0u) << lines[2];
    EXPECT_EQ(lines[3].rfind("hud.json: $.Icon.AnchoredPosition[1]: expected a number", 0), 0u) << lines[3];
    EXPECT_EQ(lines[4].rfind("hud.json: $.Icon.Pivot: expected an array of 2 numbers", 0), 0u) << lines[4];
    EXPECT_EQ(image.Type(), ImageType::Simple);
    EXPECT_EQ(image.FillAmount(), 1.0f);
    EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(0, 0));
    EXPECT_EQ(rect.Pivot(), glm::vec2(0.5f, 0.5f));
}

}  // namespace
}  // namespace Engine::Testing
