#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class QTranslator;

namespace quarno {

// The app's own translation and Qt's (standard buttons and dialogs) for the desktop's UI
// language, installed for as long as this object lives. English is the source language: its
// catalogue holds only the plural forms of counted texts ("1 item", "2 items"), and a user who puts
// English before another language gets English.
class AppTranslations {
public:
    // A catalogue file, when given and loadable, is used instead of the language's (and Qt's own
    // stays English): the developers' pseudo-translation, see developerCatalogue().
    explicit AppTranslations(const QStringList& uiLanguages, const QString& catalogueFile = {});
    ~AppTranslations();
    AppTranslations(const AppTranslations&) = delete;
    AppTranslations& operator=(const AppTranslations&) = delete;

    // The catalogue loaded ("de", "en", or the path of the file given), or empty when there is none.
    QString language() const { return language_; }

    // The first of the user's languages that is English or has a catalogue; empty when that is
    // English without one, or when none has.
    // uiLanguages as QLocale gives them ("de-DE", "de"), available as the files name them ("de", "pt_BR").
    static QString chooseLanguage(const QStringList& uiLanguages, const QStringList& available);
    // The languages the program carries a translation for.
    static QStringList availableLanguages();
    // A developer aid: the .qm file QUARNO_TRANSLATION_FILE names in the environment of the user
    // who runs the program (scripts/translations --pseudo makes one); empty when unset.
    static QString developerCatalogue();

private:
    QString language_;
    std::unique_ptr<QTranslator> own_;
    std::unique_ptr<QTranslator> qt_;
};

} // namespace quarno
