#pragma once

#include <QWidget>

namespace quarno {

// The overlay's floating panel: frameless, above other windows, on every desktop, no
// task-bar entry and no shadow. It takes focus when shown so that Escape reaches it.
// With a compositing manager its window has an alpha channel, so the content can draw
// see-through, antialiased rounded edges; without one it is opaque, and the content
// cuts its shape with a mask instead.
class TirelPanel : public QWidget {
    Q_OBJECT
public:
    explicit TirelPanel(QWidget* parent = nullptr);

    void setCompositorActive(bool active);
    // Whether the window blends with what lies behind it now: a compositor runs and the
    // window was made with an alpha channel.
    bool isComposited() const { return compositorActive_ && testAttribute(Qt::WA_TranslucentBackground); }

signals:
    void compositedChanged(bool composited);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void applyWindowKind();

    bool compositorActive_ = false;
    bool lastComposited_ = false;
};

} // namespace quarno
