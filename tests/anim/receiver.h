#pragma once
// A component that receives animation events by name and notes each with its
// argument and the frame it arrived in.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace AnimTest {

class Receiver : public Engine::Component {
    ENGINE_COMPONENT(Receiver, "AnimTest.Receiver")

public:
    std::vector<std::string> heard;
    std::function<void(const std::string& name, const std::string& argument)> react;

    void Listen(std::initializer_list<const char*> names) {
        for (const char* n : names) {
            std::string name = n;
            RegisterMessage(name, [this, name](const std::string& arg) {
                heard.push_back(name + (arg.empty() ? "" : "(" + arg + ")") + "@" +
                                std::to_string(Engine::Time::FrameCount()));
                if (react) react(name, arg);
            });
        }
    }
};

}  // namespace AnimTest
