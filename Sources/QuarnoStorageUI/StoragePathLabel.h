#pragma once

#include <QLabel>

namespace quarno {

// Plain text on at most two lines; what does not fit is cut from the middle, so the
// start of a path and its last component stay readable.
class StoragePathLabel : public QLabel {
    Q_OBJECT
public:
    explicit StoragePathLabel(QWidget* parent = nullptr);

    void setFullText(const QString& text);
    QString fullText() const { return full_; }

    // The shown lines for a text in a width with these metrics.
    static QString fitted(const QString& text, const QFontMetrics& metrics, int width);

    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void refit();

    QString full_;
};

} // namespace quarno
