#pragma once
// kanagrid --startup-probe: measures the start of the game and quits.
//
// From the start of main to the end of the first frame presented after the
// puzzle scene has entered Idle with its board built, split into the window
// (until it is open), the start-up sequence (until the boot scene has run
// its start), the boot scene's fade (until the puzzle scene is loaded) and
// the scene's build (until that frame), then the GUI elements drawn in that
// frame with their texts (the fade's cover while it lasts; in debug builds
// also the debug menu). One line on stdout:
//   startup-probe: total 512.3 ms; window 40.1 ms; start-up 95.0 ms; boot fade 266.7 ms; scene build 110.5 ms; gui 1: Texture[]

#include <chrono>

namespace App {

// Installs the probe in the world; mainStart is the moment main began.
void InstallStartupProbe(std::chrono::steady_clock::time_point mainStart);

}  // namespace App
