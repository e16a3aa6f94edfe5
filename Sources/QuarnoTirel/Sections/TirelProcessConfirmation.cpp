/*
 * Builds the dialog that stands between choosing to end a process and sending the signal. The
 * constructor does nearly all the work: the signal picks one of two wordings, and the widgets are
 * laid out once. The dialog sends nothing itself; it ends accepted or rejected, and
 * TirelProcessRowMenu::confirm sends the signal on accepted. It deletes itself on close, so a
 * plain pointer to it is not valid after the answer.
 */
#include "QuarnoTirel/Sections/TirelProcessConfirmation.h"

#include "QuarnoTirel/Sections/TirelProcessTexts.h"
#include "QuarnoTirel/Views/TirelText.h"
#include "QuarnoTirel/Visuals/TirelFonts.h"
#include "QuarnoTirel/Visuals/TirelPalette.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace quarno {

TirelProcessConfirmation::TirelProcessConfirmation(ProcessSignal signal, const QString& name, std::int32_t pid,
                                                   const QString& user, QWidget* parent)
    : QDialog(parent), signal_(signal) {
    const bool force = signal == ProcessSignal::forceQuit;
    setWindowTitle(force ? TirelProcessTexts::forceQuitTitle(name) : TirelProcessTexts::quitTitle(name));
    setWindowModality(Qt::WindowModal);
    setAttribute(Qt::WA_DeleteOnClose);

    message_ = new TirelText(force ? tr("Force quit “%1”?").arg(name) : tr("Quit “%1”?").arg(name),
                             TirelPalette::primary(), TirelFonts::system(14, QFont::DemiBold));
    message_->setWordWrap(true);
    // One arg call fills all three places in a single pass, so a process named “a%2” keeps its %2
    // instead of having the pid put there.
    detail_ = new TirelText(force ? tr("%1 (PID %2) belongs to %3. It is stopped at once, and any unsaved work in it "
                                       "is lost.")
                                        .arg(name, QString::number(pid), user)
                                  : tr("%1 (PID %2) belongs to %3. It is asked to quit, and may first save its work "
                                       "or ask about it.")
                                        .arg(name, QString::number(pid), user),
                            TirelPalette::secondary());
    detail_->setWordWrap(true);

    auto* buttons = new QDialogButtonBox;
    cancel_ = buttons->addButton(QDialogButtonBox::Cancel);
    end_ = buttons->addButton(force ? tr("Force Quit") : tr("Quit"), QDialogButtonBox::DestructiveRole);
    // Return presses Cancel; ending a process needs the button itself.
    end_->setAutoDefault(false);
    // Auto-default is off as well because such a button becomes the default when it gets focus,
    // and tabbing to it would hand it Return.
    end_->setDefault(false);
    cancel_->setAutoDefault(true);
    cancel_->setDefault(true);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    // The button box emits neither accepted nor rejected for a DestructiveRole button, so the
    // click is connected directly.
    connect(end_, &QPushButton::clicked, this, &QDialog::accept);

    auto* icon = new QLabel;
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, this).pixmap(40, 40));
    icon->setAlignment(Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(8);
    texts->addWidget(message_);
    texts->addWidget(detail_);
    auto* body = new QHBoxLayout;
    body->setSpacing(14);
    body->addWidget(icon);
    body->addLayout(texts, 1);
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(18, 18, 18, 14);
    stack->setSpacing(16);
    stack->addLayout(body);
    stack->addWidget(buttons);
    setMinimumWidth(420);
    cancel_->setFocus();
}

QString TirelProcessConfirmation::message() const { return message_->text(); }

QString TirelProcessConfirmation::detail() const { return detail_->text(); }

} // namespace quarno
