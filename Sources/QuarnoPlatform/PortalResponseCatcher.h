#pragma once

#include <QEventLoop>
#include <QObject>
#include <QVariantMap>

namespace quarno {

// Waits for the one Response signal of a desktop-portal request (bus signals need a slot).
class PortalResponseCatcher : public QObject {
    Q_OBJECT
public:
    bool answered = false;
    uint code = 2;
    QVariantMap results;
    QEventLoop loop;

public slots:
    void response(uint answer, const QVariantMap& values) {
        answered = true;
        code = answer;
        results = values;
        loop.quit();
    }
};

} // namespace quarno
