#pragma once

// moc cannot read the standard library's concepts that the sample records pull in.
#ifndef Q_MOC_RUN
#include "QuarnoFoundation/Clock.h"
#include "QuarnoTirelCore/TirelSnapshot.h"
#include "QuarnoTirelStore/TirelHistoryRecorder.h"
#include "QuarnoTirelStore/TirelHistoryRow.h"
#endif

#include <QDateTime>
#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quarno {

class SettingsStore;
class TirelHistoryReader;

// The history kept on this computer, for the app: records every published snapshot while
// "Keep history on this computer" is on, and hands the dashboards the long windows as
// chart samples loaded off the main thread, so no view ever waits on the file. Main
// thread only; its signals come on the main thread.
class TirelLongHistory : public QObject {
    Q_OBJECT
public:
    static inline const QString enabledKey = QStringLiteral("tirelHistoryEnabled");
    static inline const QString minuteDaysKey = QStringLiteral("tirelHistoryMinuteDays");
    static inline const QString quarterDaysKey = QStringLiteral("tirelHistoryQuarterDays");
    // The window lengths, in minutes, that the stored rows serve.
    static constexpr int longWindows[] = {60, 1440, 10080};
    // About this many points per chart; longer windows merge neighbouring minutes.
    static constexpr std::size_t chartRows = 720;

    TirelLongHistory(std::string path, SettingsStore& settings, const Clock& clock = Clock::system(),
                     QObject* parent = nullptr);
    ~TirelLongHistory() override;

    static bool isLongWindow(int minutes);

    bool enabled() const { return settings_.enabled; }
    TirelRecorderSettings settings() const { return settings_; }
    TirelRecorderState state() const { return state_; }
    QString path() const { return QString::fromStdString(path_); }
    std::uint64_t fileSize() const;

    void record(const TirelSnapshot& snapshot);

    // The samples last loaded for a window of `minutes`, oldest first (null before the
    // first load); `loaded` tells when a newer set arrives.
    std::shared_ptr<const std::vector<TirelSnapshot>> samples(int minutes) const;
    // Loads the window of `minutes` that ends at `end`, unless that load is already under way.
    void load(int minutes, const QDateTime& end);
    // The stored row that covers `at`, with its top processes; `done` runs on the main thread.
    void row(const QDateTime& at, std::function<void(std::optional<TirelHistoryRow>)> done);
    void clear(std::function<void(bool)> done);
    // Writes the rows of [from, to) as CSV to `file`, off the main thread; `done` gets
    // whether the file was written.
    void exportCSV(const QString& file, const QDateTime& from, const QDateTime& to, std::function<void(bool)> done);

signals:
    void stateChanged();
    void settingsChanged();
    // A minute reached the file: long windows are worth loading again.
    void rowWritten();
    void loaded(int minutes);

private:
    void readSettings();

    std::string path_;
    SettingsStore& store_;
    TirelRecorderSettings settings_;
    TirelRecorderState state_ = TirelRecorderState::off;
    std::map<int, std::shared_ptr<const std::vector<TirelSnapshot>>> samples_;
    std::map<int, bool> loading_;
    std::unique_ptr<TirelHistoryReader> reader_;
    std::unique_ptr<TirelHistoryRecorder> recorder_;
};

} // namespace quarno
