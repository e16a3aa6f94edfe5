#pragma once

#include <QObject>
#include <QPointer>

class QComboBox;
class QWidget;

namespace quarno {

class TirelDashboardState;
class TirelLongHistory;

// The dashboard's part of the history kept on this computer: the history picker's "1
// hour", "24 hours" and "7 days" while recording is on, the footer's help, and "At …"
// for the point of a long chart that is clicked or given Enter.
class TirelLongWindows : public QObject {
    Q_OBJECT
public:
    TirelLongWindows(TirelDashboardState& state, QComboBox& picker, QWidget& footer, QWidget& dashboard);
    ~TirelLongWindows() override;

    static QString footerHelp(bool recording);
    // The stored minute under a point of a chart whose time axis spans [lower, upper]
    // seconds, at `fraction` of its width; the newest minute of the axis at 1.
    static qint64 momentAt(double lower, double upper, double fraction);

    // Opens "At …" for the minute that covers `seconds` since 1970.
    void showMoment(qint64 seconds);
    QWidget* momentWindow() const { return moment_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void syncPicker();
    void syncFilter();

    TirelDashboardState& state_;
    QComboBox& picker_;
    QWidget& footer_;
    QWidget& dashboard_;
    bool filtering_ = false;
    QPointer<QWidget> moment_;
};

} // namespace quarno
