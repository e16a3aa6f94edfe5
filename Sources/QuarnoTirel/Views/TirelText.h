#pragma once

#include "QuarnoUI/DynamicColor.h"

#include <QLabel>

#include <optional>

namespace quarno {

// A plain-text label in an ink that follows the appearance. Outside data (process and
// interface names, paths) is safe in it: it never renders rich text.
class TirelText : public QLabel {
    Q_OBJECT
public:
    // Without a font the label inherits its parent's.
    TirelText(const QString& text, DynamicColor ink, std::optional<QFont> font = std::nullopt,
              QWidget* parent = nullptr);

    // Changes the text only when it differs, so selection and layout stay put.
    void setTextIfChanged(const QString& text);
    void setInk(DynamicColor ink);

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyInk();

    DynamicColor ink_;
};

} // namespace quarno
