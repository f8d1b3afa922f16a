#pragma once
// Image decoding for sprite sheets (SDL_image behind it; no window needed).

#include <filesystem>
#include <memory>
#include <string>

#include "engine/resources/sprite.h"

namespace Engine::Detail {

// Sprite sheets are PNG files (what our tools write), at most this many
// pixels on a side.
inline constexpr int kMaxImageSide = 4096;

// The image as RGBA32 pixels, or null with the reason in error. The size is
// read from the PNG header and checked before anything is decoded, so a
// small file that declares a huge picture costs nothing; any other format is
// refused the same way.
std::shared_ptr<Texture> DecodeImage(const std::filesystem::path& file, std::string& error);

}  // namespace Engine::Detail
