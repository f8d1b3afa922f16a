// The executable's folder, as SDL reports it.
#include <SDL.h>

#include <filesystem>

namespace Engine::Detail {

std::filesystem::path BasePath() {
    char* base = SDL_GetBasePath();
    if (!base) {
        std::error_code ec;
        return std::filesystem::current_path(ec);
    }
    std::filesystem::path path(base);
    SDL_free(base);
    return path;
}

}  // namespace Engine::Detail
