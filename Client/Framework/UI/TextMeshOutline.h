#pragma once
// An outline for a 3D text mesh: eight copies of the text in the outline
// colour, offset by `size` in eight directions, drawn behind it.
//
// At Start the object's own text mesh becomes the base and its renderer's
// sorting order 1. The copies are the text meshes of the object's direct
// children (in child order, at most eight); when there are fewer than eight,
// new children are made for the rest. After every frame's updates (late
// step) each copy takes the base's text and settings, the outline colour,
// sorting order 0 and its offset.

#include <array>
#include <vector>

#include "engine/core/engine.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/render/text_mesh.h"

class TextMeshOutline : public Engine::Component {
    ENGINE_COMPONENT(TextMeshOutline, "TextMeshOutline")

public:
    static constexpr int kCopies = 8;
    // The offset directions, in the copies' order.
    static const std::array<Engine::Vector3, kCopies> fontPositions;

    Engine::Color outlineColor{0, 0, 0, 1};
    float size = 0.1f;                           // offset distance in the text's local units
    std::vector<Engine::Ref<Engine::TextMesh>> textMeshes;   // the copies (a destroyed one is skipped)
    Engine::Ref<Engine::TextMesh> baseTextMesh;              // the object's own text mesh

    // `count` new child objects of the base, each named the base's name +
    // " copy font", at local scale 1, with a mesh renderer that neither casts
    // nor receives shadows and shares the base renderer's material, and a
    // text mesh in the base's font.
    std::vector<Engine::Ref<Engine::TextMesh>> GenerateTextMeshes(Engine::TextMesh* baseTextMesh, int count = kCopies);
    // Copies font, text, alignment, anchor, character size, font size, font
    // style, rich-text flag, tab size, line spacing and depth offset.
    static void UpdateFont(const Engine::TextMesh* baseTextMesh, Engine::TextMesh* newTextMesh);
    // Destroys the copies' objects (at the end of the frame).
    void Ondestroy();

protected:
    void Start() override;
    void LateUpdate() override;
};
