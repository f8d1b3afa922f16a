#pragma once
// One cell of the merge table as it is saved: the unit's weapon and level,
// its cell, the id of its battle character in this run (stale in the save
// until the character is made) and its state as a member name.

#include <optional>
#include <string>

#include "Client/Framework/Core/Reflect.h"

namespace Client::Game::Controllers {

class CharaData {
public:
    enum class State { Idle = 0, Battle = 1, Present = 2, Null = 3 };

    std::string weapon;
    int charaLevel = 0;
    int mergePlaceIndex = 0;
    int uniqId = 0;
    std::string state;
    KG_FIELDS(weapon, charaLevel, mergePlaceIndex, uniqId, state)

    CharaData() = default;
    explicit CharaData(int index);                                    // an empty cell
    CharaData(std::string weapon, int level, int index);              // a unit on the table

    // The state's member name read in exact case; nothing for any other
    // text (empty included), which no rule treats as empty or as Idle.
    std::optional<State> GetState() const;
    bool Is(State s) const { return GetState() == s; }
    void SetState(State s);
    static const char* StateName(State s);
    // "weapon:{0} / level:{1} / index:{2} / state:{3}"
    std::string ToString() const;

    friend bool operator==(const CharaData&, const CharaData&) = default;
};

}  // namespace Client::Game::Controllers
