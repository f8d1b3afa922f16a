// Date texts (the forms DateTime::TryParse reads, and DateTimeEx over it):
// two texts, as an opening and a closing time.
#include "Client/Framework/Core/DateTimeEx.h"
#include "engine/core/date_time.h"
#include "fuzz/fuzz_support.h"

using Client::Framework::Core::DateTimeEx;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::QuietLog();
    ::setenv("TZ", "Asia/Tokyo", 1);
    ::tzset();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parts = FuzzSupport::Parts(FuzzSupport::Text(data, size), 2);
    for (const std::string_view text : parts) {
        const auto parsed = Engine::DateTime::TryParse(text);
        if (!parsed) continue;
        // What is written reads back as the same wall time, to the second.
        const Engine::DateTime t = *parsed;
        const auto back = Engine::DateTime::TryParse(t.ToDateTimeString());
        if (!back || back->Ticks() / Engine::DateTime::TicksPerSecond != t.Ticks() / Engine::DateTime::TicksPerSecond)
            FuzzSupport::Broken("a parsed date does not read back from its text");
        (void)t.ToUnixSeconds();
        (void)t.ToUniversalTime().ToLocalTime();
        (void)t.AddDays(1e6).AddSeconds(-1e18).DayOfWeek();
        (void)DateTimeEx::ToUnixTime(t);
        (void)DateTimeEx::FromUnixTime(t.ToUnixSeconds());
    }
    (void)DateTimeEx::Parse(parts.front());
    (void)DateTimeEx::IsOpen(parts.front(), parts.back());
    return 0;
}
