#pragma once
// Reading JSON that comes from outside the program: master texts from the
// server or the package, puzzle assets, sprite atlases, preference records,
// settings, and every later reader of outside JSON (remote configuration,
// maps, scripts, server replies).
//
//   const nlohmann::json data = Engine::Json::Parse(text);
//   if (data.is_discarded()) ...;   // malformed, or nested too deep
//   Log::Warning("... holds " + Engine::Json::Preview(value));
//   Log::Info("Asset json:" + Engine::Json::PreviewText(text));
//
// Parse refuses text nested deeper than kMaxDepth arrays and objects, as
// malformed: nlohmann-json's own parser is iterative, but turning a value
// back into text, copying or comparing it recurses once per level, so a
// reply of a few hundred kilobytes nested 100,000 deep would overflow the
// stack long after it was accepted. No format we read nests beyond a few
// levels.
//
// Preview (PreviewText) gives at most about kPreviewLength characters of a value's (or a
// text's) JSON form, cut at a UTF-8 boundary and ending in "..." when cut;
// it never writes out the whole value, so it is cheap and safe on any value,
// however large or deep. Log lines and messages show previews, never whole
// values from data.

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace Engine::Json {

inline constexpr int kMaxDepth = 64;                  // arrays and objects inside each other, the outermost counted
inline constexpr std::size_t kPreviewLength = 64;     // bytes of a preview before its "..."

// The value of text, or a discarded value (is_discarded()) when the text is
// not JSON or nests deeper than kMaxDepth. Never throws. why, when given,
// gets a short reason on failure ("not valid JSON", "nested deeper than 64
// levels").
nlohmann::json Parse(std::string_view text, std::string* why = nullptr);
// Whether Parse would accept text, found without building the value (for a
// check of a large text that is parsed again later).
bool Accepts(std::string_view text, std::string* why = nullptr);

std::string Preview(const nlohmann::json& value);
std::string PreviewText(std::string_view text);       // the start of a raw text, as it stands

}  // namespace Engine::Json
