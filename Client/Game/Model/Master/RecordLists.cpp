/*
 * Finds which enum member a record text names: first by comparing names, then, if the caller
 * allows it, by reading the text as a decimal index.
 */
#include "Client/Game/Model/Master/RecordLists.h"

#include <charconv>

#include <fmt/format.h>

#include "engine/core/log.h"

namespace Client::Game::Model::Master {

namespace {

bool SameText(std::string_view a, std::string_view b, bool ignoreCase) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i];
        char y = b[i];
        if (ignoreCase) {
            // Folds ASCII letters only; bytes outside A to Z are compared as they are.
            if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
            if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        }
        if (x != y) return false;
    }
    return true;
}

}  // namespace

int ParseEnumText(std::string_view text, std::initializer_list<std::string_view> names, EnumText how,
                  std::string_view what) {
    int index = 0;
    for (const auto name : names) {
        if (SameText(text, name, how.ignoreCase)) return index;
        ++index;
    }
    // Accepting digits alone keeps out signs: from_chars would read "-1" as a negative index.
    if (how.allowNumber && !text.empty() &&
        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        int number = -1;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        // With three names "2" gives 2, while "3" falls through to the log, as does a number too
        // large for int.
        if (error == std::errc() && end == text.data() + text.size() && number < static_cast<int>(names.size()))
            return number;
    }
    Engine::Log::Error(fmt::format("{}: \"{}\" names no member; {} is used", what, text, *names.begin()));
    return 0;
}

}  // namespace Client::Game::Model::Master
