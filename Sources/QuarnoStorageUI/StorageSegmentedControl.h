#pragma once

#include <QWidget>

class QButtonGroup;

namespace quarno {

// A row of mutually exclusive segments, like a segmented picker.
class StorageSegmentedControl : public QWidget {
    Q_OBJECT
public:
    StorageSegmentedControl(const QStringList& segments, QWidget* parent = nullptr);

    int currentIndex() const;
    // Changes the shown segment without emitting `activated`.
    void setCurrentIndex(int index);
    QStringList segments() const { return segments_; }
    // Every segment as wide as the widest text needs, so no language's text is cut.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    // The user picked a segment.
    void activated(int index);

private:
    QStringList segments_;
    QButtonGroup* group_;
};

} // namespace quarno
