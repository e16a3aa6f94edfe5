#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class QTranslator;

namespace quarno {

// The app's own translation and Qt's (standard buttons and dialogs) for the desktop's UI
// language, installed for as long as this object lives. English is the source language: it needs
// no translation, and a user who puts English before another language gets English.
class TirelTranslations {
public:
    explicit TirelTranslations(const QStringList& uiLanguages);
    ~TirelTranslations();
    TirelTranslations(const TirelTranslations&) = delete;
    TirelTranslations& operator=(const TirelTranslations&) = delete;

    // The language loaded ("de"), or empty for English.
    QString language() const { return language_; }

    // The first of the user's languages that is English or has a translation; empty for English.
    // uiLanguages as QLocale gives them ("de-DE", "de"), available as the files name them ("de", "pt_BR").
    static QString chooseLanguage(const QStringList& uiLanguages, const QStringList& available);
    // The languages the program carries a translation for.
    static QStringList availableLanguages();

private:
    QString language_;
    std::unique_ptr<QTranslator> own_;
    std::unique_ptr<QTranslator> qt_;
};

} // namespace quarno
