#pragma once

#include <QWidget>

namespace quarno {

class TirelText;

// A section's headline row: the title at 13 points semibold, then its value at 21 points
// semibold on the far side, both on one baseline.
class TirelHeading : public QWidget {
    Q_OBJECT
public:
    TirelHeading(const QString& title, const QString& value, QWidget* parent = nullptr);

    void setValue(const QString& value);
    QString value() const;

private:
    TirelText* title_;
    TirelText* value_;
};

} // namespace quarno
