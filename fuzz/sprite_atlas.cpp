// Sprite atlases: the input as a sheet's atlas, beside the test fixture
// image (4 x 2) and the game's sprite sheet image.
#include <filesystem>

#include "engine/core/application.h"
#include "engine/resources/resources.h"
#include "fuzz/fuzz_support.h"

// Prepares a scratch data folder once, then loads each input as the atlas text of one sheet and
// checks the sprites it yields against their textures. Both images are in place before the data
// path points at the folder. copy_file without options throws if its target exists, so the scratch
// folder must start without them.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::QuietLog();
    const auto sprites = FuzzSupport::Scratch() / "Client/Resources/Sprites";
    std::filesystem::create_directories(sprites);
    std::filesystem::copy_file(FuzzSupport::SourceDir() / "tests/resources/fixtures/sheet.png", sprites / "sheet.png");
    std::filesystem::copy_file(FuzzSupport::SourceDir() / "Client/Resources/Sprites/Ui.png", sprites / "Ui.png");
    Engine::Application::SetDataPath(FuzzSupport::Scratch());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzSupport::WriteScratch("Client/Resources/Sprites/Fuzz.json", FuzzSupport::Text(data, size));
    if (const auto sprites = Engine::Resources::LoadSprites("Sprites/Fuzz")) {
        for (const auto& sprite : *sprites) {
            const auto& r = sprite->rect;
            // Touching the far edge is allowed: on a texture 4 wide, x 3 with width 1 passes.
            if (r.x < 0 || r.y < 0 || r.x + r.width > static_cast<float>(sprite->texture->width) ||
                r.y + r.height > static_cast<float>(sprite->texture->height))
                FuzzSupport::Broken("a sprite lies outside its image");
        }
    }
    return 0;
}
