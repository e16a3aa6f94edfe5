#pragma once

#include <QString>
#include <QWidget>

namespace quarno {

class TirelText;

// A labelled figure: the title in the secondary ink, at least 8 points of space, and the
// value, which wraps right-aligned only when it is too long for the line beside the title.
// A short value (at most half the row) never wraps: the title wraps instead, or ends in "…"
// where one of its words alone is too long.
// The row places both itself: a layout would narrow a wrapping label before anything else
// and break short figures such as "32 GB / 100 GB" in two.
class TirelDetailRow : public QWidget {
    Q_OBJECT
public:
    TirelDetailRow(const QString& title, const QString& value, QWidget* parent = nullptr);

    void setValue(const QString& value);
    QString title() const;
    QString value() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    static constexpr int spacing = 8;
    int titleWidth() const;
    int valueWidth(int rowWidth) const;
    struct TitleFit {
        int room;
        QString text;
        bool wraps;
        int height;
    };
    TitleFit titleFit(int rowWidth) const;
    void place();

    TirelText* title_;
    TirelText* value_;
    QString fullTitle_;
    mutable int titleWidth_ = -1;
};

} // namespace quarno
