#pragma once

#include "QuarnoTirel/Sections/QuarnoLocalApp.h"
#include "QuarnoTirel/Sections/TirelKeyedRows.h"

#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>

namespace quarno {

class QuarnoAppIcon;
class QuarnoAppRow;
class TirelText;

// The family's other apps: whether each runs, is installed or is not found on this
// computer, and an Open button for an installed one. While shown it looks again every
// 5 seconds, as long as one of this app's windows is on screen.
class QuarnoIntegrationView : public QWidget {
    Q_OBJECT
public:
    using Source = std::function<std::vector<QuarnoLocalApp>()>;
    // Starts the app; false when it could not be started.
    using Opener = std::function<bool(const QuarnoLocalApp&)>;

    explicit QuarnoIntegrationView(Source source = {}, Opener opener = {}, QWidget* parent = nullptr);

    void refresh();
    void open(const QuarnoLocalApp& app);

    const std::vector<QuarnoLocalApp>& apps() const { return apps_; }
    const std::optional<QString>& opening() const { return opening_; }
    const std::optional<QString>& launchError() const { return launchError_; }
    QuarnoAppRow* row(const QString& id) const { return rows_.row(id); }
    bool polling() const { return poll_.isActive(); }

    static bool startDesktopEntry(const QuarnoLocalApp& app);
    // Whether any of this app's windows is shown and not minimised.
    static bool anyWindowOnScreen();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void render();

    Source source_;
    Opener opener_;
    std::vector<QuarnoLocalApp> apps_;
    std::optional<QString> opening_;
    std::optional<QString> launchError_;
    TirelKeyedRows<QString, QuarnoAppRow> rows_{10};
    TirelText* error_;
    QTimer poll_;
};

// One family app: icon, name, state and, when installed, its Open button.
class QuarnoAppRow : public QWidget {
    Q_OBJECT
public:
    QuarnoAppRow();

    void setApp(const QuarnoLocalApp& app, const std::optional<QString>& opening);
    QString stateText() const;
    // None without a checked copy.
    QPushButton* button() const;

signals:
    void openRequested();

private:
    QuarnoAppIcon* icon_;
    TirelText* name_;
    TirelText* state_;
    QPushButton* open_;
};

} // namespace quarno
