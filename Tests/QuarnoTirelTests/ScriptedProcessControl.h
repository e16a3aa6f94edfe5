/*
 * An in-memory process table that stands in for the system's, so no real process is read or
 * signalled. A test fills the map; describe() looks an identity up there, open() builds a handle
 * from that answer, and send() on the handle appends to the shared list and returns the scripted
 * outcome. A handle keeps a reference to its control, so the control must outlive it.
 */
#pragma once

#include "QuarnoTirelCore/Platform/ProcessControl.h"

#include <map>
#include <vector>

namespace quarno::test {

// Processes the test describes; signals are recorded and answered as scripted.
class ScriptedProcessControl final : public ProcessControl {
public:
    std::int32_t self = 4242;
    std::uint32_t uid = 1000;
    std::map<ProcessIdentity, ProcessDescription> processes;
    // Read at the moment of each send, so a test can change it between two signals on one open
    // handle.
    SignalOutcome answer = SignalOutcome::sent;
    std::vector<std::pair<ProcessIdentity, ProcessSignal>> sent;

    std::int32_t ownPid() const override { return self; }
    std::uint32_t ownUid() const override { return uid; }
    std::optional<ProcessDescription> describe(ProcessIdentity process) override {
        const auto found = processes.find(process);
        if (found == processes.end()) return std::nullopt;
        return found->second;
    }
    std::unique_ptr<ProcessHandle> open(ProcessIdentity process) override {
        const auto description = describe(process);
        if (!description) return nullptr;
        return std::make_unique<Handle>(*this, process, *description);
    }

private:
    class Handle final : public ProcessHandle {
    public:
        Handle(ScriptedProcessControl& control, ProcessIdentity identity, ProcessDescription description)
            : control_(control), identity_(identity), description_(std::move(description)) {}
        ProcessIdentity identity() const override { return identity_; }
        const ProcessDescription& description() const override { return description_; }
        SignalOutcome send(ProcessSignal signal) override {
            control_.sent.emplace_back(identity_, signal);
            return control_.answer;
        }

    private:
        ScriptedProcessControl& control_;
        ProcessIdentity identity_;
        // A copy taken at open: later edits to the map do not reach it.
        ProcessDescription description_;
    };
};

} // namespace quarno::test
