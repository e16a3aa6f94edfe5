#include "QuarnoUI/AppTheme.h"

#include "QuarnoPlatform/BundleInfo.h"

#include <QCoreApplication>

#include <utility>

namespace quarno::AppTheme {

namespace {

enum class Canvas { standard, cool, warm };

struct Row {
    Product product;
    const char* name;
    const char* bundleIdentifier;
    bool matchesDotSuffix;
    quint32 accentLight;
    quint32 accentDark;
    quint32 controlAccentDark; // the light control accent is the light accent
    Canvas canvas;
};

constexpr Row rows[] = {
    {Product::orvan, "orvan", "org.quarno.orvan", true, 0x2F5D8A, 0x8DB8E8, 0x3E6E9E, Canvas::standard},
    {Product::lumet, "lumet", "org.quarno.lumet", true, 0x7A4B12, 0xE9B46A, 0x8A5A1E, Canvas::standard},
    {Product::pessa, "pessa", "org.quarno.pessa", false, 0x6B2F6E, 0xD49AD6, 0x7D4280, Canvas::standard},
    {Product::kadri, "kadri", "org.quarno.kadri", true, 0x9A3324, 0xF19A8A, 0xA8493A, Canvas::warm},
    {Product::velto, "velto", "org.quarno.velto", true, 0x245E67, 0x86CCD6, 0x336F78, Canvas::cool},
    {Product::sunna, "sunna", "org.quarno.sunna", true, 0x6E5A00, 0xE2CC63, 0x7F6A12, Canvas::standard},
    {Product::tirel, "tirel", "org.quarno.tirel", true, 0x28643C, 0x8BD3A0, 0x397D50, Canvas::standard},
    {Product::mirro, "mirro", "org.quarno.mirro", false, 0x3B4A9A, 0xA3B0F2, 0x4C5BAA, Canvas::standard},
    {Product::fenwa, "fenwa", "org.quarno.fenwa", true, 0x55602A, 0xBFCB84, 0x66723A, Canvas::standard},
    {Product::dalgo, "dalgo", "org.quarno.dalgo", true, 0x8A2F52, 0xEE98B8, 0x9C4264, Canvas::cool},
    {Product::icory, "icory", "org.quarno.icory", true, 0x4A4F57, 0xB9C0CA, 0x5B616A, Canvas::standard},
};
static_assert(std::size(rows) == allProducts.size());
static_assert(
    [] {
        for (size_t i = 0; i < std::size(rows); ++i)
            if (rows[i].product != allProducts[i] || static_cast<size_t>(rows[i].product) != i) return false;
        return true;
    }(),
    "rows follow the order of the enumeration");

const Row& row(Product product) { return rows[static_cast<size_t>(product)]; }

QColor rgb(quint32 value) { return QColor(int(value >> 16 & 0xFF), int(value >> 8 & 0xFF), int(value & 0xFF)); }

DynamicColor canvasColor(Canvas canvas) {
    switch (canvas) {
    case Canvas::cool:
        return {QColor::fromRgbF(0.965f, 0.975f, 0.985f), QColor::fromRgbF(0.105f, 0.115f, 0.125f)};
    case Canvas::warm:
        return {QColor::fromRgbF(0.99f, 0.972f, 0.95f), QColor::fromRgbF(0.125f, 0.112f, 0.10f)};
    case Canvas::standard:
        break;
    }
    return {QColor::fromRgbF(0.985f, 0.978f, 0.96f), QColor::fromRgbF(0.12f, 0.115f, 0.11f)};
}

} // namespace

QString rawValue(Product product) { return QString::fromLatin1(row(product).name); }

std::optional<Product> fromRaw(QStringView raw) {
    for (const Row& r : rows)
        if (raw == QLatin1StringView(r.name)) return r.product;
    return std::nullopt;
}

QString bundleIdentifier(Product product) { return QString::fromLatin1(row(product).bundleIdentifier); }

Product resolve(const std::optional<QString>& bundleIdentifier) {
    const QString identifier = bundleIdentifier.value_or(QString());
    for (const Row& r : rows) {
        const QLatin1StringView own(r.bundleIdentifier);
        if (identifier == own) return r.product;
        if (r.matchesDotSuffix && identifier.size() > own.size() + 1 && identifier.startsWith(own) &&
            identifier.at(own.size()) == u'.')
            return r.product;
    }
    return rows[0].product;
}

Product product() {
    // Decided once, but only once the application (and so the bundle information) exists.
    if (!QCoreApplication::instance()) return resolve(BundleInfo::main().identifier());
    static const Product running = resolve(BundleInfo::main().identifier());
    return running;
}

namespace {

template <typename Make>
std::array<DynamicColor, allProducts.size()> perProduct(Make make) {
    return [&]<size_t... i>(std::index_sequence<i...>) {
        return std::array<DynamicColor, allProducts.size()>{make(allProducts[i])...};
    }
    (std::make_index_sequence<allProducts.size()>());
}

} // namespace

const DynamicColor& accent() {
    static const auto colors = perProduct([](Product p) { return accent(p); });
    return colors[static_cast<size_t>(product())];
}

const DynamicColor& controlAccent() {
    static const auto colors = perProduct([](Product p) { return controlAccent(p); });
    return colors[static_cast<size_t>(product())];
}

const DynamicColor& warning() {
    static const DynamicColor color(QColor::fromRgbF(0.58f, 0.28f, 0.04f), QColor::fromRgbF(1.0f, 0.65f, 0.30f));
    return color;
}

const DynamicColor& canvas() {
    static const auto colors = perProduct([](Product p) { return canvas(p); });
    return colors[static_cast<size_t>(product())];
}

DynamicColor accent(Product product) { return {rgb(row(product).accentLight), rgb(row(product).accentDark)}; }

DynamicColor controlAccent(Product product) {
    return {rgb(row(product).accentLight), rgb(row(product).controlAccentDark)};
}

QColor accent(Product product, bool dark) {
    return accent(product).resolved(dark ? ColorScheme::dark : ColorScheme::light);
}

DynamicColor canvas(Product product) { return canvasColor(row(product).canvas); }

std::optional<ColorScheme> scheme(const QString& value) {
    if (value == u"light") return ColorScheme::light;
    if (value == u"dark") return ColorScheme::dark;
    return std::nullopt;
}

} // namespace quarno::AppTheme
