/*
 * Checks the menu bar label of the two audio apps: the glyph chosen from product, activity and
 * mute state, the texts that go with it, and the pixels drawn. One table drives it all, so tint,
 * width and dot are compared with the image as well as with the returned values. The pixel checks
 * search regions for strongly opaque colour, so they do not depend on the exact shape of a symbol.
 */
#include "QuarnoUI/AppTheme.h"
#include "QuarnoUI/AudioMenuBarLabel.h"

#include "QuarnoTestSupport/QtPrinting.h"

#include <gtest/gtest.h>

using namespace quarno;
using Product = AudioMenuBarLabel::Product;

namespace {

// The colour of the most strongly inked pixel in a region, or none when it is empty.
std::optional<QColor> ink(const QImage& image, const QRect& region) {
    std::optional<QColor> strongest;
    // The bottom and right of a QRect are the last row and column inside it, so both loops include
    // them.
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x) {
            const QColor color = image.pixelColor(x, y);
            // The limit of 200 leaves out the faint edge pixels of smoothed shapes. Among pixels
            // of equal alpha the first one found is kept.
            if (color.alpha() > 200 && (!strongest || color.alpha() > strongest->alpha())) strongest = color;
        }
    return strongest;
}

// Each channel may be up to 7 off, which leaves room for rounding when the glyph is drawn.
bool near(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) < 8 && std::abs(a.green() - b.green()) < 8 && std::abs(a.blue() - b.blue()) < 8;
}

} // namespace

TEST(AudioMenuBarLabel, GlyphTextsAndDrawingFollowTheTable) {
    // In these rows muting wins over activity: the glyph is the red slashed microphone without a
    // dot. Only lumet, active and not muted, has the dot, and it is 10 units wider for it (29
    // against 19).
    struct Case {
        Product product;
        bool active;
        bool muted;
        QString symbol;
        DynamicColor tint;
        int width;
        bool dot;
        QString state;
    } cases[] = {
        {Product::lumet, true, true, "mic.slash.fill", AudioMenuBarLabel::red(), 19, false, "microphone muted"},
        {Product::velto, true, true, "mic.slash.fill", AudioMenuBarLabel::red(), 19, false, "microphone muted"},
        {Product::velto, false, true, "mic.slash.fill", AudioMenuBarLabel::red(), 19, false, "microphone muted"},
        {Product::lumet, true, false, "waveform", AudioMenuBarLabel::grey(), 29, true, "active"},
        {Product::lumet, false, false, "waveform", AudioMenuBarLabel::grey(), 19, false, "idle"},
        {Product::velto, true, false, "mic.fill", AudioMenuBarLabel::blue(), 19, false, "active"},
        {Product::velto, false, false, "mic.fill", AudioMenuBarLabel::grey(), 19, false, "idle"},
    };
    for (const Case& c : cases) {
        const QString name = AudioMenuBarLabel::displayName(c.product);
        const std::string what = name.toStdString() + (c.active ? " active" : " idle") + (c.muted ? " muted" : "");
        EXPECT_EQ(AudioMenuBarLabel::glyph(c.product, c.active, c.muted),
                  (AudioMenuBarLabel::Glyph{c.symbol, c.tint, c.width, c.dot}))
            << what;
        EXPECT_EQ(AudioMenuBarLabel::accessibilityLabel(c.product, c.active, c.muted),
                  "Quarno " + name + ", " + c.state);

        AudioMenuBarLabel label(c.product, c.active, c.muted);
        EXPECT_EQ(label.toolTip(), "Quarno " + name) << what;
        EXPECT_EQ(label.accessibleName(), "Quarno " + name + ", " + c.state) << what;
        EXPECT_EQ(label.sizeHint(), QSize(c.width, 18)) << what;

        for (ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
            const QImage image = AudioMenuBarLabel::image(c.product, c.active, c.muted, scheme, 2.0);
            // At scale 2 the image has twice the size of the hint: 19 by 18 becomes 38 by 36
            // pixels, and a width of 29 becomes 58.
            EXPECT_EQ(image.size(), QSize(c.width * 2, 36)) << what;
            // The region spans x 2 to 35 and y 2 to 33, which fits inside even the narrow 38 by 36
            // image.
            const std::optional<QColor> glyphInk = ink(image, QRect(2, 2, 34, 32));
            ASSERT_TRUE(glyphInk) << what;
            EXPECT_TRUE(near(*glyphInk, c.tint.resolved(scheme))) << what << " " << glyphInk->name().toStdString();
            // Nothing outside the glyph's box but the dot.
            EXPECT_FALSE(ink(image, QRect(0, 0, image.width(), 1))) << what;
            // The dot is looked for at x 44 to 55. That lies outside the 38-pixel image, so the
            // region is read only when the label is wider than 19.
            const std::optional<QColor> dotInk = c.width > 19 ? ink(image, QRect(44, 12, 12, 12)) : std::nullopt;
            EXPECT_EQ(dotInk.has_value(), c.dot) << what;
            if (dotInk) {
                // The dot is red even though the waveform beside it is grey, so it is compared
                // with its own colour and not with the row's tint.
                EXPECT_TRUE(near(*dotInk, AudioMenuBarLabel::red().resolved(scheme))) << what;
            }
        }
    }
}

TEST(AudioMenuBarLabel, TheTwoAudioAppsAreDistinctFamilyNames) {
    const auto first = AudioMenuBarLabel::firstProduct();
    const auto second = AudioMenuBarLabel::secondProduct();
    EXPECT_NE(AudioMenuBarLabel::displayName(first), AudioMenuBarLabel::displayName(second));
    for (const auto product : {first, second}) {
        const QString name = AudioMenuBarLabel::displayName(product);
        SCOPED_TRACE(name.toStdString());
        // A member of the family, written with a capital as the menus show it.
        EXPECT_TRUE(AppTheme::fromRaw(name.toLower()).has_value());
        // front() needs a non-empty string, so the test for emptiness has to come first.
        EXPECT_TRUE(!name.isEmpty() && name.front().isUpper());
        EXPECT_EQ(AudioMenuBarLabel::helpText(product), QStringLiteral("Quarno ") + name);
        EXPECT_TRUE(
            AudioMenuBarLabel::accessibilityLabel(product, false, false).startsWith(QStringLiteral("Quarno ") + name));
    }
}
