#pragma once

namespace quarno {

// Light or dark: what every dynamic colour of the app is resolved against.
enum class ColorScheme { light, dark };

} // namespace quarno
