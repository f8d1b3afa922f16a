#pragma once
// Preference stores for tests that watch or break the save path. Each wraps
// another store (a memory store unless given one) and forwards to it.
//
// RecordingPrefStore notes every write and every commit in a record the test
// keeps, and can be told to fail its commits.
// ExitingPrefStore ends the process with _exit at a chosen moment: before
// its n-th write or right after its n-th commit. Nothing is flushed on the
// way out, as after a kill; kill tests run a child once per moment.

#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/pref_store.h"

namespace Testing {

struct PrefStoreRecord {
    // Written keys (sets and deletes) in order, with "flush" for each commit
    // asked of the store.
    std::vector<std::string> events;
    int commits = 0;            // flushes that reached the store
    int rollbacks = 0;
    // While set, a flush commits nothing and answers false; the writes stay
    // visible until a rollback drops them.
    bool failCommits = false;

    int CommitsSinceLastCall() {
        const int n = commits - seen_;
        seen_ = commits;
        return n;
    }

private:
    int seen_ = 0;
};

class RecordingPrefStore final : public Engine::PrefStore {
public:
    explicit RecordingPrefStore(std::shared_ptr<PrefStoreRecord> record,
                                std::unique_ptr<Engine::PrefStore> inner = Engine::MakeMemoryPrefStore());

    std::int32_t GetInt(std::string_view key) override { return inner_->GetInt(key); }
    float GetFloat(std::string_view key) override { return inner_->GetFloat(key); }
    std::string GetString(std::string_view key) override { return inner_->GetString(key); }
    void SetInt(std::string_view key, std::int32_t value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) override { return inner_->HasKey(key); }
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    bool Flush() override;
    void Rollback() override;

private:
    std::shared_ptr<PrefStoreRecord> record_;
    std::unique_ptr<Engine::PrefStore> inner_;
};

class ExitingPrefStore final : public Engine::PrefStore {
public:
    static constexpr int kExitCode = 77;

    // Moments are counted from 1 over writes (before each reaches the inner
    // store) and commits (after each held); exitAt 0 never exits.
    ExitingPrefStore(std::unique_ptr<Engine::PrefStore> inner, long exitAt);

    std::int32_t GetInt(std::string_view key) override { return inner_->GetInt(key); }
    float GetFloat(std::string_view key) override { return inner_->GetFloat(key); }
    std::string GetString(std::string_view key) override { return inner_->GetString(key); }
    void SetInt(std::string_view key, std::int32_t value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) override { return inner_->HasKey(key); }
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    bool Flush() override;
    void Rollback() override { inner_->Rollback(); }

    long Moments() const { return moments_; }   // passed so far

private:
    void Moment();

    std::unique_ptr<Engine::PrefStore> inner_;
    long exitAt_;
    long moments_ = 0;
};

}  // namespace Testing
