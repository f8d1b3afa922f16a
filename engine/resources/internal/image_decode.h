#pragma once
// Image decoding for sprite sheets (SDL_image behind it; no window needed).

#include <filesystem>
#include <memory>
#include <string>

#include "engine/resources/sprite.h"

namespace Engine::Detail {

// The image as RGBA32 pixels, or null with the reason in error.
std::shared_ptr<Texture> DecodeImage(const std::filesystem::path& file, std::string& error);

}  // namespace Engine::Detail
