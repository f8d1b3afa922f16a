#pragma once
// Audio clips: a handle naming a sound file of the packaged resources. The
// backends open the file themselves; the null backend only reads the length.

#include <string>

namespace Engine {

struct AudioClip {
    std::string name;
    std::string path;
    float length;   // seconds, from the WAV header or 0
};

}  // namespace Engine
