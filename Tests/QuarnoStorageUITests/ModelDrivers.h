#pragma once

#include "QuarnoStorageUI/StorageMapModel.h"

#include <QCoreApplication>

#include <deque>
#include <string>
#include <vector>

namespace quarno::testing {

// A scanner whose scans end only when the test says so.
class ScriptedScanner {
public:
    struct Call {
        std::string root;
        std::shared_ptr<StorageCancellation> cancellation;
        StorageMapModel::Progress progress;
        StorageMapModel::Completion done;
    };

    StorageMapModel::Scanner scanner() {
        return [this](const std::string& root, std::shared_ptr<StorageCancellation> cancellation,
                      StorageMapModel::Progress progress, StorageMapModel::Completion done) {
            calls.push_back({root, std::move(cancellation), std::move(progress), std::move(done)});
        };
    }

    std::vector<Call> calls;
};

// Holds projections until the test runs them, in order.
class ManualExecutor {
public:
    StorageMapModel::Executor executor() {
        return [this](std::function<void()> work) { pending.push_back(std::move(work)); };
    }
    // Runs every projection started so far and delivers what they post.
    void runAll() {
        do {
            while (!pending.empty()) {
                auto work = std::move(pending.front());
                pending.pop_front();
                work();
            }
            QCoreApplication::processEvents();
        } while (!pending.empty());
    }

    std::deque<std::function<void()>> pending;
};

// Delivers what background work posted to the main thread.
inline void deliver() { QCoreApplication::processEvents(); }

} // namespace quarno::testing
