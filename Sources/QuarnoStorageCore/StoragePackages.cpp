/*
 * Decides from a folder's name alone whether it counts as a package, by looking up its extension
 * in a fixed list without allocating memory.
 */
#include "QuarnoStorageCore/StoragePackages.h"

#include <algorithm>
#include <array>
#include <string>

namespace quarno::StoragePackages {
namespace {

constexpr std::array<std::string_view, 29> extensions{
    "app",           "framework",    "bundle",        "plugin",     "appex",       "xpc",
    "photoslibrary", "photolibrary", "musiclibrary",  "logicx",     "band",        "pages",
    "numbers",       "key",          "rtfd",          "playground", "xcworkspace", "xcodeproj",
    "pkg",           "sparsebundle", "imovielibrary", "vmwarevm",   "component",   "vst",
    "vst3",          "qlgenerator",  "prefpane",      "mdimporter", "saver",
};

// Length of the longest entries, such as "photoslibrary". It sizes the buffer below, so a longer
// extension in the list needs a larger value here.
constexpr std::size_t longest = 13;

} // namespace

bool isPackageName(std::string_view name) {
    auto dot = name.rfind('.');
    // A name such as ".app" is a hidden folder without an extension.
    if (dot == std::string_view::npos || dot == 0) return false;
    std::string_view extension = name.substr(dot + 1);
    if (extension.empty() || extension.size() > longest) return false;
    char lower[longest];
    // Folds ASCII letters only, so the result does not depend on the locale.
    std::transform(extension.begin(), extension.end(), lower,
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    std::string_view folded(lower, extension.size());
    return std::find(extensions.begin(), extensions.end(), folded) != extensions.end();
}

} // namespace quarno::StoragePackages
