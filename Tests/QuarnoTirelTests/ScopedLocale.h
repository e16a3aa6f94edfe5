#pragma once

#include <QLocale>

#include <clocale>
#include <string>

namespace quarno::test {

// Runs a block under another process locale and Qt default locale, and restores both.
// `installed()` is false when the system lacks the locale (scripts/deps generates the
// ones the tests use).
class ScopedLocale {
public:
    explicit ScopedLocale(const char* name) : oldC_(std::setlocale(LC_ALL, nullptr)), oldQt_(QLocale()) {
        installed_ = std::setlocale(LC_ALL, name) != nullptr;
        QLocale::setDefault(QLocale(QString::fromLatin1(name).section(QLatin1Char('.'), 0, 0)));
    }
    ~ScopedLocale() {
        std::setlocale(LC_ALL, oldC_.c_str());
        QLocale::setDefault(oldQt_);
    }
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;

    bool installed() const { return installed_; }

private:
    std::string oldC_;
    QLocale oldQt_;
    bool installed_ = false;
};

} // namespace quarno::test
