#include "QuarnoTirel/Sections/TirelProcessIcon.h"

#include "QuarnoTirel/Sections/AppDirectory.h"
#include "QuarnoTirel/Views/TirelSymbols.h"
#include "QuarnoTirel/Visuals/TirelPalette.h"

#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <optional>
#include <vector>

namespace quarno {

namespace {

TirelProcessIcon::Lookup& lookup() {
    static TirelProcessIcon::Lookup current = [](int pid) { return AppDirectory::shared().iconForPid(pid); };
    return current;
}

// The icons found last, the most recently used at the back. A null icon is remembered
// too: most processes belong to no app, and finding that out reads /proc and every entry.
struct Remembered {
    int pid;
    std::uint64_t start;
    QIcon icon;
};

std::vector<Remembered>& remembered() {
    static std::vector<Remembered> icons;
    return icons;
}

std::optional<QIcon> rememberedIcon(int pid, std::uint64_t start) {
    auto& icons = remembered();
    const auto found =
        std::find_if(icons.begin(), icons.end(), [&](const Remembered& r) { return r.pid == pid && r.start == start; });
    if (found == icons.end()) return std::nullopt;
    std::rotate(found, found + 1, icons.end());
    return icons.back().icon;
}

QIcon lookUpAndRemember(int pid, std::uint64_t start) {
    QIcon icon = lookup()(pid);
    auto& icons = remembered();
    if (icons.size() >= TirelProcessIcon::rememberedProcesses) icons.erase(icons.begin());
    icons.push_back({pid, start, icon});
    return icon;
}

} // namespace

TirelProcessIcon::TirelProcessIcon(int pid, QWidget* parent) : QWidget(parent), pid_(pid) { setFixedSize(16, 16); }

void TirelProcessIcon::setLookup(Lookup replacement) {
    lookup() = std::move(replacement);
    remembered().clear();
}

void TirelProcessIcon::setProcess(int pid, std::uint64_t start) {
    if (pid == pid_ && start == start_) return;
    pid_ = pid;
    start_ = start;
    if (const auto known = rememberedIcon(pid, start)) {
        pending_ = false;
        setIcon(*known);
    } else if (isVisible()) {
        // The row shows another process now: its old icon would be the wrong one.
        lookUp();
    } else {
        pending_ = true;
    }
}

void TirelProcessIcon::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!pending_) return;
    // After the row is on screen, so a list of new rows appears before its icons load.
    QTimer::singleShot(0, this, [this] {
        if (pending_) lookUp();
    });
}

void TirelProcessIcon::lookUp() {
    pending_ = false;
    const auto known = rememberedIcon(pid_, start_);
    setIcon(known ? *known : lookUpAndRemember(pid_, start_));
}

void TirelProcessIcon::setIcon(const QIcon& icon) {
    if (icon.cacheKey() == icon_.cacheKey()) return;
    icon_ = icon;
    update();
}

void TirelProcessIcon::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!icon_.isNull()) {
        icon_.paint(&painter, rect());
        return;
    }
    painter.drawPixmap(0, 0,
                       TirelSymbols::pixmap(QStringLiteral("terminal"), TirelPalette::secondary().resolved(*this), 16,
                                            devicePixelRatioF()));
}

} // namespace quarno
