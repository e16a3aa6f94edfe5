#pragma once

#include <QWidget>

#include <optional>

class QLabel;

namespace quarno {

class TirelInfo;

// A section heading, with an info symbol carrying the help text when there is one.
class TirelBlockTitle : public QWidget {
    Q_OBJECT
public:
    explicit TirelBlockTitle(QString title, std::optional<QString> help = std::nullopt, QWidget* parent = nullptr);

    QLabel* titleLabel() const { return title_; }
    // None without help.
    TirelInfo* info() const { return info_; }

private:
    QLabel* title_;
    TirelInfo* info_ = nullptr;
};

} // namespace quarno
