#pragma once

#include <QIcon>
#include <QWidget>

#include <functional>

namespace quarno {

// The 16 × 16 icon at the head of a process row: the icon of the app the process runs,
// else the "terminal" symbol. The lookup runs on the main thread after the icon is shown.
class TirelProcessIcon : public QWidget {
    Q_OBJECT
public:
    using Lookup = std::function<QIcon(int pid)>;

    explicit TirelProcessIcon(int pid, QWidget* parent = nullptr);

    int pid() const { return pid_; }
    bool hasIcon() const { return !icon_.isNull(); }
    // Tests replace the desktop's lookup.
    static void setLookup(Lookup lookup);

    QSize sizeHint() const override { return {16, 16}; }

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int pid_;
    bool looked_ = false;
    QIcon icon_;
};

} // namespace quarno
