/*
 * Checks that mountinfo escaping can be undone for any text, then parses the same text as
 * mountinfo, prints the mounts as lines and parses those again. Both readings must agree in
 * number, order and the fields compared below.
 */
#include "FuzzRule.h"

#include "QuarnoTirelCore/Platform/Linux/MountInfoParser.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

// The kernel's way of writing a mountinfo field: blank, tab, newline and backslash as octal.
std::string escaped(std::string_view text) {
    std::string result;
    for (char c : text) {
        // Fields are separated by blanks and lines by newlines, so "/a b" has to be written as
        // "/a\040b" to stay one field. The backslash is escaped too, or a literal "\040" in a name
        // would decode to a blank.
        if (c == ' ') result += "\\040";
        else if (c == '\t') result += "\\011";
        else if (c == '\n') result += "\\012";
        else if (c == '\\') result += "\\134";
        else result += c;
    }
    return result;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    using namespace quarno::MountInfoParser;
    // Decoding undoes the kernel's escaping of any text.
    FUZZ_RULE(unescaped(escaped(text)) == text);

    const auto mounts = parse(text);
    std::string printed;
    for (const auto& mount : mounts) {
        FUZZ_RULE(!mount.mountPoint.empty() && !mount.fileSystem.empty());
        // An empty source is left out together with its blank.
        const std::string source = mount.source.empty() ? std::string() : " " + escaped(mount.source);
        printed += "1 2 " + std::to_string(mount.major) + ":" + std::to_string(mount.minor) + " " +
                   (mount.root.empty() ? std::string("/") : escaped(mount.root)) + " " + escaped(mount.mountPoint) +
                   " rw - " + escaped(mount.fileSystem) + source + " rw\n";
    }
    const auto again = parse(printed);
    FUZZ_RULE(again.size() == mounts.size());
    for (std::size_t i = 0; i < mounts.size(); ++i) {
        FUZZ_RULE(again[i].major == mounts[i].major && again[i].minor == mounts[i].minor);
        FUZZ_RULE(again[i].mountPoint == mounts[i].mountPoint && again[i].fileSystem == mounts[i].fileSystem);
        // An empty root was printed as "/", so it cannot read back as empty and is not compared.
        FUZZ_RULE(mounts[i].root.empty() || again[i].root == mounts[i].root);
    }
    return 0;
}
