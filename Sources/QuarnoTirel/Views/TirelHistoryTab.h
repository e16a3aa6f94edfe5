#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QPushButton;

namespace quarno {

class SettingsStore;
class TirelLongHistory;
class TirelText;

// The settings of the history kept on this computer: whether to keep it, how long each
// resolution stays, what the file holds and why recording pauses, and the buttons that
// export or clear it.
class TirelHistoryTab : public QWidget {
    Q_OBJECT
public:
    TirelHistoryTab(TirelLongHistory& history, SettingsStore& settings, QWidget* parent = nullptr);

    QCheckBox* keepBox() const { return keep_; }
    QComboBox* minutePicker() const { return minutes_; }
    QComboBox* quarterPicker() const { return quarters_; }
    TirelText* status() const { return status_; }
    QPushButton* clearButton() const { return clear_; }
    QPushButton* exportButton() const { return export_; }

    // The status line for the recorder's state and the file's size.
    QString statusText() const;

private:
    void refresh();
    void confirmClear();
    void chooseExport();

    TirelLongHistory& history_;
    SettingsStore& settings_;
    QCheckBox* keep_;
    QComboBox* minutes_;
    QComboBox* quarters_;
    TirelText* status_;
    TirelText* file_;
    QPushButton* clear_;
    QPushButton* export_;
};

} // namespace quarno
