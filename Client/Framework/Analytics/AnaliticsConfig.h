/*
 * Gives each category and action its fixed text without allocating; the views point to string
 * literals, so they stay valid for the whole run.
 */
#pragma once
// Categories and actions of the category/action tracker; the member name is
// the text sent.

#include <string_view>

namespace Client::Framework::Analitics {

class AnaliticsConfig {
public:
    enum class EventCategory { Tutorial = 0, Progress = 1 };
    enum class EventAction { Start = 0, FirstSuccess = 1, Success = 2, Failed = 3 };

    static constexpr std::string_view Name(EventCategory category) {
        // Any category but Tutorial gives "Progress", so a new enumerator needs its own branch.
        return category == EventCategory::Tutorial ? "Tutorial" : "Progress";
    }
    static constexpr std::string_view Name(EventAction action) {
        switch (action) {
            case EventAction::Start: return "Start";
            case EventAction::FirstSuccess: return "FirstSuccess";
            case EventAction::Success: return "Success";
            case EventAction::Failed: return "Failed";
        }
        // Reached only by a value outside the four enumerators.
        return "";
    }
};

}  // namespace Client::Framework::Analitics
