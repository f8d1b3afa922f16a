/*
 * Converts the comma-separated texts of a record into vectors and a rotation and back, and gathers
 * the records of one stage. Getters parse the text anew on each call, falling back to a default
 * per component; setters overwrite the text, so the next getter reads the new value.
 */
#include "Client/Game/Model/Master/TrashStageMaster.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

#include <fmt/format.h>

#include "engine/core/log.h"

namespace Client::Game::Model::Master {

namespace {

// One piece as a float: spaces around it and a leading '+' allowed; the
// rest must be a finite decimal number.
bool ReadFloat(std::string_view piece, float& out) {
    while (!piece.empty() && piece.front() == ' ') piece.remove_prefix(1);
    while (!piece.empty() && piece.back() == ' ') piece.remove_suffix(1);
    // from_chars accepts no leading plus, so it is dropped first and "+1.5" reads as 1.5.
    if (!piece.empty() && piece.front() == '+') piece.remove_prefix(1);
    if (piece.empty()) return false;
    float value = 0;
    const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    // The whole piece must be consumed, so "1.5x" is refused. On failure out is untouched, which
    // is how the caller's default survives.
    if (error != std::errc() || end != piece.data() + piece.size() || !std::isfinite(value)) return false;
    out = value;
    return true;
}

// The first N components of text; `defaults` for an empty text and for each
// missing or unreadable piece (logged).
template <std::size_t N>
std::array<float, N> ReadComponents(const std::string& text, std::array<float, N> defaults, int id, const char* field) {
    if (text.empty()) return defaults;
    std::array<float, N> out = defaults;
    std::string_view rest = text;
    bool complete = true;
    for (std::size_t i = 0; i < N; ++i) {
        // A null data pointer means the previous piece had no comma after it. An empty rest after
        // a trailing comma is not null and still counts as a piece.
        if (rest.data() == nullptr) {
            complete = false;
            break;
        }
        const std::size_t comma = rest.find(',');
        const std::string_view piece = rest.substr(0, comma);
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        // A bad piece does not stop the loop: "5,,7" read as a scale gives 5, 1, 7. Pieces beyond
        // N are ignored without a log.
        if (!ReadFloat(piece, out[i])) complete = false;
    }
    if (!complete)
        Engine::Log::Error(fmt::format("TrashStageModel {}: {} \"{}\" does not hold {} numbers; the missing ones are defaults",
                                       id, field, text, N));
    return out;
}

template <std::size_t N>
std::string WriteComponents(const std::array<float, N>& values) {
    std::string text;
    for (std::size_t i = 0; i < N; ++i) {
        if (i) text += ',';
        // Seven significant digits without trailing zeros: 1 is written as "1" and a third as
        // "0.3333333".
        text += fmt::format("{:.7g}", values[i]);
    }
    return text;
}

Engine::Vector3 ToVector(const std::array<float, 3>& c) { return {c[0], c[1], c[2]}; }

}  // namespace

Engine::Vector3 TrashStageModel::GetPosition() const { return ToVector(ReadComponents<3>(position, {0, 0, 0}, id, "position")); }
Engine::Vector3 TrashStageModel::GetScale() const { return ToVector(ReadComponents<3>(scale, {1, 1, 1}, id, "scale")); }
Engine::Vector3 TrashStageModel::GetParam() const { return ToVector(ReadComponents<3>(param, {0, 0, 0}, id, "param")); }

Engine::Quaternion TrashStageModel::GetRotate() const {
    // The default is the identity rotation, with w last, the same order SetRotate writes.
    const auto c = ReadComponents<4>(rotate, {0, 0, 0, 1}, id, "rotate");
    return {c[0], c[1], c[2], c[3]};
}

void TrashStageModel::SetPosition(Engine::Vector3 v) { position = WriteComponents<3>({v.x, v.y, v.z}); }
void TrashStageModel::SetScale(Engine::Vector3 v) { scale = WriteComponents<3>({v.x, v.y, v.z}); }
void TrashStageModel::SetParam(Engine::Vector3 v) { param = WriteComponents<3>({v.x, v.y, v.z}); }
void TrashStageModel::SetRotate(Engine::Quaternion q) { rotate = WriteComponents<4>({q.x, q.y, q.z, q.w}); }

// Builds a new list in allList order, empty when no record belongs to the stage.
std::vector<TrashStageModel*> TrashStageMaster::GetList(int stageId) {
    std::vector<TrashStageModel*> out;
    for (auto* record : allList())
        if (record && record->stageId == stageId) out.push_back(record);
    return out;
}

}  // namespace Client::Game::Model::Master
