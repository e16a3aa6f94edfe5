#pragma once

// moc cannot read the standard library's concepts that the process records pull in.
#ifndef Q_MOC_RUN
#include "QuarnoTirelCore/Platform/ProcessControl.h"
#endif

#include <QDialog>

class QPushButton;

namespace quarno {

class TirelText;

// Asks before a process is ended, naming it with its pid and user. Cancel is the default
// button, so Return never ends a process; Force Quit also says that unsaved work is lost.
class TirelProcessConfirmation : public QDialog {
    Q_OBJECT
public:
    TirelProcessConfirmation(ProcessSignal signal, const QString& name, std::int32_t pid, const QString& user,
                             QWidget* parent = nullptr);

    ProcessSignal signal() const { return signal_; }
    QPushButton* endButton() const { return end_; }
    QPushButton* cancelButton() const { return cancel_; }
    QString message() const;
    QString detail() const;

private:
    ProcessSignal signal_;
    TirelText* message_;
    TirelText* detail_;
    QPushButton* end_;
    QPushButton* cancel_;
};

} // namespace quarno
