/*
 * Checks how a language is picked from the desktop's list and what a living AppTranslations does
 * to the texts. The choice is tested as a plain function over two lists. The other tests build an
 * object inside a block, read texts of the app and of Qt, then read the app's again after the
 * block, because the catalogues are installed for the object's lifetime.
 */
#include "QuarnoPlatform/AppTranslations.h"
#include "QuarnoTirel/Shell/TirelCommandLine.h"
#include "QuarnoUI/ByteCountFormatter.h"

#include <QCoreApplication>
#include <QLocale>

#include <gtest/gtest.h>

namespace quarno {
namespace {

TEST(AppTranslations, TheFirstLanguageThatIsEnglishOrTranslatedWins) {
    const QStringList available{"de", "en", "pt_BR"};
    const struct {
        QStringList uiLanguages;
        QString expected;
    } cases[] = {
        {{"de-DE", "de"}, "de"}, {{"de-AT"}, "de"}, {{"fr-FR", "de-DE"}, "de"}, {{"en-US", "de-DE"}, "en"},
        {{"en-GB"}, "en"},       {{"C"}, "en"},     {{"pt-BR"}, "pt_BR"},       {{"pt-PT"}, ""},
        {{"fr-FR"}, ""},         {{}, ""},
    };
    // The list is walked in order of preference: "fr-FR", "de-DE" gives "de" because French is not
    // available. A region falls back to its language, so "de-AT" finds "de", but "pt-PT" does not
    // accept "pt_BR".
    for (const auto& c : cases) {
        EXPECT_EQ(AppTranslations::chooseLanguage(c.uiLanguages, available), c.expected)
            << c.uiLanguages.join(',').toStdString();
    }
    // English ends the search even where it is not in the available list, so German, the second
    // wish, is not taken.
    EXPECT_EQ(AppTranslations::chooseLanguage({"en-US", "de-DE"}, {"de"}), "") << "English needs no catalogue";
}

// The test program runs with the English catalogue, as the app does for an English desktop.
TEST(AppTranslations, GermanTurnsTheAppsTextsAndQtsOwnGermanWhileItLives) {
    ASSERT_TRUE(AppTranslations::availableLanguages().contains("de"));
    // The formatter gets the C locale explicitly, so the change from "byte" to "Byte" can come
    // only from the catalogue.
    const QLocale c = QLocale::c();
    {
        const AppTranslations german({"de-DE"});
        EXPECT_EQ(german.language(), "de");
        EXPECT_EQ(TirelCommandLine::versionText("0.1.0", "7"), "quarno Tirel 0.1.0 (Build 7)\n");
        EXPECT_EQ(ByteCountFormatter::string(1, ByteCountFormatter::Style::decimal, c), "1 Byte");
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Abbrechen")
            << "Qt's own translation (qt6-translations-l10n) is loaded with the app's";
    }
    EXPECT_EQ(TirelCommandLine::versionText("0.1.0", "7"), "quarno Tirel 0.1.0 (build 7)\n");
    for (const auto& [bytes, text] : {std::pair{0u, "0 bytes"}, {1u, "1 byte"}, {2u, "2 bytes"}, {999u, "999 bytes"}})
        EXPECT_EQ(ByteCountFormatter::string(bytes, ByteCountFormatter::Style::decimal, c), text);
}

// The pseudo-translation is loaded this way; a file that cannot be read leaves the language's catalogue.
TEST(AppTranslations, ACatalogueFileGivenReplacesTheLanguagesAndQtsOwnStaysEnglish) {
    ASSERT_TRUE(AppTranslations::availableLanguages().contains("de"));
    {
        // The language asked for is English, so the German text below proves that the file was
        // used, and language() reports its path.
        const AppTranslations file({"en-US"}, ":/i18n/quarno-tirel_de.qm");
        EXPECT_EQ(file.language(), ":/i18n/quarno-tirel_de.qm");
        EXPECT_EQ(TirelCommandLine::versionText("0.1.0", "7"), "quarno Tirel 0.1.0 (Build 7)\n");
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancel");
    }
    {
        const AppTranslations missing({"de-DE"}, "/nonexistent/pseudo.qm");
        EXPECT_EQ(missing.language(), "de");
        EXPECT_EQ(TirelCommandLine::versionText("0.1.0", "7"), "quarno Tirel 0.1.0 (Build 7)\n");
    }
    EXPECT_EQ(TirelCommandLine::versionText("0.1.0", "7"), "quarno Tirel 0.1.0 (build 7)\n");
}

} // namespace
} // namespace quarno
