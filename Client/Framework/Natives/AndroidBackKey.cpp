#include "Client/Framework/Natives/AndroidBackKey.h"

#include "engine/input/input.h"

namespace Client::Framework::Natives {

void AndroidBackKey::Set(Action action) { onPress = std::move(action); }

void AndroidBackKey::Reset() {
    onPress = [] {};
}

void AndroidBackKey::Update() {
    if (!Engine::Input::GetKeyDown(Engine::KeyCode::Escape)) return;
    if (auto press = onPress) press();   // a copy: the handler may set another
}

}  // namespace Client::Framework::Natives
