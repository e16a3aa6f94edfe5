#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace quarno {

// What the desktop itself does when the pointer reaches a screen corner, read only and
// in the number space the hot-corner rules use: action 0 is none, 2 an action of the
// desktop's own; `modifiers` are the modifier bits the action needs (0: none).
class DesktopCornerSettings {
public:
    struct CornerAction {
        std::optional<std::int64_t> action;
        std::optional<std::uint64_t> modifiers;
    };

    virtual ~DesktopCornerSettings() = default;

    // `corner` is "tl", "tr", "bl" or "br"; none when the settings could not be read.
    // Never waits: a value that has to be fetched is answered from the last reading, and
    // `onChange` tells when a fresh one differs.
    virtual std::optional<CornerAction> read(const QString& corner) = 0;

    // Called on the main thread when a later reading may change an earlier answer.
    std::function<void()> onChange;

    // GNOME's hot corner and KWin's screen edges; other desktops report no action.
    static std::unique_ptr<DesktopCornerSettings> createDefault();
};

} // namespace quarno
