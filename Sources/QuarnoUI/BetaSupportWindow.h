#pragma once

#include <QWidget>

#include <functional>

#include <optional>

namespace quarno {

class BetaSupportView;
class BundleInfo;
class QuarnoSignals;

// The single "Feedback" window: the feedback form on the family's canvas, 520 wide and
// as tall as the screen allows (at most 520), scrolling when the form is taller.
// Closing only hides it, so the form keeps what was typed.
class BetaSupportWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int contentWidth = 520;

    BetaSupportWindow(QuarnoSignals& frontEnd, const QString& appName, std::optional<int> screenHeight,
                      QWidget* parent = nullptr);

    // The window the front end shows from then on, made on the first request and owned
    // by the front end: the window sized for the screen under the pointer, named after
    // the main bundle. Attaching the same front end again changes nothing; the feedback
    // items and the footer attach the shared front end themselves.
    static void attach(QuarnoSignals& frontEnd);

    // What the windows made from then on draw behind their content: an app with a canvas of
    // its own sets it, so the window wears the same canvas and chrome as the app's others.
    // None (the default) is the family's plain canvas colour.
    using Background = std::function<QWidget*()>;
    static void setBackground(Background background);

    // min(max(visible screen height − 100, 360), 520); 520 without a screen.
    static int contentHeight(std::optional<int> visibleScreenHeight);
    // The bundle's display name, else its name, else "Quarno".
    static QString appName(const BundleInfo& bundle);

    BetaSupportView* view() const { return view_; }
    // Shows the window in front and gives it the keyboard.
    void present();

private:
    BetaSupportView* view_;
    bool placed_ = false;
};

} // namespace quarno
