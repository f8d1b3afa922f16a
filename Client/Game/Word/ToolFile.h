#pragma once
// Output files of the developers' tools: written whole or not at all.
//
// The text goes to a temporary file in the target's folder, which is synced
// and renamed over the target; then the folder is synced. Missing folders are
// created. On failure the old file is left as it was, the error is logged and
// false returned.

#include <filesystem>
#include <string_view>

namespace Client::Game::Word {

bool WriteToolFile(const std::filesystem::path& target, std::string_view text);

}  // namespace Client::Game::Word
