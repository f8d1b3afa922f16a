#pragma once
// The store's review prompt, asked for when the player starts the 5th, 10th
// and 20th stage. The flow is a task on this component: request the review
// flow, then launch it; an error of either step is logged ("Review request
// Error:" / "Review launch Error:" + its name) and ends the flow. It ends
// with its scene: an answer that comes later touches nothing.

#include <vector>

#include "Client/Framework/Core/Singletons.h"

namespace Client::Framework {

class ReviewDialog : public Core::SceneSingleton<ReviewDialog> {
    ENGINE_COMPONENT(ReviewDialog, "Client.Framework.ReviewDialog")

public:
    // Stage numbers as the player sees them (from 1).
    static inline const std::vector<int> reviewTimingList{5, 10, 20};

    // Starts the flow when count is in reviewTimingList.
    void Execute(int count);
    // Starts the flow whatever the stage.
    void _ExecuteAndroid();

private:
    Engine::Task RequestReview();   // the flow
};

}  // namespace Client::Framework
