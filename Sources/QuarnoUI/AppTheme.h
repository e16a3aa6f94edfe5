#pragma once

#include "QuarnoPlatform/ColorScheme.h"
#include "QuarnoUI/DynamicColor.h"

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

namespace quarno::AppTheme {

// The apps of the family, in their fixed order. The first is the fallback of `resolve`.
enum class Product { orvan, lumet, pessa, kadri, velto, sunna, tirel, mirro, fenwa, dalgo, icory };

inline constexpr std::array<Product, 11> allProducts{Product::orvan, Product::lumet, Product::pessa, Product::kadri,
                                                     Product::velto, Product::sunna, Product::tirel, Product::mirro,
                                                     Product::fenwa, Product::dalgo, Product::icory};

// The case name.
QString rawValue(Product product);
// Exact, case-sensitive.
std::optional<Product> fromRaw(QStringView raw);

QString bundleIdentifier(Product product);
// The first product whose identifier equals the given one, or (for most products) is
// followed in it by "." and more; else the first product. None reads as "".
Product resolve(const std::optional<QString>& bundleIdentifier);

// The running app: `resolve` of the main bundle's identifier, decided once.
Product product();

// The running app's colours and the family-wide ones.
const DynamicColor& accent();
const DynamicColor& controlAccent();
const DynamicColor& warning();
const DynamicColor& canvas();

DynamicColor accent(Product product);
DynamicColor controlAccent(Product product);
// The fixed accent of a product in the stated appearance.
QColor accent(Product product, bool dark);
DynamicColor canvas(Product product);

// The "appearance" setting: "light" and "dark" force a scheme, anything else follows the desktop.
std::optional<ColorScheme> scheme(const QString& value);

} // namespace quarno::AppTheme
