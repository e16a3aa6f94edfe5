/*
 * Chooses a translation catalogue and installs it for the application: a given catalogue file
 * first, and if that is absent or fails to load, the best match among the built-in resources. When
 * nothing fits, language_ stays empty and the source texts are shown. The object owns its
 * translators, so the translation lasts only as long as the object does.
 */
#include "QuarnoPlatform/AppTranslations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

// Resources of a static library must be registered by name, outside any namespace.
static void registerAppTranslations() {
    // The static initialiser makes repeated calls register the resources just once.
    static const bool registered = [] {
        Q_INIT_RESOURCE(AppTranslations);
        return true;
    }();
    (void)registered;
}

namespace quarno {

namespace {

const QString translationFolder = QStringLiteral(":/i18n");
const QString translationPrefix = QStringLiteral("quarno-tirel_");

std::unique_ptr<QTranslator> installed(const QString& file, const QString& folder) {
    auto translator = std::make_unique<QTranslator>();
    // installTranslator takes no ownership, so the caller must keep the returned pointer for as
    // long as the translation is wanted.
    if (!translator->load(file, folder) || !QCoreApplication::installTranslator(translator.get())) return nullptr;
    return translator;
}

} // namespace

QString AppTranslations::chooseLanguage(const QStringList& uiLanguages, const QStringList& available) {
    for (QString wanted : uiLanguages) {
        // System names use a dash, catalogue names an underscore. With pt-BR wanted and only pt
        // and de available, pt_BR fails and pt is chosen.
        wanted.replace(u'-', u'_');
        QString language = wanted.section(u'_', 0, 0).toLower();
        // English ends the search even without a catalogue, since the source texts are English:
        // en-US before de gives an empty result, not de.
        if (language == QLatin1String("en") || language == QLatin1String("c"))
            return available.contains(QLatin1String("en")) ? QStringLiteral("en") : QString();
        if (available.contains(wanted)) return wanted;
        if (available.contains(language)) return language;
    }
    return {};
}

QStringList AppTranslations::availableLanguages() {
    registerAppTranslations();
    QStringList languages;
    const QStringList files =
        QDir(translationFolder).entryList({translationPrefix + QStringLiteral("*.qm")}, QDir::Files);
    // Removes the prefix and the three characters of ".qm", leaving for example pt_BR.
    for (const QString& file : files) languages.append(file.mid(translationPrefix.size()).chopped(3));
    return languages;
}

QString AppTranslations::developerCatalogue() { return qEnvironmentVariable("QUARNO_TRANSLATION_FILE"); }

AppTranslations::AppTranslations(const QStringList& uiLanguages, const QString& catalogueFile) {
    if (!catalogueFile.isEmpty()) {
        own_ = installed(catalogueFile, {});
        if (own_) {
            // In this case the field holds the file's path, not a language code.
            language_ = catalogueFile;
            return;
        }
        qWarning("AppTranslations: cannot load %s", qUtf8Printable(catalogueFile));
    }
    language_ = chooseLanguage(uiLanguages, availableLanguages());
    if (language_.isEmpty()) return;
    own_ = installed(translationPrefix + language_, translationFolder);
    if (!own_) {
        // Cleared so that it never names a language whose catalogue is not installed.
        language_.clear();
        return;
    }
    // Qt's own texts follow the app's language, so one dialog never mixes two.
    if (language_ != QLatin1String("en"))
        qt_ = installed(QStringLiteral("qtbase_") + language_, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

AppTranslations::~AppTranslations() {
    if (qt_) QCoreApplication::removeTranslator(qt_.get());
    if (own_) QCoreApplication::removeTranslator(own_.get());
}

} // namespace quarno
