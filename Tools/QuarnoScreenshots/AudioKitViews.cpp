// The kit's audio pieces that the family's other apps show: the tray label and the speech-model
// first-run screen, with fixture states.

#include "ScreenshotRegistry.h"

#include "QuarnoPlatform/Appearance.h"
#include "QuarnoUI/AppTheme.h"
#include "QuarnoUI/AudioMenuBarLabel.h"
#include "QuarnoUI/ParakeetOnboarding.h"

#include <QLabel>
#include <QPainter>

namespace quarno {

namespace {

using Kind = ScreenshotView::Kind;
using Product = AudioMenuBarLabel::Product;

// Each row of the label's table: the glyph as the tray shows it, four times enlarged, and its texts.
class AudioLabelRows : public QWidget {
public:
    // Five rows of 92 plus 30 for the margins give 490, which fits the 520 high picture registered
    // below. The 5 has to follow the number of entries in `rows`, which paintEvent draws without
    // looking at the height.
    QSize sizeHint() const override { return {640, 5 * rowHeight + 30}; }

protected:
    void paintEvent(QPaintEvent*) override {
        struct Row {
            Product product;
            bool active;
            bool muted;
        };
        // The muted state appears only for an active `lumet`, and `velto` has no muted row. A new
        // combination goes here and also raises the row count in sizeHint.
        const Row rows[] = {{Product::lumet, true, true},
                            {Product::lumet, true, false},
                            {Product::lumet, false, false},
                            {Product::velto, true, false},
                            {Product::velto, false, false}};
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const ColorScheme scheme = Appearance::schemeOf(palette());
        QColor bar = palette().color(QPalette::Window);
        // The strip has to stand out from the window behind it, so it gets lighter in the dark
        // scheme and darker otherwise. A window brightness of 50 becomes 65, and one of 240
        // becomes about 222.
        bar = scheme == ColorScheme::dark ? bar.lighter(130) : bar.darker(108);
        int y = 10;
        for (const Row& row : rows) {
            // Set again for every row, because the texts at the end of the previous row leave a
            // coloured pen that would outline both strips.
            painter.setPen(Qt::NoPen);
            painter.setBrush(bar);
            painter.drawRoundedRect(QRectF(0, y, 44, 26), 5, 5);
            painter.drawImage(QPointF(6, y + 4), AudioMenuBarLabel::image(row.product, row.active, row.muted, scheme,
                                                                          devicePixelRatioF()));
            // Leaves a margin around the enlarged glyph: 124 wide holds a glyph of up to 29 units
            // at four times its size, 116, with 4 on either side. It ends at x 180, before the
            // texts at 200.
            painter.drawRoundedRect(QRectF(56, y - 8, 29 * 4 + 8, 18 * 4 + 4), 8, 8);
            // Rendered again at scale 4 rather than stretched from the small image, so the edges
            // stay sharp. The target rectangle fixes the drawn size at four times the glyph's own
            // width.
            painter.drawImage(
                QRectF(60, y - 6, AudioMenuBarLabel::glyph(row.product, row.active, row.muted).width * 4, 18 * 4),
                AudioMenuBarLabel::image(row.product, row.active, row.muted, scheme, 4.0));
            painter.setPen(palette().color(QPalette::WindowText));
            painter.drawText(QRect(200, y - 6, 440, 24), Qt::AlignVCenter,
                             AudioMenuBarLabel::accessibilityLabel(row.product, row.active, row.muted));
            painter.setPen(palette().color(QPalette::PlaceholderText));
            painter.drawText(QRect(200, y + 18, 440, 24), Qt::AlignVCenter,
                             QStringLiteral("tooltip: ") + AudioMenuBarLabel::helpText(row.product));
            y += rowHeight;
        }
    }

private:
    static constexpr int rowHeight = 92;
};

QWidget* onboarding(const QString& product, bool installed, bool busy, std::optional<QString> error = std::nullopt,
                    QString message = {}) {
    // The fields are filled by position, and here the message comes before the error, the reverse
    // of this function's parameters. The colours stay those of `lumet` even when another product
    // name is passed, and both actions do nothing.
    return new ParakeetOnboarding({product, installed, busy, std::move(message), std::move(error), AppTheme::canvas(),
                                   AppTheme::accent(AppTheme::Product::lumet),
                                   AppTheme::controlAccent(AppTheme::Product::lumet), [] {}, [] {}});
}

const QString lumet = AudioMenuBarLabel::displayName(Product::lumet);
const QString velto = AudioMenuBarLabel::displayName(Product::velto);
const QSize onboardingSize(760, 560);

} // namespace

QUARNO_SCREENSHOT({QStringLiteral("audio-menu-bar-label"), QSize(680, 520), Kind::section,
                   [] { return new AudioLabelRows; }});
QUARNO_SCREENSHOT({QStringLiteral("parakeet-onboarding-installed"), onboardingSize, Kind::window,
                   [] { return onboarding(lumet, true, false); }});
QUARNO_SCREENSHOT({QStringLiteral("parakeet-onboarding-download"), onboardingSize, Kind::window,
                   [] { return onboarding(lumet, false, false); }});
QUARNO_SCREENSHOT({QStringLiteral("parakeet-onboarding-failed"), onboardingSize, Kind::window, [] {
                       return onboarding(lumet, false, false,
                                         QStringLiteral("The download stopped: the connection was lost."));
                   }});
// Busy without a message, unlike the next view, which is busy with a progress text.
QUARNO_SCREENSHOT({QStringLiteral("parakeet-onboarding-preparing"), onboardingSize, Kind::window,
                   [] { return onboarding(lumet, false, true); }});
QUARNO_SCREENSHOT({QStringLiteral("parakeet-onboarding-downloading-second-app"), onboardingSize, Kind::window, [] {
                       return onboarding(velto, false, true, std::nullopt, QStringLiteral("Downloading Parakeet… 41%"));
                   }});

} // namespace quarno
