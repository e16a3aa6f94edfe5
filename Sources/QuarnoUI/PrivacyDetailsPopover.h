#pragma once

#include <QFrame>
#include <QUrl>

namespace quarno {

// What usage statistics collect and what reports carry, with a link to the privacy page
// when the build names one. The settings footer shows it as a popover.
class PrivacyDetailsPopover : public QFrame {
    Q_OBJECT
public:
    static constexpr int width = 330;

    explicit PrivacyDetailsPopover(const QUrl& privacyPolicy, QWidget* parent = nullptr,
                                   Qt::WindowFlags flags = Qt::Popup);

    // Fits the height to the wrapped paragraphs and places the popover below `anchor`.
    void popUp(const QWidget& anchor);
};

} // namespace quarno
