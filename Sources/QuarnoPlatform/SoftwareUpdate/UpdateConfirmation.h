#pragma once

#include <QString>

namespace quarno {

// The first start of a newly installed version is a trial: the relaunch helper keeps the
// previous version until this process says it is up, and puts it back otherwise. The
// helper hands over a socket (QUARNO_UPDATE_CONFIRM_FD); after a rollback it starts the old
// version with QUARNO_UPDATE_ROLLED_BACK=1.
class UpdateConfirmation {
public:
    static inline const char* const confirmVariable = "QUARNO_UPDATE_CONFIRM_FD";
    static inline const char* const rolledBackVariable = "QUARNO_UPDATE_ROLLED_BACK";

    // Takes both variables out of the environment (children never see them) and marks the
    // socket close-on-exec. Call first thing in main, before any thread or child starts.
    static void adoptEnvironment();
    // What `adoptEnvironment` found for this process.
    static UpdateConfirmation& process();

    // This start is a trial that has not confirmed yet.
    bool pending() const { return descriptor_ >= 0; }
    // This start put the previous version back after a failed update.
    bool rolledBack() const { return rolledBack_; }
    // Tells the helper that this version is up; later calls do nothing.
    void confirm();

    UpdateConfirmation() = default;
    UpdateConfirmation(int descriptor, bool rolledBack) : descriptor_(descriptor), rolledBack_(rolledBack) {}

private:
    int descriptor_ = -1;
    bool rolledBack_ = false;
};

} // namespace quarno
