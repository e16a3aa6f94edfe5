#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

namespace quarno {

class GlobalPointerMonitor;

// What dismisses the overlay: Escape or a click in another of this app's windows (the
// local monitor, an application event filter), and a click in another program (the
// global monitor). Clicks inside the panel never dismiss.
class TirelDismissMonitors : public QObject {
    Q_OBJECT
public:
    TirelDismissMonitors(GlobalPointerMonitor* global, QObject* parent = nullptr);
    ~TirelDismissMonitors() override;

    // `pinned` is asked at each event; `dismiss` runs on the main thread.
    void install(QWidget* panel, std::function<bool()> pinned, std::function<void()> dismiss);
    void remove();
    bool installed() const { return installed_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool insideOwnWindow(QPoint position) const;
    // The panel itself, or a window opened from it (a context menu, a confirmation).
    bool ofPanel(const QObject* window) const;

    GlobalPointerMonitor* global_;
    QPointer<QWidget> panel_;
    std::function<bool()> pinned_;
    std::function<void()> dismiss_;
    QMetaObject::Connection globalConnection_;
    bool installed_ = false;
};

} // namespace quarno
