#pragma once

#include <QWidget>

namespace quarno {

// The overlay's floating panel: frameless, above other windows, on every desktop, no
// task-bar entry and no shadow. It takes focus when shown so that Escape reaches it.
class TirelPanel : public QWidget {
    Q_OBJECT
public:
    explicit TirelPanel(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace quarno
