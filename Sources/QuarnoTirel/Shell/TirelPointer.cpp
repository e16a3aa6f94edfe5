/*
 * Answers the pointer questions from Qt's application-wide state, holding none of its own, so each
 * call reads current values.
 */
#include "QuarnoTirel/Shell/TirelPointer.h"

#include "QuarnoPlatform/DesktopSession.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

namespace quarno {

namespace {

class QtPointer final : public TirelPointer {
public:
    bool followsGlobally() const override {
        // Both must hold: the xcb platform alone is not enough, the session has to agree as well.
        return QGuiApplication::platformName() == QLatin1String("xcb") &&
               DesktopSession::current().followsGlobalPointer();
    }

    QPoint position() const override { return QCursor::pos(); }

    std::uint64_t modifierFlags() const override {
        // Asks the window system for the keys held now; keyboardModifiers() would only reflect the
        // last event this application received.
        const Qt::KeyboardModifiers held = QGuiApplication::queryKeyboardModifiers();
        std::uint64_t flags = 0;
        // The bits combine: Shift with Alt gives 0x20000 | 0x80000 = 0xA0000.
        if (held & Qt::ShiftModifier) flags |= 0x20000;
        if (held & Qt::ControlModifier) flags |= 0x40000;
        if (held & Qt::AltModifier) flags |= 0x80000;
        if (held & Qt::MetaModifier) flags |= 0x100000;
        return flags;
    }

    std::vector<Screen> screens() const override {
        std::vector<Screen> result;
        for (QScreen* screen : QGuiApplication::screens()) {
            Screen entry{screen->geometry(), std::nullopt};
            // An unnamed screen keeps an empty optional instead of an empty string.
            if (!screen->name().isEmpty()) entry.id = screen->name();
            result.push_back(entry);
        }
        return result;
    }
};

} // namespace

std::unique_ptr<TirelPointer> TirelPointer::createDefault() { return std::make_unique<QtPointer>(); }

} // namespace quarno
