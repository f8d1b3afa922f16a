// UTF-8 <-> UTF-16: the input as UTF-8 and as UTF-16 units. After one
// conversion every bad sequence is U+FFFD, so converting back and forth again
// must give the same text.
#include "engine/core/utf.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = FuzzSupport::Text(data, size);
    const std::u16string units = Engine::ToUtf16(text);
    const std::string utf8 = Engine::ToUtf8(units);
    if (Engine::ToUtf16(utf8) != units || Engine::ToUtf8(Engine::ToUtf16(utf8)) != utf8)
        FuzzSupport::Broken("UTF-8 does not read back the same after one round");

    std::u16string raw(size / 2, u'\0');
    for (std::size_t i = 0; i < raw.size(); ++i) raw[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
    const std::string fromRaw = Engine::ToUtf8(raw);
    if (Engine::ToUtf8(Engine::ToUtf16(fromRaw)) != fromRaw) FuzzSupport::Broken("UTF-16 does not read back the same after one round");
    return 0;
}
