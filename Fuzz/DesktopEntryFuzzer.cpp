#include "FuzzRule.h"
#include "QtFuzzApplication.h"

#include "QuarnoPlatform/Linux/DesktopEntryExec.h"
#include "QuarnoTirel/Sections/DesktopEntry.h"

#include <cstddef>
#include <cstdint>

// Input: a desktop file. Its first line also serves as an argument and a name that the
// writer of desktop files quotes and escapes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quarno;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString path = quarno::fuzz::scratchFile(QStringLiteral("fuzz.desktop"), bytes);
    if (const auto entry = DesktopEntry::read(path, QStringLiteral("fuzz.desktop"))) {
        // The program name is a file name, never a path.
        FUZZ_RULE(!entry->programName().contains(u'/'));
        (void)DesktopEntry::arguments(entry->exec);
        (void)entry->runs(QStringLiteral("fuzz"), QStringLiteral("fuzz"));
    }

    const qsizetype lineEnd = bytes.indexOf('\n');
    const QString text = QString::fromUtf8(lineEnd < 0 ? bytes : bytes.left(lineEnd));
    const QByteArray written =
        "[Desktop Entry]\nType=Application\nName=" + DesktopEntryExec::escapedValue(text).toUtf8() +
        "\nExec=" + DesktopEntryExec::quotedArgument(text).toUtf8() + "\n";
    quarno::fuzz::scratchFile(QStringLiteral("fuzz.desktop"), written);
    const auto entry = DesktopEntry::read(path, QStringLiteral("fuzz.desktop"));
    FUZZ_RULE(entry.has_value());
    FUZZ_RULE(DesktopEntry::arguments(entry->exec) == QStringList{text});
    // Blanks around a value belong to the file's layout, not to the value.
    if (text == text.trimmed()) FUZZ_RULE(entry->name == text);
    return 0;
}
