#pragma once

#include <QCoreApplication>
#include <QLocale>
#include <QString>

namespace quarno::test {

// The application's name and version for one test (they make the requests' User-Agent).
class ApplicationIdentity {
public:
    ApplicationIdentity(const QString& name, const QString& version)
        : name_(QCoreApplication::applicationName()), version_(QCoreApplication::applicationVersion()) {
        QCoreApplication::setApplicationName(name);
        QCoreApplication::setApplicationVersion(version);
    }
    ~ApplicationIdentity() {
        QCoreApplication::setApplicationName(name_);
        QCoreApplication::setApplicationVersion(version_);
    }
    ApplicationIdentity(const ApplicationIdentity&) = delete;
    ApplicationIdentity& operator=(const ApplicationIdentity&) = delete;

private:
    QString name_;
    QString version_;
};

// The system locale Qt derived from LANG, LC_ALL and friends ("de_DE" under a German
// desktop): header tests run once as they are and once under a German environment.
inline QString systemLocaleName() { return QLocale::system().name(); }

} // namespace quarno::test
