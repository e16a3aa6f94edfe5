#pragma once

#include <QPoint>
#include <QRect>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace quarno {

// The pointer, the held modifier keys and the screens, as the hot-corner poll reads them
// (Qt's global coordinates, y pointing down).
class TirelPointer {
public:
    struct Screen {
        QRect frame;
        // Stands for the display number: none when the screen has no name.
        std::optional<QString> id;
    };

    virtual ~TirelPointer() = default;
    virtual QPoint position() const = 0;
    // The held modifiers as the corner rules' bits: Shift 0x20000, Ctrl 0x40000,
    // Alt 0x80000, Super 0x100000.
    virtual std::uint64_t modifierFlags() const = 0;
    virtual std::vector<Screen> screens() const = 0;
    // Whether the position and modifiers follow the pointer over other programs' windows
    // too (not on Wayland, where a client sees only its own).
    virtual bool followsGlobally() const { return true; }

    static std::unique_ptr<TirelPointer> createDefault();
};

} // namespace quarno
