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

// Forwards everything; subclasses hear each write before it is made and may
// change what a flush or a rollback does.
class ForwardingPrefStore : public Engine::PrefStore {
public:
    explicit ForwardingPrefStore(std::unique_ptr<Engine::PrefStore> inner) : inner_(std::move(inner)) {}

    std::int32_t GetInt(std::string_view key) override { return inner_->GetInt(key); }
    float GetFloat(std::string_view key) override { return inner_->GetFloat(key); }
    std::string GetString(std::string_view key) override { return inner_->GetString(key); }
    void SetInt(std::string_view key, std::int32_t value) override {
        BeforeWrite(key);
        inner_->SetInt(key, value);
    }
    void SetFloat(std::string_view key, float value) override {
        BeforeWrite(key);
        inner_->SetFloat(key, value);
    }
    void SetString(std::string_view key, std::string_view value) override {
        BeforeWrite(key);
        inner_->SetString(key, value);
    }
    bool HasKey(std::string_view key) override { return inner_->HasKey(key); }
    void DeleteKey(std::string_view key) override {
        BeforeWrite(key);
        inner_->DeleteKey(key);
    }
    void DeleteAll() override {
        BeforeWrite("*");
        inner_->DeleteAll();
    }
    bool Flush() override { return inner_->Flush(); }
    void Rollback() override { inner_->Rollback(); }

protected:
    virtual void BeforeWrite(std::string_view /*key*/) {}

private:
    std::unique_ptr<Engine::PrefStore> inner_;
};

struct PrefStoreRecord {
    // Written keys (sets and deletes; "*" for DeleteAll) in order, with
    // "flush" for each commit asked of the store.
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

class RecordingPrefStore final : public ForwardingPrefStore {
public:
    explicit RecordingPrefStore(std::shared_ptr<PrefStoreRecord> record,
                                std::unique_ptr<Engine::PrefStore> inner = Engine::MakeMemoryPrefStore())
        : ForwardingPrefStore(std::move(inner)), record_(std::move(record)) {}

    bool Flush() override;
    void Rollback() override;

private:
    void BeforeWrite(std::string_view key) override { record_->events.emplace_back(key); }

    std::shared_ptr<PrefStoreRecord> record_;
};

class ExitingPrefStore final : public ForwardingPrefStore {
public:
    static constexpr int kExitCode = 77;

    // Moments are counted from 1 over writes (before each reaches the inner
    // store) and commits (after each held); exitAt 0 never exits.
    ExitingPrefStore(std::unique_ptr<Engine::PrefStore> inner, long exitAt)
        : ForwardingPrefStore(std::move(inner)), exitAt_(exitAt) {}

    bool Flush() override;
    long Moments() const { return moments_; }   // passed so far

private:
    void BeforeWrite(std::string_view) override { Moment(); }
    void Moment();

    long exitAt_;
    long moments_ = 0;
};

}  // namespace Testing
