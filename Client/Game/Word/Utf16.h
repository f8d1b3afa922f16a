#pragma once
// The crossword's readings are UTF-16 (engine/core/utf.h).

#include "engine/core/utf.h"

namespace Client::Game::Word {

using Engine::ToUtf16;
using Engine::ToUtf8;

}  // namespace Client::Game::Word
