#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace quarno {

// The registration of this app as a program started at login. Values as the system's
// login-item service numbers them.
enum class LoginItemStatus { notRegistered = 0, enabled = 1, requiresApproval = 2, notFound = 3 };

// The login-item service of the running app. Main thread only.
class LoginItems {
public:
    // None on success, else the failure's description as the service words it.
    using Result = std::optional<QString>;

    virtual ~LoginItems() = default;

    virtual LoginItemStatus status() const = 0;
    virtual Result registerItem() = 0;
    // Completes later, on the main thread's event loop.
    virtual void unregisterItem(std::function<void(Result)> completion) = 0;
    // Opens the desktop's startup-applications settings; false when none is known.
    virtual bool openSettings() = 0;

    // The running app's service, over XDG autostart.
    static LoginItems& mainApp();
};

} // namespace quarno
