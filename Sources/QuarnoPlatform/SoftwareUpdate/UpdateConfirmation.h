#pragma once

#include <QString>

namespace quarno {

// The first start of a new version is a trial: the relaunch helper starts it from the
// folder it was unpacked in, beside the installed one, and moves it in place only once
// this process says it is up. The helper hands over a socket (QUARNO_UPDATE_CONFIRM_FD);
// after a failed trial it starts the installed version with QUARNO_UPDATE_ROLLED_BACK=1.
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
    // This start is a trial, confirmed or not: the helper may still be moving it in place.
    bool trial() const { return trial_; }
    // This start is the old version, started again after the new one failed its trial.
    bool rolledBack() const { return rolledBack_; }
    // Tells the helper that this version is up; later calls do nothing. From then on the
    // process no longer dies with the helper.
    void confirm();

    // The folder this program counts as installed in: for a trial, which runs from the
    // staging folder ".<name>.update-…", the folder "<name>" beside it, where the helper
    // puts it once it is up; otherwise `programFolder` itself.
    QString installFolder(const QString& programFolder) const;

    UpdateConfirmation() = default;
    UpdateConfirmation(int descriptor, bool rolledBack)
        : descriptor_(descriptor), trial_(descriptor >= 0), rolledBack_(rolledBack) {}

private:
    int descriptor_ = -1;
    bool trial_ = false;
    bool rolledBack_ = false;
};

} // namespace quarno
