#pragma once

#ifndef Q_MOC_RUN
#include "QuarnoTirelStore/TirelHistoryRow.h"
#endif

#include <QDateTime>
#include <QWidget>

#include <optional>

class QGridLayout;
class QVBoxLayout;

namespace quarno {

class TirelText;

// "At 10:42": one stored minute (or quarter hour) of the history with its readings,
// average and highest, and the processes that used the most of each resource then.
class TirelMomentView : public QWidget {
    Q_OBJECT
public:
    explicit TirelMomentView(QWidget* parent = nullptr);

    // `row` absent: nothing was recorded at `at`. `now` decides whether the date is named.
    void show(const std::optional<TirelHistoryRow>& row, const QDateTime& at, const QDateTime& now);

    // "At 10:42", or "At 10:42 on Monday, 4 January" for another day.
    static QString title(const QDateTime& at, const QDateTime& now);
    // The figure of a top process as its list shows it.
    static QString figure(TirelTopKind kind, double value);

    QString titleText() const;

private:
    TirelText* title_;
    TirelText* caption_;
    QGridLayout* readings_;
    QVBoxLayout* processes_;
};

} // namespace quarno
