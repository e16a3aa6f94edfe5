#pragma once

#include "QuarnoStorageCore/StorageInventory.h"

#include <QWidget>

class QLabel;

namespace quarno {

// What a scan could not measure: the first issues with the path and reason of each,
// and how many there were in all when more were observed than shown.
class StorageIssuesPanel : public QWidget {
    Q_OBJECT
public:
    explicit StorageIssuesPanel(const StorageInventory& inventory, QWidget* parent = nullptr);

    int entryCount() const { return entries_; }
    // Empty when every observation is listed.
    QString totalText() const;

private:
    int entries_ = 0;
    QLabel* total_ = nullptr;
};

} // namespace quarno
