/*
 * Keeps character parameters and growth times in the player preferences, under keys made of a
 * fixed name and the id. Each model remembers what it last wrote, so Save touches only what has
 * changed since. Load rebuilds a model from those keys and answers nullopt when its marker key is
 * absent.
 */
#include "Client/Game/Model/CharactorParamModel.h"

#include <array>
#include <utility>

#include "Client/Framework/Core/PlayerPrefsEx.h"

namespace Client::Game::Model {

using Framework::Core::PlayerPrefsEx;

namespace {

// The id follows without a separator: "ActorModelName" and 3 give "ActorModelName3".
std::string KeyOf(std::string_view key, int id) { return std::string(key) + std::to_string(id); }

// Copies value into its saved copy and writes it, unflushed, when it differs
// or nothing was saved yet; answers whether it wrote.
template <class T, class Write>
bool SaveIfChanged(const T& value, T& log, bool force, Write write) {
    // force is needed for the first save: a value that happens to equal the initial log copy would
    // otherwise get no key at all.
    if (!force && value == log) return false;
    log = value;
    write(value);
    return true;
}

}  // namespace

std::string_view CharactorParamModel::Key(SaveKey key) {
    static constexpr std::array<std::string_view, 5> kNames{"ActorModelName", "ActorModelStart", "ActorModelStress",
                                                            "ActorModelWeight", "ActorModelTexture"};
    // The names must stand in the order of SaveKey, whose value is the index; the key has to lie
    // within 0 to 4.
    return kNames[static_cast<std::size_t>(key)];
}

CharactorParamModel::CharactorParamModel(int id_, std::string name_, std::string start_, int stress_, int weight_,
                                         int texture_)
    : id(id_), name(std::move(name_)), start(std::move(start_)), stress(stress_), weight(weight_), texture(texture_) {}

// The setters write with a final false and leave the flush to the single Save at the end, so five
// changed fields cost one flush and an unchanged model costs none.
void CharactorParamModel::Save() {
    const bool force = !saved;
    auto text = [this](SaveKey key) {
        return [k = KeyOf(Key(key), id)](const std::string& v) { PlayerPrefsEx::SetString(k, v, false); };
    };
    auto number = [this](SaveKey key) {
        return [k = KeyOf(Key(key), id)](int v) { PlayerPrefsEx::SetInt(k, v, false); };
    };
    // Not short-circuited: every changed value is written.
    const bool wrote = SaveIfChanged(name, nameLog, force, text(SaveKey::ActorModelName)) |
                       SaveIfChanged(start, startLog, force, text(SaveKey::ActorModelStart)) |
                       SaveIfChanged(stress, stressLog, force, number(SaveKey::ActorModelStress)) |
                       SaveIfChanged(weight, weightLog, force, number(SaveKey::ActorModelWeight)) |
                       SaveIfChanged(texture, textureLog, force, number(SaveKey::ActorModelTexture));
    saved = true;
    if (wrote) PlayerPrefsEx::Save();
}

std::optional<CharactorParamModel> CharactorParamModel::Load(int id) {
    // The start key stands for the whole record, because a first Save writes all five keys, even
    // for empty or zero values. A number whose key is missing reads as 0.
    if (!PlayerPrefsEx::HasKey(KeyOf(Key(SaveKey::ActorModelStart), id))) return std::nullopt;
    return CharactorParamModel(id, PlayerPrefsEx::GetString(KeyOf(Key(SaveKey::ActorModelName), id)),
                               PlayerPrefsEx::GetString(KeyOf(Key(SaveKey::ActorModelStart), id)),
                               PlayerPrefsEx::GetInt(KeyOf(Key(SaveKey::ActorModelStress), id), 0),
                               PlayerPrefsEx::GetInt(KeyOf(Key(SaveKey::ActorModelWeight), id), 0),
                               PlayerPrefsEx::GetInt(KeyOf(Key(SaveKey::ActorModelTexture), id), 0));
}

// The argument plays no part; the id added by KeyOf is what separates the entries.
std::string_view GrowthTimeModel::Key(SaveKey) { return "LastUpdateTime"; }

void GrowthTimeModel::Save() {
    // The saved test makes the first call write even when the time equals the initial copy;
    // without it the key could stay absent and Load would find nothing.
    if (saved && lastUpdateTime == dirtyLastUpdateTime) return;
    saved = true;
    dirtyLastUpdateTime = lastUpdateTime;
    PlayerPrefsEx::SetInt(KeyOf(Key(SaveKey::LastUpdateTime), id), lastUpdateTime, true);
}

std::optional<GrowthTimeModel> GrowthTimeModel::Load(int id) {
    const std::string key = KeyOf(Key(SaveKey::LastUpdateTime), id);
    // Testing the key first separates a time that was never saved from a stored 0.
    if (!PlayerPrefsEx::HasKey(key)) return std::nullopt;
    return GrowthTimeModel(id, PlayerPrefsEx::GetInt(key, 0));
}

}  // namespace Client::Game::Model
