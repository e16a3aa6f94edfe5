#pragma once

#include "QuarnoUI/DynamicColor.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QBoxLayout;
class QLabel;
class QProgressBar;
class QPushButton;

namespace quarno {

// The first-run screen of the family's speech apps, which share one copy of the Parakeet
// speech model on this computer. The host owns the model, the download and what comes
// next; it gives the screen its state and learns of the two buttons.
class ParakeetOnboarding : public QWidget {
    Q_OBJECT
public:
    struct Content {
        QString product; // the host app's short display name
        bool installed = false;
        bool busy = false;
        QString message; // progress text, may be empty
        std::optional<QString> error;
        DynamicColor canvas;
        DynamicColor accent;
        DynamicColor controlAccent;
        std::function<void()> install;
        std::function<void()> continueAction;
    };

    explicit ParakeetOnboarding(Content content, QWidget* parent = nullptr);

    // Shows a new state in place.
    void setContent(Content content);
    const Content& content() const { return content_; }

    // The texts the screen shows for a state.
    static QString symbolName(const QString& product);
    static QString title(const QString& product);
    static QString headline(bool installed);
    static QString explanation(bool installed);
    static QString progressText(const QString& message);
    static QString internetNote();

    QLabel* symbolLabel() const { return symbol_; }
    QLabel* titleLabel() const { return title_; }
    QLabel* headlineLabel() const { return headline_; }
    QLabel* explanationLabel() const { return explanation_; }
    QLabel* progressLabel() const { return progressText_; }
    QWidget* progressRow() const { return progressRow_; }
    QLabel* errorLabel() const { return error_; }
    QLabel* noteLabel() const { return note_; }
    QPushButton* primaryButton() const { return primary_; }
    QPushButton* laterButton() const { return later_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void showContent();
    void applyColors();

    Content content_;
    QLabel* symbol_;
    QLabel* title_;
    QLabel* headline_;
    QLabel* explanation_;
    QWidget* progressRow_;
    QProgressBar* progress_;
    QLabel* progressText_;
    QLabel* error_;
    QPushButton* primary_;
    QPushButton* later_;
    QLabel* note_;
};

} // namespace quarno
