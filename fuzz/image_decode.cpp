// Image decoding for sprite sheets: the input as an image file.
#include "engine/resources/internal/image_decode.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Each input overwrites the same scratch file, because DecodeImage reads from a path.
    const auto file = FuzzSupport::WriteScratch("image.png", FuzzSupport::Text(data, size));
    std::string error;
    const auto texture = Engine::Detail::DecodeImage(file, error);
    // A null texture passes as rejected input; otherwise four bytes per pixel are expected, so 2
    // by 3 pixels need 24.
    if (texture && texture->rgba.size() != static_cast<std::size_t>(texture->width) * static_cast<std::size_t>(texture->height) * 4)
        FuzzSupport::Broken("the pixels do not fill the texture");
    return 0;
}
