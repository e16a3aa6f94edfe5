#pragma once

#include <QObject>

namespace quarno {

// Whether the running app shows in the desktop's list of running apps (a dock, a task
// switcher) or lives in the tray alone, and whether the app as a whole is hidden.
// Main thread only.
class ApplicationActivation : public QObject {
    Q_OBJECT
public:
    enum class Policy { regular, accessory };

    using QObject::QObject;
    ~ApplicationActivation() override = default;

    virtual Policy policy() const = 0;
    virtual void setPolicy(Policy policy) = 0;
    virtual bool isHidden() const = 0;

    // The running app's. Linux desktops have no per-app dock switch: it keeps the policy it
    // is given (so the app's own rules can read it back), and an app is never hidden.
    static ApplicationActivation& mainApp();

signals:
    void didUnhide();
};

} // namespace quarno
