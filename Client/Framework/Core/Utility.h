#pragma once
// Unix time, duration texts, bit tests, text and colour conversions.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/date_time.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/math/color.h"

namespace Client::Framework::Core {

class Utility {
public:
    static constexpr Engine::DateTime UNIX_EPOCH{Engine::DateTime::UnixEpochTicks, Engine::DateTimeKind::Utc};

    // The current Unix time in whole seconds (DateTimeEx::Now() to UTC).
    static std::int64_t GetUnixTime();
    // Durations in seconds as "HH:MM:SS" and "MM:SS"; the leading field is not
    // wrapped (25 hours give "25:01:01", 3600 s give "60:00"). Each field has
    // at least two digits; a negative field keeps its sign ("-05").
    static std::string UnixToHHMMSS(std::int64_t time);
    static std::string UnixToMMSS(int time);

    static bool IsBit(int flag, int bit) { return (flag & bit) != 0; }
    static void ClearBit(int& flag, int bit) { flag &= ~bit; }

    // Every "¥n" (yen sign, then n) becomes a line break.
    static std::string ConvertString(std::string_view str);
    // Drops every "#" and every "0x", then reads the first six characters as
    // hexadecimal red, green and blue; alpha 1. Anything else (fewer than
    // six hex digits left) gives white.
    static Engine::Color ColorTranslator_FromHtml(std::string_view colorString);

    // The object's component of type T, or null with an error line naming T.
    template <class T>
    static T* GetSafeComponent(const Engine::GameObject* obj) {
        T* component = obj ? obj->GetComponent<T>() : nullptr;
        if (!component) {
            Engine::Log::Error("Expected to find component of type " + std::string(T::kSimpleName) + " but found none" +
                               (obj ? " (" + obj->Name() + ")" : std::string()));
        }
        return component;
    }
};

}  // namespace Client::Framework::Core
