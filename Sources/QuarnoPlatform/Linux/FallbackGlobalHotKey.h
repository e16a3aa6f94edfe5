#pragma once

#include "QuarnoPlatform/GlobalHotKey.h"
#include "QuarnoPlatform/Linux/PortalGlobalHotKey.h"

#include <memory>
#include <optional>

namespace quarno {

// The portal's shortcuts first; when the portal turns out not to offer them (absent,
// without the interface, or refusing sessions on this desktop), the other way (X11 grabs
// through XWayland, which see keys only while one of the app's windows has the focus),
// with the key asked for carried over.
class FallbackGlobalHotKey final : public GlobalHotKey {
    Q_OBJECT
public:
    FallbackGlobalHotKey(std::unique_ptr<PortalGlobalHotKey> portal, std::unique_ptr<GlobalHotKey> fallback,
                         QObject* parent = nullptr);

    bool handlerInstalled() const override { return active().handlerInstalled(); }
    int registerKey(Key key) override;
    void unregisterKey() override;
    void removeHandler() override;
    Reach reach() const override;

    bool usesPortal() const { return !switched_; }

private:
    GlobalHotKey& active() const { return switched_ ? *fallback_ : static_cast<GlobalHotKey&>(*portal_); }
    void forward(GlobalHotKey& from);
    void switchToFallback();

    std::unique_ptr<PortalGlobalHotKey> portal_;
    std::unique_ptr<GlobalHotKey> fallback_;
    bool switched_ = false;
    std::optional<Key> wanted_;
};

} // namespace quarno
