#pragma once

#include "QuarnoTirel/Shell/TirelModule.h"

#include <QWidget>

namespace quarno {

// What a detail pane shows for a module whose section this build does not have.
class TirelSectionFallback : public QWidget {
    Q_OBJECT
public:
    explicit TirelSectionFallback(TirelModule module, QWidget* parent = nullptr);

    static QString text(TirelModule module);
};

} // namespace quarno
