#pragma once

#include <QString>
#include <QWidget>

class QAbstractButton;
class QButtonGroup;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace quarno {

class QuarnoSignals;

// The feedback form: report type, message, the app details that go with it, and the
// choice to send the report to the usage service or to copy it. What the user typed
// stays while the window is hidden; a report that could not be sent is never lost.
class BetaSupportView : public QWidget {
    Q_OBJECT
public:
    static constexpr int messageLimit = 2000; // UTF-16 code units, untrimmed

    static QString sentText() { return tr("Report sent. Thank you."); }
    static QString failedText() {
        return tr("Delivery could not be confirmed. Your message is preserved; retrying may duplicate a report.");
    }
    static QString copiedText() { return tr("Copied."); }
    static QString notConfiguredText() {
        return tr("Online reporting is not configured in this build. You can copy your report.");
    }

    BetaSupportView(QuarnoSignals& frontEnd, const QString& appName, QWidget* parent = nullptr);

    // Whether a report may be sent: not while one is on its way, not without a service,
    // not when only blanks were typed, and not beyond the length limit.
    static bool canSend(const QString& message, bool sending, bool configured);
    // "<units>/2000 characters".
    static QString counterText(const QString& message);

    QString message() const;
    void setMessage(const QString& message);
    bool isSending() const { return sending_; }
    QString result() const { return result_; }
    QString appName() const { return appName_; }

    QPushButton* sendButton() const { return send_; }
    QPushButton* copyButton() const { return copy_; }
    QPlainTextEdit* editor() const { return editor_; }

public slots:
    void send();
    void copy();

signals:
    void resultChanged(const QString& result);

protected:
    void changeEvent(QEvent* event) override;

private:
    void finishSending(bool delivered);
    void setResult(const QString& result);
    void showReportType();
    void refresh();
    void applyColors();
    void tintChoices();

    QuarnoSignals& signals_;
    QString appName_;
    bool sending_ = false;
    QString result_;
    QString metadata_;

    QButtonGroup* reportType_;
    QAbstractButton* feedbackChoice_;
    QAbstractButton* bugChoice_;
    QLabel* prompt_;
    QPlainTextEdit* editor_;
    QLabel* counter_;
    QToolButton* detailsToggle_;
    QLabel* details_;
    QPushButton* copy_;
    QPushButton* send_;
    QLabel* notConfigured_;
    QLabel* resultLabel_;
};

} // namespace quarno
