/*
 * Keeps stage progress as numbers in the save store, with no copy here: getters read the store and
 * setters write straight to it. The furthest stage steers the rest: it limits which stage can be
 * current, and opens a stage that has no stored result. Code that unlocks a stage and selects it
 * must raise the furthest stage first, or the selection is dropped.
 */
#include "Client/Game/Model/StageInfo.h"

#include <algorithm>

#include "Client/Framework/Core/PlayerPrefsEx.h"

namespace Client::Game::Model {

using Framework::Core::PlayerPrefsEx;

namespace {
int Read(std::string_view key) { return PlayerPrefsEx::GetInt(std::string(key), 0); }
void Write(std::string_view key, int value) { PlayerPrefsEx::SetInt(std::string(key), value, true); }
}  // namespace

std::string_view StageInfo::Key(SaveKey key) {
    // These names are the keys in players' saves; with a changed spelling, stored progress would
    // read as 0.
    switch (key) {
        case SaveKey::CurrentStage: return "CurrentStage";
        case SaveKey::ForwordStage: return "ForwordStage";
        case SaveKey::StageScore: return "StageScore";
        case SaveKey::StageResult: return "StageResult";
    }
    return {};
}

std::string StageInfo::GetKey(SaveKey key, int stage) const { return std::string(Key(key)) + std::to_string(stage); }

int StageInfo::GetCurrentStage() const { return Read(Key(SaveKey::CurrentStage)); }

void StageInfo::SetCurrentStage(int stage) {
    if (stage > GetForwordStage()) return;
    Write(Key(SaveKey::CurrentStage), stage);
}

int StageInfo::GetForwordStage() const { return Read(Key(SaveKey::ForwordStage)); }

bool StageInfo::SetForwordStage(int stage) {
    if (stage < GetForwordStage()) return false;
    // Passing 26 stores 26 and gives false; passing 27 also stores 26 but gives true.
    Write(Key(SaveKey::ForwordStage), std::min(stage, MaxStage));
    return stage > MaxStage;
}

int StageInfo::GetScore(int stage) const { return Read(GetKey(SaveKey::StageScore, stage)); }

void StageInfo::SetScore(int stage, int value) {
    // A missing score reads as 0, so a negative first score is not stored.
    if (value < GetScore(stage)) return;
    Write(GetKey(SaveKey::StageScore, stage), value);
}

StageInfo::Result StageInfo::GetResult(int stage) const {
    switch (Read(GetKey(SaveKey::StageResult, stage))) {
        case 0: return stage == GetForwordStage() ? Result::Open : Result::Close;
        case 1: return Result::Open;
        case 2: return Result::Clear;
        default: return Result::Close;
    }
}

void StageInfo::SetResult(int stage, Result value) { Write(GetKey(SaveKey::StageResult, stage), static_cast<int>(value)); }

bool StageInfo::IsAllClear() const {
    const int furthest = GetForwordStage();
    // A score of 0 looks the same as none, so the last stage needs a score other than 0.
    return furthest >= MaxStage && GetScore(furthest) != 0;
}

void StageInfo::DebugClear() {
    Write(Key(SaveKey::CurrentStage), 0);
    Write(Key(SaveKey::ForwordStage), 0);
    for (int n = 0; n < MaxStage; ++n) {
        Write(GetKey(SaveKey::StageScore, n), 0);
        Write(GetKey(SaveKey::StageResult, n), 0);
    }
}

}  // namespace Client::Game::Model
