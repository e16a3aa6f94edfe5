#include "QuarnoUI/AudioMenuBarLabel.h"

#include "QuarnoPlatform/Appearance.h"
#include "QuarnoUI/KitSymbols.h"

#include <QPainter>
#include <QtMath>

namespace quarno {

const DynamicColor& AudioMenuBarLabel::red() {
    static const DynamicColor color{QColor(0xE5, 0x3B, 0x30), QColor(0xFF, 0x50, 0x45)};
    return color;
}

const DynamicColor& AudioMenuBarLabel::grey() {
    static const DynamicColor color{QColor(0x86, 0x86, 0x8C), QColor(0x9A, 0x9A, 0xA0)};
    return color;
}

const DynamicColor& AudioMenuBarLabel::blue() {
    static const DynamicColor color{QColor(0x0A, 0x74, 0xF0), QColor(0x2E, 0x8C, 0xFF)};
    return color;
}

QString AudioMenuBarLabel::displayName(Product product) {
    switch (product) {
    case Product::lumet:
        return QStringLiteral("Lumet");
    case Product::velto:
        return QStringLiteral("Velto");
    }
    return {};
}

AudioMenuBarLabel::Glyph AudioMenuBarLabel::glyph(Product product, bool active, bool muted) {
    if (muted) return {QStringLiteral("mic.slash.fill"), red(), 19, false};
    if (product == firstProduct()) return {QStringLiteral("waveform"), grey(), active ? 29 : 19, active};
    return {QStringLiteral("mic.fill"), active ? blue() : grey(), 19, false};
}

QString AudioMenuBarLabel::helpText(Product product) { return QStringLiteral("Quarno ") + displayName(product); }

QString AudioMenuBarLabel::accessibilityLabel(Product product, bool active, bool muted) {
    //: %1 the name of a speech app
    if (muted) return tr("Quarno %1, microphone muted").arg(displayName(product));
    //: %1 the name of a speech app
    if (active) return tr("Quarno %1, active").arg(displayName(product));
    //: %1 the name of a speech app
    return tr("Quarno %1, idle").arg(displayName(product));
}

QImage AudioMenuBarLabel::image(Product product, bool active, bool muted, ColorScheme scheme, qreal devicePixelRatio) {
    const Glyph g = glyph(product, active, muted);
    const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    QImage result(qCeil(g.width * ratio), qCeil(imageHeight * ratio), QImage::Format_ARGB32_Premultiplied);
    result.setDevicePixelRatio(ratio);
    result.fill(Qt::transparent);

    // The symbol is drawn alone, then tinted where it has ink, so its own colours never show.
    QImage symbol(qCeil(17 * ratio), qCeil(16 * ratio), QImage::Format_ARGB32_Premultiplied);
    symbol.setDevicePixelRatio(ratio);
    symbol.fill(Qt::transparent);
    QPainter symbolPainter(&symbol);
    symbolPainter.setRenderHint(QPainter::Antialiasing);
    const QRectF symbolRect(0, 0, 17, 16);
    const bool drawn = KitSymbols::draw(symbolPainter, g.symbol, symbolRect);
    if (drawn) {
        symbolPainter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
        symbolPainter.fillRect(symbolRect, g.tint.resolved(scheme));
    }
    symbolPainter.end();

    QPainter painter(&result);
    painter.setRenderHint(QPainter::Antialiasing);
    if (drawn) painter.drawImage(QRectF(1, 1, 17, 16), symbol);
    if (g.dot) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(red().resolved(scheme));
        painter.drawEllipse(QRectF(22, 6, 6, 6));
    }
    return result;
}

AudioMenuBarLabel::AudioMenuBarLabel(Product product, bool active, bool muted, QWidget* parent)
    : QWidget(parent), product_(product), active_(active), muted_(muted) {
    setToolTip(helpText(product).toHtmlEscaped());
    setAccessibleName(accessibilityLabel(product, active, muted));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize AudioMenuBarLabel::sizeHint() const { return {glyph(product_, active_, muted_).width, imageHeight}; }

void AudioMenuBarLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(QPointF(0, 0),
                      image(product_, active_, muted_, Appearance::schemeOf(palette()), devicePixelRatioF()));
}

} // namespace quarno
