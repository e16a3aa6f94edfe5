/*
 * Keeps a process-wide set of the failure kinds already reported, guarded by one mutex, and prints
 * only when a kind is new to it.
 */
#include "QuarnoFoundation/FailureLog.h"

#include <cstdio>
#include <exception>
#include <mutex>
#include <set>
#include <string>

namespace quarno::FailureLog {

void reportOnce(std::string_view kind, std::string_view detail) {
    // Never destroyed: background threads may report while statics are torn down.
    static auto* mutex = new std::mutex;
    static auto* reported = new std::set<std::string, std::less<>>;
    std::lock_guard lock(*mutex);
    // Only the kind is compared: a second failure of the same kind is dropped even if its detail
    // differs.
    if (!reported->emplace(kind).second) return;
    std::fprintf(stderr, "quarno: %.*s: %.*s\n", static_cast<int>(kind.size()), kind.data(),
                 static_cast<int>(detail.size()), detail.data());
}

std::string_view currentExceptionText() {
    try {
        // Rethrows the exception being handled to learn its type; with none in flight this would
        // call std::terminate.
        throw;
    } catch (const std::exception& failure) {
        // The view points into the exception object, so use it before the catch block ends.
        return failure.what();
    } catch (...) {
        return "an exception of unknown type";
    }
}

} // namespace quarno::FailureLog
