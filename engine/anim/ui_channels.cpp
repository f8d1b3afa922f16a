// The UI side of animated properties. The UI toolkit is not part of the
// engine yet, so no object has these properties.

#include "engine/anim/internal/ui_channels.h"

namespace Engine::Detail {

bool ReadGraphicColor(GameObject*, Color&) { return false; }
bool WriteGraphicColor(GameObject*, const Color&) { return false; }
bool ReadCanvasGroupAlpha(GameObject*, float&) { return false; }
bool WriteCanvasGroupAlpha(GameObject*, float) { return false; }
bool ReadUiText(GameObject*, std::string&) { return false; }

}  // namespace Engine::Detail
