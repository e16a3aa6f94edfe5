#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QLocalServer;

namespace quarno {

// One running copy per user session: the first takes a lock in the runtime folder and
// listens; a later start asks it to show its dashboard and then exits.
class TirelSingleInstance : public QObject {
    Q_OBJECT
public:
    // `folder` holds the lock and the socket; `name` names both.
    TirelSingleInstance(const QString& folder, const QString& name, QObject* parent = nullptr);
    ~TirelSingleInstance() override;

    // True when this process is the running copy. Otherwise the running copy has been
    // asked to show itself.
    bool claim();
    // Runs in the running copy whenever a later start asked.
    void onRequest(std::function<void()> show) { show_ = std::move(show); }

    static QString runtimeFolder();

private:
    QString lockPath_;
    QString socketPath_;
    int lock_ = -1;
    QLocalServer* server_ = nullptr;
    std::function<void()> show_;
};

} // namespace quarno
