#include "tests/support/pref_store_wrappers.h"

#include <unistd.h>

namespace Testing {

RecordingPrefStore::RecordingPrefStore(std::shared_ptr<PrefStoreRecord> record, std::unique_ptr<Engine::PrefStore> inner)
    : record_(std::move(record)), inner_(std::move(inner)) {}

void RecordingPrefStore::SetInt(std::string_view key, std::int32_t value) {
    record_->events.emplace_back(key);
    inner_->SetInt(key, value);
}

void RecordingPrefStore::SetFloat(std::string_view key, float value) {
    record_->events.emplace_back(key);
    inner_->SetFloat(key, value);
}

void RecordingPrefStore::SetString(std::string_view key, std::string_view value) {
    record_->events.emplace_back(key);
    inner_->SetString(key, value);
}

void RecordingPrefStore::DeleteKey(std::string_view key) {
    record_->events.emplace_back(key);
    inner_->DeleteKey(key);
}

void RecordingPrefStore::DeleteAll() {
    record_->events.emplace_back("*");
    inner_->DeleteAll();
}

bool RecordingPrefStore::Flush() {
    record_->events.emplace_back("flush");
    ++record_->commits;
    return record_->failCommits ? false : inner_->Flush();
}

void RecordingPrefStore::Rollback() {
    ++record_->rollbacks;
    inner_->Rollback();
}

ExitingPrefStore::ExitingPrefStore(std::unique_ptr<Engine::PrefStore> inner, long exitAt)
    : inner_(std::move(inner)), exitAt_(exitAt) {}

void ExitingPrefStore::Moment() {
    if (++moments_ == exitAt_) _exit(kExitCode);
}

void ExitingPrefStore::SetInt(std::string_view key, std::int32_t value) {
    Moment();
    inner_->SetInt(key, value);
}

void ExitingPrefStore::SetFloat(std::string_view key, float value) {
    Moment();
    inner_->SetFloat(key, value);
}

void ExitingPrefStore::SetString(std::string_view key, std::string_view value) {
    Moment();
    inner_->SetString(key, value);
}

void ExitingPrefStore::DeleteKey(std::string_view key) {
    Moment();
    inner_->DeleteKey(key);
}

void ExitingPrefStore::DeleteAll() {
    Moment();
    inner_->DeleteAll();
}

bool ExitingPrefStore::Flush() {
    const bool held = inner_->Flush();
    if (held) Moment();
    return held;
}

}  // namespace Testing
