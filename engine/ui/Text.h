#pragma once

#include <string>

#include "engine/ui/MaskableGraphic.h"

namespace Engine {

// A graphic that shows a line of text in its colour. The layer keeps the string and the colour; glyphs are
// laid out by whatever draws frames, so the text's own mesh is empty.
class Text : public MaskableGraphic {
public:
    Text() = default;

    const std::string& GetText() const { return _text; }
    void SetText(std::string text);

    static void Describe(Schema<Text>& schema) { schema.Inherit<Graphic>().Field("Text", &Text::_text); }

protected:
    void OnPopulateMesh(MeshBuilder& mesh) override;

private:
    std::string _text;
};

}  // namespace Engine
