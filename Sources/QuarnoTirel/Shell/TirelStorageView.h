#pragma once

#include <QWidget>

namespace quarno {

class StorageMapModel;

// The disk-map window's content: the explorer in this app's colours, tool buttons and
// cards, on the app's canvas.
class TirelStorageView : public QWidget {
    Q_OBJECT
public:
    explicit TirelStorageView(StorageMapModel& model, QWidget* parent = nullptr);
};

} // namespace quarno
