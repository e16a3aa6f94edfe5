#include "QuarnoTirel/Sections/TirelProcessRowMenu.h"

#include "QuarnoPlatform/FileManagerReveal.h"
#include "QuarnoTirel/Sections/TirelProcessActions.h"
#include "QuarnoTirel/Sections/TirelProcessConfirmation.h"
#include "QuarnoTirel/Sections/TirelProcessTexts.h"
#include "QuarnoTirel/Views/TirelText.h"
#include "QuarnoTirel/Visuals/TirelFonts.h"
#include "QuarnoTirel/Visuals/TirelPalette.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QToolTip>

namespace quarno {

namespace {

// A label's place in a row that takes neither room nor spacing while the label has no text,
// so it comes and goes with its text: showing or hiding a widget makes Qt ask the display
// where the pointer is, and a row's pid comes and goes with the names of other processes.
class TextOnlyItem final : public QWidgetItem {
public:
    explicit TextOnlyItem(TirelText* label) : QWidgetItem(label), label_(label) {}
    bool isEmpty() const override { return QWidgetItem::isEmpty() || label_->text().isEmpty(); }
    void setGeometry(const QRect& rect) override {
        if (label_->text().isEmpty()) {
            label_->setGeometry(QRect(rect.topLeft(), QSize(0, 0)));
        } else {
            QWidgetItem::setGeometry(rect);
        }
    }

private:
    TirelText* label_;
};

} // namespace

TirelProcessRowMenu::TirelProcessRowMenu(QWidget* row, TirelText* name, TirelProcessActions& actions, Report report)
    : QObject(row), row_(row), name_(name), actions_(actions), report_(std::move(report)) {
    pid_ = new TirelText(QString(), TirelPalette::secondary());
    forceQuit_ = new QPushButton(tr("Force Quit"));
    forceQuit_->setFocusPolicy(Qt::TabFocus);
    // As tall as the name line, so offering it moves no row.
    forceQuit_->setFont(TirelFonts::system(11, QFont::Medium));
    forceQuit_->setFixedHeight(17);
    forceQuit_->hide();
    // The name keeps its room; a long one is cut rather than pushing the pid away.
    name_->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    name_->setMinimumWidth(1);
    row_->setFocusPolicy(Qt::TabFocus);
    row_->installEventFilter(this);
    connect(forceQuit_, &QPushButton::clicked, this, [this] {
        std::shared_ptr<ProcessHandle> handle = actions_.control().open(identity_);
        if (!handle) {
            report_(TirelProcessTexts::failure(SignalOutcome::noSuchProcess, processName_));
            return;
        }
        confirm(ProcessSignal::forceQuit, std::move(handle), processName_);
    });
    connect(&actions_, &TirelProcessActions::offersChanged, this, &TirelProcessRowMenu::refreshOffer);
}

void TirelProcessRowMenu::placeIn(QHBoxLayout* header, int afterName) {
    header->insertWidget(afterName + 1, pid_);
    delete header->takeAt(afterName + 1);
    header->insertItem(afterName + 1, new TextOnlyItem(pid_));
    header->insertWidget(afterName + 2, forceQuit_);
}

void TirelProcessRowMenu::setProcess(const ProcessSample& process, bool showPid) {
    const ProcessIdentity identity{process.id, process.start};
    const QString name = QString::fromStdString(process.name);
    name_->setTextIfChanged(name);
    pid_->setTextIfChanged(showPid ? QString::number(process.id) : QString());
    if (identity == identity_ && name == processName_ && !help_.isEmpty()) return;
    // The same process under a new name ran another program: its command line changed too.
    if (identity == identity_) actions_.forget(identity);
    identity_ = identity;
    processName_ = name;
    help_ = TirelProcessTexts::help(name, process.id, actions_.description(identity));
    const QString tip = TirelProcessTexts::toolTip(help_);
    name_->setToolTip(tip);
    // A tooltip already open over the name follows the row to the process it shows now.
    if (QToolTip::isVisible() && name_->underMouse()) QToolTip::showText(QCursor::pos(), tip, name_);
    row_->setAccessibleDescription(help_);
    refreshOffer();
}

void TirelProcessRowMenu::refreshOffer() { forceQuit_->setVisible(actions_.offersForceQuit(identity_)); }

QMenu* TirelProcessRowMenu::openMenu(QPoint global) {
    // Opened now, so whatever the menu leads to reaches this process or none, and names it
    // even when the row shows another process by the time an item is chosen.
    std::shared_ptr<ProcessHandle> handle = actions_.control().open(identity_);
    const QString name = processName_;
    const std::optional<ProcessDescription> description =
        handle ? std::optional(handle->description()) : actions_.description(identity_);
    const ProcessRefusal refusal =
        actions_.control().refusal(identity_, handle ? description : std::optional<ProcessDescription>());
    const QString reason = TirelProcessTexts::refusalReason(refusal);

    auto* menu = new QMenu(row_);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setToolTipsVisible(true);
    const auto ending = [&](const QString& title, ProcessSignal signal) {
        QAction* action = menu->addAction(title);
        action->setEnabled(refusal == ProcessRefusal::none);
        if (!reason.isEmpty()) action->setToolTip(reason);
        connect(action, &QAction::triggered, this, [this, signal, handle, name] { confirm(signal, handle, name); });
    };
    ending(TirelProcessTexts::quitTitle(name), ProcessSignal::quit);
    ending(TirelProcessTexts::forceQuitTitle(name), ProcessSignal::forceQuit);
    menu->addSeparator();
    const QString commandLine = description ? QString::fromStdString(description->commandLine) : QString();
    QAction* copy = menu->addAction(tr("Copy Command Line"));
    copy->setEnabled(!commandLine.isEmpty());
    connect(copy, &QAction::triggered, this, [commandLine] { QGuiApplication::clipboard()->setText(commandLine); });
    if (description && description->executable) {
        const QString program = QString::fromStdString(*description->executable);
        QAction* reveal = menu->addAction(tr("Reveal Program in File Manager"));
        connect(reveal, &QAction::triggered, this, [this, program] {
            FileManagerReveal::reveal(program, [report = report_, program](bool shown) {
                if (!shown) report(tr("Could not show %1 in the file manager").arg(program));
            });
        });
    }
    menu->popup(global);
    return menu;
}

void TirelProcessRowMenu::confirm(ProcessSignal signal, std::shared_ptr<ProcessHandle> handle, const QString& name) {
    if (!handle) return;
    const QString user = QString::fromStdString(handle->description().userName);
    auto* dialog = new TirelProcessConfirmation(signal, name, handle->identity().pid, user, row_->window());
    confirmation_ = dialog;
    connect(dialog, &QDialog::accepted, this, [this, signal, handle, name] {
        const SignalOutcome outcome = handle->send(signal);
        if (outcome != SignalOutcome::sent) {
            report_(TirelProcessTexts::failure(outcome, name));
            return;
        }
        if (signal == ProcessSignal::quit) actions_.quitSent(handle->identity());
    });
    dialog->open();
}

bool TirelProcessRowMenu::eventFilter(QObject* watched, QEvent* event) {
    if (watched != row_) return false;
    switch (event->type()) {
    case QEvent::ContextMenu: {
        auto* context = static_cast<QContextMenuEvent*>(event);
        // From the keyboard the menu opens at the row, not where the pointer happens to be.
        const QPoint at = context->reason() == QContextMenuEvent::Keyboard
                              ? row_->mapToGlobal(QPoint(0, row_->height()))
                              : context->globalPos();
        openMenu(at);
        return true;
    }
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier) {
            openMenu(row_->mapToGlobal(QPoint(0, row_->height())));
            return true;
        }
        return false;
    }
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        row_->update();
        return false;
    case QEvent::Paint:
        if (row_->hasFocus()) {
            QPainter painter(row_);
            QStyleOptionFocusRect option;
            option.initFrom(row_);
            option.rect = row_->rect();
            row_->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, row_);
        }
        return false;
    default:
        return false;
    }
}

} // namespace quarno
