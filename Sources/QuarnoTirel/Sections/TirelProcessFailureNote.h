#pragma once

#include "QuarnoTirel/Views/TirelText.h"

#include <QTimer>

namespace quarno {

// One line under a process list saying why a process could not be ended; it goes away
// by itself after a few seconds.
class TirelProcessFailureNote : public TirelText {
    Q_OBJECT
public:
    static constexpr int shownMs = 6000;

    explicit TirelProcessFailureNote(QWidget* parent = nullptr);

    void showFailure(const QString& text);

private:
    QTimer hide_;
};

} // namespace quarno
