/*
 * Checks the meshes that interface graphics build: quads, fills, shadows, colours and the bounds
 * checks of the builder. A change marks a graphic dirty and queues it, and the canvas update in
 * the next frame rebuilds it once. Most tests therefore set properties, run a frame and read the
 * mesh; the fill test calls the rebuild directly. Quad corners run from lower left over upper left
 * and upper right to lower right, so vertices 0 and 2 are opposite corners.
 */
#include <algorithm>
#include <array>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/MaskableGraphic.h"
#include "engine/ui/MeshBuilder.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"

namespace Engine::Testing {
namespace {

// A graphic that draws one square quad per point, the way interface particles draw theirs, and asks for a
// rebuild every frame.
class DotsGraphic : public MaskableGraphic {
public:
    DotsGraphic() = default;

    std::vector<glm::vec2> Points;
    float HalfSize = 1.0f;
    int Builds = 0;

protected:
    // Marking the mesh dirty in each update is what brings a new build per frame. It stops when
    // the object is inactive, because updates stop too.
    void OnUpdate() override { SetVerticesDirty(); }

    void OnPopulateMesh(MeshBuilder& mesh) override {
        ++Builds;
        // Quads are appended, so without clearing, those of the last build would stay in the mesh.
        mesh.Clear();
        const VertexColor color = ToVertexColor(Color());
        for (const glm::vec2& p : Points) {
            const float h = HalfSize;
            mesh.AddQuad({UIVertex{{p.x - h, p.y - h, 0}, color, {0, 0, 0, 0}},
                          UIVertex{{p.x - h, p.y + h, 0}, color, {0, 1, 0, 0}},
                          UIVertex{{p.x + h, p.y + h, 0}, color, {1, 1, 0, 0}},
                          UIVertex{{p.x + h, p.y - h, 0}, color, {1, 0, 0, 0}}});
        }
    }
};

class MeshTest : public UiFixture {
protected:
    MeshTest() : canvas(MakeCanvas("Canvas", 0)) {}
    Canvas& canvas;
};

TEST_F(MeshTest, AGraphicBuildsItsMeshFromQuadsInTheCanvasUpdate) {
    SceneObject& object = MakeRect(canvas.GetSceneObject(), "Dots", {0, 0}, {100, 100});
    DotsGraphic& dots = object.AddComponent<DotsGraphic>();
    dots.SetColor({1.0f, 0.5f, 0.0f, 1.0f});
    dots.Points = {{0, 0}, {10, 20}, {-5, 5}};
    EXPECT_EQ(dots.Builds, 0);  // nothing is built before the canvas update

    Frames(1);
    const MeshBuilder& mesh = dots.Mesh();
    ASSERT_EQ(mesh.VertexCount(), 12);
    // Three points give three quads, each with four vertices and two triangles of three indices.
    ASSERT_EQ(mesh.IndexCount(), 18);
    EXPECT_EQ(mesh.Vertex(4).Position, glm::vec3(9, 19, 0));  // second quad, lower-left corner
    EXPECT_EQ(mesh.Vertex(6).Position, glm::vec3(11, 21, 0));
    EXPECT_EQ(mesh.Vertex(0).Color, VertexColor(255, 128, 0, 255));
    const std::vector<std::uint32_t> secondQuad(mesh.Indices().begin() + 6, mesh.Indices().begin() + 12);
    // The second quad owns vertices 4 to 7. Its two triangles share the diagonal from 4 to 6.
    EXPECT_EQ(secondQuad, (std::vector<std::uint32_t>{4, 5, 6, 6, 7, 4}));

    // Rebuilt every frame from the points of that frame; an inactive graphic is not rebuilt.
    dots.Points.pop_back();
    Frames(1);
    EXPECT_EQ(dots.Mesh().VertexCount(), 8);
    EXPECT_EQ(dots.Builds, 2);
    object.SetActive(false);
    Frames(2);
    EXPECT_EQ(dots.Builds, 2);
}

TEST_F(MeshTest, ChangesQueueOneRebuildPerFrame) {
    Image& image = MakeImage(canvas.GetSceneObject(), "Image", {0, 0}, {40, 20});
    // The first build is done here, so that the queue below holds only what the following changes
    // put in.
    Frames(1);
    EXPECT_FALSE(image.IsVerticesDirty());
    EXPECT_EQ(image.Mesh().Vertex(2).Position, glm::vec3(20, 10, 0));

    image.SetColor(Color::Red());
    image.SetColor(Color::Black());
    image.GetRectTransform().SetSizeDelta({60, 20});
    EXPECT_TRUE(image.IsVerticesDirty());
    // Three changes to one graphic make a single queue entry, and the rebuild sees the last colour
    // and the last size.
    EXPECT_EQ(CanvasUpdateRegistry::Of(runtime).QueuedCount(), 1u);
    Frames(1);
    EXPECT_EQ(image.Mesh().Vertex(2).Position, glm::vec3(30, 10, 0));
    // Black was set after red, so the red never reaches the mesh.
    EXPECT_EQ(image.Mesh().Vertex(2).Color, VertexColor(0, 0, 0, 255));
}

TEST_F(MeshTest, AFilledImageDrawsOnlyItsClampedFill) {
    Image& image = MakeImage(canvas.GetSceneObject(), "Bar", {0, 0}, {200, 10});
    image.SetType(ImageType::Filled);
    struct Case {
        float Fill;
        int Vertices;
        float RightEdge;
    };
    for (const Case& c :
         {Case{0.25f, 4, -50.0f}, Case{1.5f, 4, 100.0f}, Case{-0.5f, 0, 0.0f}, Case{0.0f, 0, 0.0f}}) {
        // The bar runs from -100 to 100. A fill of 0.25 covers 50 of its 200 units and ends at
        // -50, while 1.5 is drawn as a full bar ending at 100. At zero or below there is no quad
        // at all.
        image.SetFillAmount(c.Fill);
        EXPECT_EQ(image.FillAmount(), c.Fill);  // kept as set
        image.Rebuild();
        ASSERT_EQ(image.Mesh().VertexCount(), c.Vertices) << c.Fill;
        if (c.Vertices > 0) {
            EXPECT_FLOAT_EQ(image.Mesh().Vertex(2).Position.x, c.RightEdge) << c.Fill;
            // The texture coordinate is cut at the same fraction as the width, so the picture is
            // cropped and not squeezed.
            EXPECT_FLOAT_EQ(image.Mesh().Vertex(2).Uv0.x, std::clamp(c.Fill, 0.0f, 1.0f)) << c.Fill;
        }
    }
}

TEST_F(MeshTest, AShadowAddsAnOffsetCopyInItsColourBehindTheGraphic) {
    Image& image = MakeImage(canvas.GetSceneObject(), "Label", {0, 0}, {20, 20});
    image.SetColor({1, 1, 1, 0.5f});
    Shadow& shadow = image.GetSceneObject().AddComponent<Shadow>();
    shadow.SetEffectColor({0, 0, 1, 1});
    shadow.SetEffectDistance({2, -3});
    Frames(1);

    const MeshBuilder& mesh = image.Mesh();
    ASSERT_EQ(mesh.VertexCount(), 8);
    ASSERT_EQ(mesh.IndexCount(), 12);
    // The corner at (-10, -10) moves by (2, -3) to (-8, -13).
    EXPECT_EQ(mesh.Vertex(0).Position, glm::vec3(-8, -13, 0));  // shadow first: drawn below
    // The shadow's alpha of 1 is multiplied by the graphic's 0.5, so a half transparent graphic
    // casts a half transparent shadow.
    EXPECT_EQ(mesh.Vertex(0).Color, VertexColor(0, 0, 255, 128));
    EXPECT_EQ(mesh.Vertex(4).Position, glm::vec3(-10, -10, 0));
    EXPECT_EQ(mesh.Vertex(4).Color, VertexColor(255, 255, 255, 128));
    // The first six indices belong to the shadow, and the graphic's own quad starts after them at
    // vertex 4.
    EXPECT_EQ(mesh.Indices()[6], 4u);

    // Turning the effect off has to queue a rebuild by itself, as nothing else changes before the
    // next frame.
    shadow.SetEnabled(false);
    Frames(1);
    EXPECT_EQ(image.Mesh().VertexCount(), 4);
}

TEST_F(MeshTest, TextKeepsItsStringAndColourButDrawsNoQuad) {
    Text& text = MakeRect(canvas.GetSceneObject(), "Text", {0, 0}, {100, 30}).AddComponent<Text>();
    text.SetText("Loading 25%...");
    text.SetColor(Color::Red());
    Frames(1);
    EXPECT_EQ(text.GetText(), "Loading 25%...");
    EXPECT_EQ(text.Color(), Color::Red());
    EXPECT_EQ(text.Mesh().VertexCount(), 0);
}

TEST(MeshBuilderTest, TrianglesMustUseVerticesThatExist) {
    MeshBuilder mesh;
    mesh.AddVertex(UIVertex{});
    mesh.AddVertex(UIVertex{});
    // With two vertices the valid indices are 0 and 1, so 2 is refused. The same triangle is
    // accepted once a third vertex exists.
    EXPECT_THROW(mesh.AddTriangle(0, 1, 2), std::out_of_range);
    EXPECT_THROW(mesh.Vertex(-1), std::out_of_range);
    mesh.AddVertex(UIVertex{});
    mesh.AddTriangle(0, 1, 2);
    // Exactly three indices also shows that the refused triangle left none behind.
    EXPECT_EQ(mesh.IndexCount(), 3);
    mesh.Clear();
    EXPECT_EQ(mesh.VertexCount(), 0);
    EXPECT_EQ(mesh.IndexCount(), 0);
}

TEST(VertexColorTest, ChannelsAreClampedAndRoundedHalfToEven) {
    // 0.5 * 255 = 127.5 goes to the even 128; 0.002 * 255 = 0.51 rounds up; 0.498 * 255 = 126.99 to 127.
    EXPECT_EQ(ToVertexColor({0.5f, -1.0f, 2.0f, 0.002f}), VertexColor(128, 0, 255, 1));
    EXPECT_EQ(ToVertexColor({0.498f, 0, 0, 0}).r, 127);
}

}  // namespace
}  // namespace Engine::Testing
