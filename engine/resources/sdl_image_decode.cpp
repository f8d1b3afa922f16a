// Decodes sprite-sheet images with SDL_image into RGBA32 pixels.
#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <cstring>
#include <fmt/format.h>
#include <fstream>

#include "engine/resources/internal/image_decode.h"

namespace Engine::Detail {

namespace {

// Width and height from a PNG file's signature and IHDR chunk, which the
// format puts first; false (with the reason) for anything else.
bool ReadPngSize(const std::filesystem::path& file, int& width, int& height, std::string& error) {
    static constexpr std::array<unsigned char, 16> kStart = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                                                             0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    std::array<unsigned char, 24> head{};
    std::ifstream in(file, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size())) ||
        std::memcmp(head.data(), kStart.data(), kStart.size()) != 0) {
        error = "not a PNG file";
        return false;
    }
    auto be32 = [&](std::size_t at) {
        return (std::uint32_t{head[at]} << 24) | (std::uint32_t{head[at + 1]} << 16) | (std::uint32_t{head[at + 2]} << 8) |
               std::uint32_t{head[at + 3]};
    };
    const std::uint32_t w = be32(16), h = be32(20);
    if (w == 0 || h == 0 || w > static_cast<std::uint32_t>(kMaxImageSide) || h > static_cast<std::uint32_t>(kMaxImageSide)) {
        error = fmt::format("{} x {} pixels, beyond {} x {}", w, h, kMaxImageSide, kMaxImageSide);
        return false;
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// The surface's pixels as RGBA32 rows written straight into out (no
// intermediate surface); false when SDL cannot convert them that way
// (palettes, colour keys), which the caller then converts through a surface.
bool ConvertInto(SDL_Surface* surface, std::vector<std::uint8_t>& out) {
    if (SDL_ISPIXELFORMAT_INDEXED(surface->format->format) || SDL_HasColorKey(surface)) return false;
    SDL_LockSurface(surface);
    const int rc = SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels, surface->pitch,
                                     SDL_PIXELFORMAT_RGBA32, out.data(), surface->w * 4);
    SDL_UnlockSurface(surface);
    return rc == 0;
}

bool ConvertThroughSurface(SDL_Surface* surface, std::vector<std::uint8_t>& out, std::string& error) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) {
        error = SDL_GetError();
        return false;
    }
    const std::size_t rowBytes = static_cast<std::size_t>(rgba->w) * 4;
    SDL_LockSurface(rgba);
    const auto* pixels = static_cast<const std::uint8_t*>(rgba->pixels);
    // Rows may be padded: copy them one by one.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(out.data() + rowBytes * static_cast<std::size_t>(y), pixels + static_cast<std::ptrdiff_t>(y) * rgba->pitch, rowBytes);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

}  // namespace

std::shared_ptr<Texture> DecodeImage(const std::filesystem::path& file, std::string& error) {
    int width = 0, height = 0;
    if (!ReadPngSize(file, width, height, error)) return nullptr;
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (!rw) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_Surface* loaded = IMG_LoadPNG_RW(rw);
    SDL_RWclose(rw);
    if (!loaded) {
        error = IMG_GetError();
        return nullptr;
    }
    // The file may have changed since its header was read.
    if (loaded->w != width || loaded->h != height) {
        SDL_FreeSurface(loaded);
        error = "the image changed while it was read";
        return nullptr;
    }
    auto texture = std::make_shared<Texture>();
    texture->width = width;
    texture->height = height;
    texture->path = file.string();
    texture->rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    const bool converted = ConvertInto(loaded, texture->rgba) || ConvertThroughSurface(loaded, texture->rgba, error);
    SDL_FreeSurface(loaded);
    return converted ? texture : nullptr;
}

}  // namespace Engine::Detail
