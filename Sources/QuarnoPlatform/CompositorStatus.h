#pragma once

#include <QObject>

#include <memory>

namespace quarno {

// Whether a compositing manager runs, so that translucent windows blend with what lies
// behind them instead of showing their alpha as black. Follows one starting and stopping.
// Main thread only.
class CompositorStatus : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~CompositorStatus() override = default;

    bool isActive() const { return active_; }

    // X11: the owner of the _NET_WM_CM_S<screen> selection, followed through XFixes.
    // Wayland: always composited. Elsewhere (offscreen): never.
    static std::unique_ptr<CompositorStatus> createDefault(QObject* parent = nullptr);

signals:
    void changed(bool active);

protected:
    void setActive(bool active) {
        if (active == active_) return;
        active_ = active;
        emit changed(active_);
    }

private:
    bool active_ = false;
};

} // namespace quarno
