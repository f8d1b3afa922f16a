#pragma once
// Materials as data: a shader name, a colour, a main texture and a bag of
// named floats, ints, keywords and override tags, with a render queue.
//
// The mesh pass draws with the colour (alpha included) and nothing else;
// the rest is data that game code sets and reads (see-through scenery
// switches a material to transparent blending and back). Renderers share
// materials through shared_ptr; Renderer::GetMaterial() gives a renderer its
// own copy on first use.

#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/math/color.h"
#include "engine/resources/sprite.h"

namespace Engine {

class Material {
public:
    explicit Material(std::string shaderName = "Standard");
    Material(const Material& other) = default;            // an independent copy
    Material& operator=(const Material& other) = default;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& ShaderName() const { return shader_; }

    // ---- Colour and texture -------------------------------------------------
    Engine::Color Color() const { return color_; }
    void SetColor(Engine::Color c) { color_ = c; }
    const std::shared_ptr<const Texture>& MainTexture() const { return mainTexture_; }
    void SetMainTexture(std::shared_ptr<const Texture> t) { mainTexture_ = std::move(t); }

    // ---- Properties (unset names read 0) --------------------------------------
    void SetFloat(const std::string& name, float value) { floats_[name] = value; }
    float GetFloat(const std::string& name) const;
    void SetInt(const std::string& name, int value) { ints_[name] = value; }
    int GetInt(const std::string& name) const;
    bool HasProperty(const std::string& name) const { return floats_.count(name) > 0 || ints_.count(name) > 0; }

    // ---- Keywords -------------------------------------------------------------
    void EnableKeyword(const std::string& keyword) { keywords_.insert(keyword); }
    void DisableKeyword(const std::string& keyword) { keywords_.erase(keyword); }
    bool IsKeywordEnabled(const std::string& keyword) const { return keywords_.count(keyword) > 0; }
    const std::set<std::string>& Keywords() const { return keywords_; }

    // ---- Override tags ("RenderType" = "Transparent"); an empty value removes the tag
    void SetOverrideTag(const std::string& tag, const std::string& value);
    std::string GetTag(const std::string& tag) const;   // "" when unset

    // ---- Render queue ---------------------------------------------------------
    // -1 means the shader's own queue (2000, opaque geometry), which is what
    // RenderQueue() then answers.
    static constexpr int kShaderQueue = 2000;
    void SetRenderQueue(int queue) { renderQueue_ = queue; }
    int RenderQueue() const { return renderQueue_ < 0 ? kShaderQueue : renderQueue_; }
    int RawRenderQueue() const { return renderQueue_; }

private:
    std::string name_;
    std::string shader_;
    Engine::Color color_ = Engine::Color::White;
    std::shared_ptr<const Texture> mainTexture_;
    std::map<std::string, float> floats_;
    std::map<std::string, int> ints_;
    std::set<std::string> keywords_;
    std::map<std::string, std::string> tags_;
    int renderQueue_ = -1;
};

}  // namespace Engine
