// The composite formatter: the input as a text from data, filled with one
// argument of each kind.
#include "Client/Framework/Core/CompositeFormat.h"
#include "fuzz/fuzz_support.h"

using Client::Framework::Core::CompositeFormat;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = FuzzSupport::Text(data, size);
    (void)CompositeFormat::Format(text, -1234567, 2.265, "かな", true, 3.4e38f, -0.0);
    (void)CompositeFormat::Format(text);
    return 0;
}
