#pragma once
// The five shared states of the road's cubes. Each OnStart first writes the
// base line; every alpha change goes to the cube's material at once. A state
// handed an actor that is not a cube does nothing.
//
//   CubeInit        start: at once to CubeMove for Left, Right, Down and Up,
//                   else to CubeIdle.
//   CubeIdle        start: alpha 0 when fading in. Each frame: a fall request
//                   (not Left/Right) changes to CubeFallDelete, and the rest
//                   of the step still runs: a fading cube gains the frame
//                   time in alpha up to 1 (a 1 s fade).
//   CubeMove        start: alpha 0, fadeType Normal. Each frame the step is
//                   3.5 x moveVector x frame time. Down/Up: once the offset
//                   left is shorter than the step, the visible cube sits at
//                   the slot and the cube changes to CubeIdle (nothing else
//                   that frame). Otherwise it slides by the step, gains
//                   frame time / 1.5 in alpha up to 1, and Left/Right with a
//                   fall request change to CubeMoveDelete.
//   CubeFallDelete  each frame: fallSpeed += 0.5 x frame time, the slot drops
//                   by fallSpeed; when the slot's y before this drop was -5
//                   or lower, a destroy request; alpha falls by the frame
//                   time down to 0.
//   CubeMoveDelete  start: the alpha field 1 (the material keeps its alpha
//                   until the first frame). Each frame: slides on by the
//                   step, alpha -= 0.5 x frame time; at 0 or below: 0 and a
//                   destroy request.

#include "Client/Framework/Actors/BaseFSM.h"

namespace Client::Game::Controllerss {
class CubeActor;
}

namespace Client::Game::Controllers::State {

class CubeInit : public Framework::Actors::BaseFSM {
public:
    std::string_view ClassName() const override { return "CubeInit"; }
    void OnStart(Framework::Actors::Base3DActor* self) override;
};

class CubeIdle : public Framework::Actors::BaseFSM {
public:
    std::string_view ClassName() const override { return "CubeIdle"; }
    void OnStart(Framework::Actors::Base3DActor* self) override;
    void OnUpdate(Framework::Actors::Base3DActor* self) override;
};

class CubeMove : public Framework::Actors::BaseFSM {
public:
    std::string_view ClassName() const override { return "CubeMove"; }
    void OnStart(Framework::Actors::Base3DActor* self) override;
    void OnUpdate(Framework::Actors::Base3DActor* self) override;
};

class CubeFallDelete : public Framework::Actors::BaseFSM {
public:
    std::string_view ClassName() const override { return "CubeFallDelete"; }
    void OnUpdate(Framework::Actors::Base3DActor* self) override;
};

class CubeMoveDelete : public Framework::Actors::BaseFSM {
public:
    std::string_view ClassName() const override { return "CubeMoveDelete"; }
    void OnStart(Framework::Actors::Base3DActor* self) override;
    void OnUpdate(Framework::Actors::Base3DActor* self) override;
};

}  // namespace Client::Game::Controllers::State
