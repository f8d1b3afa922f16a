// Decodes image files with SDL_image into RGBA32 pixels.
#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/resources/internal/image_decode.h"

namespace Engine::Detail {

std::shared_ptr<Texture> DecodeImage(const std::filesystem::path& file, std::string& error) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) {
        error = IMG_GetError();
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        error = SDL_GetError();
        return nullptr;
    }
    auto texture = std::make_shared<Texture>();
    texture->width = rgba->w;
    texture->height = rgba->h;
    texture->path = file.string();
    const std::size_t rowBytes = static_cast<std::size_t>(rgba->w) * 4;
    texture->rgba.resize(rowBytes * static_cast<std::size_t>(rgba->h));
    SDL_LockSurface(rgba);
    const auto* pixels = static_cast<const std::uint8_t*>(rgba->pixels);
    // Rows may be padded: copy them one by one.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(texture->rgba.data() + rowBytes * static_cast<std::size_t>(y), pixels + static_cast<std::ptrdiff_t>(y) * rgba->pitch, rowBytes);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return texture;
}

}  // namespace Engine::Detail
