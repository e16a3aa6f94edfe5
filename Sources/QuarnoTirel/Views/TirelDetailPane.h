#pragma once

#include "QuarnoTirel/Shell/TirelModule.h"

#include <QWidget>

#include <functional>

namespace quarno {

class TirelActionButton;
class TirelCardSurface;
class TirelDashboardState;

// A module's open details: the title row with a close button above the module's section.
// `framed` puts it on its own card with 16 points of padding (the window's columns and the
// wide overlay); unframed, the caller supplies the card.
class TirelDetailPane : public QWidget {
    Q_OBJECT
public:
    TirelDetailPane(TirelDashboardState& state, TirelModule module, std::function<void()> close, bool framed,
                    double opacity, QWidget* parent = nullptr);

    TirelModule module() const { return module_; }
    QWidget* section() const { return section_; }
    TirelActionButton* closeButton() const { return close_; }
    // The framed pane's card opacity (an unframed pane has no card of its own).
    void setOpacity(double opacity);

    static QString closeLabel(TirelModule module);

    // Only as wide as the layout needs and no minimum height: a scroll area gives a pane
    // at least its minimum, which word-wrapped texts make taller than the pane's height
    // for its width and which would follow every change of those texts.
    QSize minimumSizeHint() const override;

private:
    TirelModule module_;
    QWidget* section_;
    TirelActionButton* close_;
    TirelCardSurface* surface_ = nullptr;
};

} // namespace quarno
