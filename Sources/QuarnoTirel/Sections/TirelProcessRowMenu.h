#pragma once

// moc cannot read the standard library's concepts that the process records pull in.
#ifndef Q_MOC_RUN
#include "QuarnoTirelCore/Platform/ProcessControl.h"
#include "QuarnoTirelCore/ProcessSample.h"
#endif

#include "QuarnoTirel/Sections/TirelProcessConfirmation.h"

#include <QObject>
#include <QPoint>
#include <QPointer>

#include <functional>
#include <memory>

class QHBoxLayout;
class QMenu;
class QPushButton;

namespace quarno {

class TirelProcessActions;
class TirelText;

// What a process row offers besides its figures: a context menu (right click, the Menu
// key, Shift+F10) to quit, force quit, copy the command line or reveal the program; the
// confirmation before a process is ended; help and an accessible description with the
// pid, user and command line; the pid after the name when another row has the same name;
// and a Force Quit button once a quit went unanswered. The process is opened when the
// menu opens, so a pid taken over by another program in the meantime is never signalled,
// and an open menu or confirmation keeps to that process when the row is given another.
class TirelProcessRowMenu : public QObject {
    Q_OBJECT
public:
    using Report = std::function<void(const QString& failure)>;

    // `name` is the row's name label, which it fills; `report` shows a failure under the list.
    TirelProcessRowMenu(QWidget* row, TirelText* name, TirelProcessActions& actions, Report report);

    // Puts the pid and the Force Quit button into the row's head, right after the name
    // (a stretch after them keeps them there). The pid label has no text while it is not
    // shown.
    void placeIn(QHBoxLayout* header, int afterName);
    void setProcess(const ProcessSample& process, bool showPid);

    ProcessIdentity identity() const { return identity_; }
    TirelText* pidText() const { return pid_; }
    QPushButton* forceQuitButton() const { return forceQuit_; }
    QString help() const { return help_; }

    // Shows the menu at a screen position and returns it (it deletes itself when closed).
    QMenu* openMenu(QPoint global);
    // The confirmation shown last, while it is open.
    TirelProcessConfirmation* confirmation() const { return confirmation_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void confirm(ProcessSignal signal, std::shared_ptr<ProcessHandle> handle, const QString& name);
    void refreshOffer();

    QWidget* row_;
    TirelText* name_;
    TirelProcessActions& actions_;
    Report report_;
    TirelText* pid_;
    QPushButton* forceQuit_;
    ProcessIdentity identity_;
    QString processName_;
    QString help_;
    QPointer<TirelProcessConfirmation> confirmation_;
};

} // namespace quarno
