/*
 * Pins the colours of AppTheme and the lookups that lead to a product. A product is found from its
 * raw name or from a bundle identifier, and both ways must return to the product they started
 * from. An identifier that fits no row falls back to a default product, while an unknown raw name
 * or scheme word gives no value. The last test takes a DynamicColor from the table and resolves it
 * against palettes and a widget.
 */
#include "QuarnoPlatform/Appearance.h"
#include "QuarnoUI/AppTheme.h"

#include <QSet>
#include <QWidget>

#include "QuarnoTestSupport/QtPrinting.h"

#include <gtest/gtest.h>

using namespace quarno;
using AppTheme::Product;

TEST(AppTheme, TirelColoursInEachAppearance) {
    EXPECT_EQ(AppTheme::accent(Product::tirel).resolved(ColorScheme::dark), QColor(0x8B, 0xD3, 0xA0));
    EXPECT_EQ(AppTheme::accent(Product::tirel).resolved(ColorScheme::light), QColor(0x28, 0x64, 0x3C));
    // The two accents part only in dark, where the control accent is the deeper green; in light
    // they are the same colour.
    EXPECT_EQ(AppTheme::controlAccent(Product::tirel).resolved(ColorScheme::dark), QColor(0x39, 0x7D, 0x50));
    EXPECT_EQ(AppTheme::controlAccent(Product::tirel).resolved(ColorScheme::light), QColor(0x28, 0x64, 0x3C));
    EXPECT_EQ(AppTheme::accent(Product::tirel, true), QColor(0x8B, 0xD3, 0xA0));
    EXPECT_EQ(AppTheme::accent(Product::tirel, false), QColor(0x28, 0x64, 0x3C));
    // QColor holds 16 bits per channel and compares them exactly, so these colours are built from
    // fractions; a rounded 8-bit value could differ.
    EXPECT_EQ(AppTheme::canvas(Product::tirel).light(), QColor::fromRgbF(0.985f, 0.978f, 0.96f));
    EXPECT_EQ(AppTheme::canvas(Product::tirel).dark(), QColor::fromRgbF(0.12f, 0.115f, 0.11f));
    EXPECT_EQ(AppTheme::warning().light(), QColor::fromRgbF(0.58f, 0.28f, 0.04f));
    EXPECT_EQ(AppTheme::warning().dark(), QColor::fromRgbF(1.0f, 0.65f, 0.30f));
}

TEST(AppTheme, EveryProductHasItsOwnRow) {
    ASSERT_EQ(AppTheme::allProducts.size(), 11u);
    // The position is pinned too: a product inserted ahead of this one fails here.
    EXPECT_EQ(AppTheme::allProducts[6], Product::tirel);
    // Sets drop duplicates, so 11 entries at the end prove that no two products share an
    // identifier or a light accent.
    QSet<QString> identifiers, accents;
    for (Product product : AppTheme::allProducts) {
        const QString raw = AppTheme::rawValue(product);
        EXPECT_EQ(AppTheme::fromRaw(raw), product) << raw.toStdString();
        EXPECT_EQ(AppTheme::resolve(AppTheme::bundleIdentifier(product)), product) << raw.toStdString();
        identifiers.insert(AppTheme::bundleIdentifier(product));
        accents.insert(AppTheme::accent(product).light().name());
        const DynamicColor accent = AppTheme::accent(product), control = AppTheme::controlAccent(product);
        EXPECT_EQ(control.light(), accent.light()) << raw.toStdString();
        EXPECT_EQ(accent.light().alpha(), 255);
        // Dark values are lighter than light ones, so accents read on both canvases.
        EXPECT_GT(accent.dark().lightness(), accent.light().lightness()) << raw.toStdString();
    }
    EXPECT_EQ(identifiers.size(), 11);
    EXPECT_EQ(accents.size(), 11);
    // Raw names are matched with their case, so a capital letter gives no product.
    EXPECT_EQ(AppTheme::fromRaw(u"Tirel"), std::nullopt);
    EXPECT_EQ(AppTheme::fromRaw(u""), std::nullopt);
}

// A row matches when the identifier equals it or goes on with a dot and more text. So
// "org.quarno.tirel.review" matches, but "org.quarno.tirelx" and "org.quarno.tirel.", with nothing
// after the dot, do not and resolve to orvan.
TEST(AppTheme, ResolveMatchesExactlyOrWithADotSuffix) {
    const std::pair<std::optional<QString>, Product> cases[] = {
        {QString("org.quarno.tirel"), Product::tirel},
        {QString("org.quarno.tirel.review"), Product::tirel},
        {QString("org.quarno.tirel.review.nightly"), Product::tirel},
        {QString("org.quarno.Tirel"), Product::orvan},
        {QString("ORG.QUARNO.TIREL"), Product::orvan},
        {QString("org.quarno.tirelx"), Product::orvan},
        {QString("org.quarno.tirel."), Product::orvan},
        {QString("xorg.quarno.tirel"), Product::orvan},
        {QString(""), Product::orvan},
        {std::nullopt, Product::orvan},
        {QString("com.example.other"), Product::orvan},
        {QString("org.quarno.velto.beta"), Product::velto},
        {QString("org.quarno.pessa"), Product::pessa},
        {QString("org.quarno.pessa.review"), Product::orvan}, // this row matches only exactly
    };
    for (const auto& [identifier, expected] : cases)
        EXPECT_EQ(AppTheme::resolve(identifier), expected) << identifier.value_or("<none>").toStdString();
}

TEST(AppTheme, SchemeReadsOnlyTheTwoForcedValues) {
    EXPECT_EQ(AppTheme::scheme("light"), ColorScheme::light);
    EXPECT_EQ(AppTheme::scheme("dark"), ColorScheme::dark);
    // "system" is among these: it forces neither appearance, so it gives no value, just like an
    // unknown word.
    for (const char* other : {"system", "", "Dark", "LIGHT", " dark", "auto"})
        EXPECT_EQ(AppTheme::scheme(other), std::nullopt) << other;
}

TEST(DynamicColor, ResolvesAgainstTheAppearanceItIsDrawnIn) {
    const DynamicColor accent = AppTheme::accent(Product::tirel);
    EXPECT_EQ(accent.resolved(Appearance::palette(ColorScheme::dark)), QColor(0x8B, 0xD3, 0xA0));
    EXPECT_EQ(accent.resolved(Appearance::palette(ColorScheme::light)), QColor(0x28, 0x64, 0x3C));
    QWidget widget;
    // The same colour object is resolved again after each palette change, so it must read the
    // widget's palette at the call and keep no earlier answer.
    widget.setPalette(Appearance::palette(ColorScheme::dark));
    EXPECT_EQ(accent.resolved(widget), QColor(0x8B, 0xD3, 0xA0));
    widget.setPalette(Appearance::palette(ColorScheme::light));
    EXPECT_EQ(accent.resolved(widget), QColor(0x28, 0x64, 0x3C));
}
