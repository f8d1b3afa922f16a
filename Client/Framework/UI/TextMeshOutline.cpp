/*
 * Outlines a text mesh by keeping shifted copies of it in step with the original. Start finds or
 * makes the copies and fills textMeshes, LateUpdate then overwrites them from the base, and
 * Ondestroy destroys their objects. A copy's index in textMeshes selects its direction in
 * fontPositions, so the order of that list matters.
 */
#include "Client/Framework/UI/TextMeshOutline.h"

#include "engine/render/renderer.h"

// The diagonals use 0.75 so that they reach about as far as the straight ones: their length is
// about 1.06 against 1.
const std::array<Engine::Vector3, TextMeshOutline::kCopies> TextMeshOutline::fontPositions = {{
    {-1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {-0.75f, -0.75f, 0}, {0.75f, -0.75f, 0}, {0.75f, 0.75f, 0}, {-0.75f, 0.75f, 0},
}};

void TextMeshOutline::Start() {
    Engine::TextMesh* base = GetComponent<Engine::TextMesh>();
    baseTextMesh = base;
    if (!base) {
        Engine::Log::Warning("TextMeshOutline: " + GetGameObject()->Name() + " has no TextMesh");
        // baseTextMesh stays empty here, which makes LateUpdate return at once.
        return;
    }
    // Higher than the 0 LateUpdate gives the copies, so the base is drawn over them.
    if (auto* renderer = GetComponent<Engine::MeshRenderer>()) renderer->sortingOrder = 1;
    textMeshes.clear();
    for (const auto& child : GetGameObject()->Children()) {
        if (textMeshes.size() == kCopies) break;
        if (auto* copy = child->GetComponent<Engine::TextMesh>()) textMeshes.push_back(copy);
    }
    // Fewer than eight children: make the rest, so every direction has its copy.
    const int missing = kCopies - static_cast<int>(textMeshes.size());
    // With three usable children, five copies are made and take indexes 3 to 7. They are created
    // after the loop over the children, so that list does not grow while it is being walked.
    if (missing > 0) {
        const std::vector<Engine::Ref<Engine::TextMesh>> made = GenerateTextMeshes(base, missing);
        textMeshes.insert(textMeshes.end(), made.begin(), made.end());
    }
}

std::vector<Engine::Ref<Engine::TextMesh>> TextMeshOutline::GenerateTextMeshes(Engine::TextMesh* base, int count) {
    std::vector<Engine::Ref<Engine::TextMesh>> made;
    if (!base) return made;
    const auto* baseRenderer = base->GetComponent<Engine::MeshRenderer>();
    for (int i = 0; i < count; ++i) {
        auto* go = Engine::GameObject::Create(base->GetGameObject()->Name() + " copy font", base->GetTransform());
        go->GetTransform()->SetLocalScale({1, 1, 1});
        auto* renderer = go->AddComponent<Engine::MeshRenderer>();
        renderer->shadowCastingMode = Engine::ShadowCastingMode::Off;
        renderer->receiveShadows = false;
        if (baseRenderer) renderer->SetSharedMaterial(baseRenderer->SharedMaterial());
        auto* copy = go->AddComponent<Engine::TextMesh>();
        // Only the font is set here; the text and other settings arrive with the next LateUpdate.
        copy->font = base->font;
        made.push_back(copy);
    }
    return made;
}

void TextMeshOutline::LateUpdate() {
    const Engine::TextMesh* base = baseTextMesh.Get();
    if (!base) return;
    // textMeshes is public and may hold more entries than there are directions, so the index is
    // limited for fontPositions too.
    for (std::size_t i = 0; i < textMeshes.size() && i < kCopies; ++i) {
        Engine::TextMesh* copy = textMeshes[i].Get();
        if (!copy) continue;
        if (auto* renderer = copy->GetComponent<Engine::MeshRenderer>()) renderer->sortingOrder = 0;
        UpdateFont(base, copy);
        // Set apart from UpdateFont, which leaves the colour out so the copy does not take the
        // base's.
        copy->color = outlineColor;
        copy->GetTransform()->SetLocalPosition(fontPositions[i] * size);
    }
}

void TextMeshOutline::UpdateFont(const Engine::TextMesh* base, Engine::TextMesh* copy) {
    copy->font = base->font;
    copy->text = base->text;
    copy->alignment = base->alignment;
    copy->anchor = base->anchor;
    copy->characterSize = base->characterSize;
    copy->fontSize = base->fontSize;
    copy->fontStyle = base->fontStyle;
    copy->richText = base->richText;
    copy->tabSize = base->tabSize;
    copy->lineSpacing = base->lineSpacing;
    copy->offsetZ = base->offsetZ;
}

void TextMeshOutline::Ondestroy() {
    // Covers children that Start found as well as those it made.
    for (const auto& copy : textMeshes)
        if (copy) Engine::Destroy(copy->GetGameObject());
    textMeshes.clear();
}
