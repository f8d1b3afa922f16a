/*
 * Each lifecycle override appends "tag:Hook" to one vector, so entries from several objects stand
 * in the order the calls came. The vector lasts as long as the process, so a test clears it before
 * the stretch it compares.
 */
#pragma once
// A component that records its lifecycle calls in one shared journal, so
// tests can read the order across objects.

#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace CoreTest {

// Being inline, the function has one static vector for the whole program, whichever test files
// include it.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

class Recorder : public Engine::Component {
    ENGINE_COMPONENT(Recorder, "CoreTest.Recorder")

public:
    explicit Recorder(std::string tag = "r") : tag_(std::move(tag)) {}
    std::string tag_;
    // Mutes the three per-frame hooks; the other hooks are still noted.
    bool recordFrames = true;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        if (recordFrames) Note("Update");
    }
    void LateUpdate() override {
        if (recordFrames) Note("LateUpdate");
    }
    void OnGUI() override {
        if (recordFrames) Note("OnGUI");
    }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* what) { Journal().push_back(tag_ + ":" + what); }
};

}  // namespace CoreTest
