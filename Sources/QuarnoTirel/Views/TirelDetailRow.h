#pragma once

#include <QWidget>

namespace quarno {

class TirelText;

// A labelled figure: the title in the secondary ink, at least 8 points of space, and the
// value, which wraps right-aligned when it is too long for one line.
class TirelDetailRow : public QWidget {
    Q_OBJECT
public:
    TirelDetailRow(const QString& title, const QString& value, QWidget* parent = nullptr);

    void setValue(const QString& value);
    QString title() const;
    QString value() const;

private:
    TirelText* title_;
    TirelText* value_;
};

} // namespace quarno
