#pragma once
// A category/action/label event tracker whose service is not part of this
// game: every operation does nothing; LogScreen writes a debug line with the
// screen's title, so the report can be seen.

#include <cstdint>
#include <string>

#include "Client/Framework/Core/Singletons.h"

namespace Client::Framework::Analitics {

class GoogleAnaliticsManager : public Core::GameSingleton<GoogleAnaliticsManager> {
    ENGINE_COMPONENT(GoogleAnaliticsManager, "Client.Framework.Analitics.GoogleAnaliticsManager")

public:
    void SetAppLevelOptOut(bool) {}
    void SetUserIDOverride(const std::string&) {}
    void ClearUserIDOverride() {}
    void DispatchHits() {}
    void StartSession() {}
    void StopSession() {}
    void LogScreen(const std::string& title) { Engine::Log::Info("GoogleAnaliticsManager.LogScreen:" + title); }
    void LogEvent(const std::string& /*eventCategory*/, const std::string& /*eventAction*/, const std::string& /*eventLabel*/,
                  std::int64_t /*value*/) {}
    void LogTransaction(const std::string& /*transID*/, const std::string& /*affiliation*/, double /*revenue*/, double /*tax*/,
                        double /*shipping*/) {}
    void LogItem(const std::string& /*transID*/, const std::string& /*name*/, const std::string& /*sku*/,
                 const std::string& /*category*/, double /*price*/, std::int64_t /*quantity*/) {}
    void LogItem(const std::string& /*transID*/, const std::string& /*name*/, const std::string& /*sku*/,
                 const std::string& /*category*/, double /*price*/, std::int64_t /*quantity*/, const std::string& /*currencyCode*/) {}
    void LogException(const std::string& /*exceptionDescription*/, bool /*isFatal*/) {}
    void LogSocial(const std::string& /*socialNetwork*/, const std::string& /*socialAction*/, const std::string& /*socialTarget*/) {}
    void LogTiming(const std::string& /*timingCategory*/, std::int64_t /*timingInterval*/, const std::string& /*timingName*/,
                   const std::string& /*timingLabel*/) {}
    void Dispose() {}
};

}  // namespace Client::Framework::Analitics
