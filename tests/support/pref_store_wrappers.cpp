/*
 * Adds bookkeeping, forced failure or a process exit around the commits forwarded to the wrapped
 * store.
 */
#include "tests/support/pref_store_wrappers.h"

#include <unistd.h>

namespace Testing {

bool RecordingPrefStore::Flush() {
    // Noted before failCommits is tested, so a refused commit counts too.
    record_->events.emplace_back("flush");
    ++record_->commits;
    return record_->failCommits ? false : ForwardingPrefStore::Flush();
}

void RecordingPrefStore::Rollback() {
    ++record_->rollbacks;
    ForwardingPrefStore::Rollback();
}

void ExitingPrefStore::Moment() {
    if (++moments_ == exitAt_) _exit(kExitCode);
}

bool ExitingPrefStore::Flush() {
    const bool held = ForwardingPrefStore::Flush();
    if (held) Moment();
    return held;
}

}  // namespace Testing
