#include "QuarnoTirel/Sections/TirelProcessActions.h"

#include <QTimer>

namespace quarno {

namespace {

// Rows come and go with the rankings; beyond this many remembered processes, start afresh.
constexpr std::size_t rememberedLimit = 512;

} // namespace

TirelProcessActions::TirelProcessActions(std::shared_ptr<ProcessControl> control, QObject* parent)
    : QObject(parent), control_(std::move(control)) {}

void TirelProcessActions::setControl(std::shared_ptr<ProcessControl> control) {
    control_ = std::move(control);
    descriptions_.clear();
    offers_.clear();
    emit offersChanged();
}

const std::optional<ProcessDescription>& TirelProcessActions::description(ProcessIdentity process) {
    if (const auto known = descriptions_.find(process); known != descriptions_.end()) return known->second;
    if (descriptions_.size() >= rememberedLimit) descriptions_.clear();
    return descriptions_.emplace(process, control_->describe(process)).first->second;
}

void TirelProcessActions::quitSent(ProcessIdentity process) {
    QTimer::singleShot(delayMs_, this, [this, process] {
        if (offers_.size() >= rememberedLimit) offers_.clear();
        // Offered only while the process still runs; an ended one has no row left anyway.
        if (!control_->describe(process)) return;
        offers_.insert(process);
        emit offersChanged();
    });
}

} // namespace quarno
