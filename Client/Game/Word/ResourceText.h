#pragma once
// The crossword's reads of packaged resources, all through this one function
// so that the resource cache can take them over in one place.
//
// path is the extension-less resource path under Application::ResourceRoot()
// ("WordData/question4_0", "Texts/Word/WordList"); the text-asset kinds are
// probed in the order .txt, .json, .csv, .bytes. Empty when there is none or
// when the path is refused (absolute, "..", a backslash or NUL).

#include <optional>
#include <string>
#include <string_view>

namespace Client::Game::Word {

std::optional<std::string> LoadResourceText(std::string_view path);

}  // namespace Client::Game::Word
