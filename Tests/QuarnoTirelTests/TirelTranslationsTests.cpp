/*
 * Checks how a language is picked from the user's ordered list, and that a TirelTranslations
 * object changes the program's texts for as long as it exists. An empty language stands for the
 * untranslated English texts.
 */
#include "QuarnoTirel/Shell/TirelCommandLine.h"
#include "QuarnoTirel/Shell/TirelTranslations.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace quarno {
namespace {

TEST(TirelTranslations, TheFirstLanguageThatIsEnglishOrTranslatedWins) {
    const QStringList available{"de", "pt_BR"};
    const struct {
        QStringList uiLanguages;
        QString expected;
    } cases[] = {
        {{"de-DE", "de"}, "de"}, {{"de-AT"}, "de"}, {{"fr-FR", "de-DE"}, "de"}, {{"en-US", "de-DE"}, ""},
        {{"en-GB"}, ""},         {{"C"}, ""},       {{"pt-BR"}, "pt_BR"},       {{"pt-PT"}, ""},
        {{"fr-FR"}, ""},         {{}, ""},
    };
    // The list is walked in order and English ends the search: {"fr-FR", "de-DE"} skips French and
    // gives "de", while {"en-US", "de-DE"} gives "". A region must not be swapped for another, so
    // "pt-PT" does not take "pt_BR".
    for (const auto& c : cases) {
        EXPECT_EQ(TirelTranslations::chooseLanguage(c.uiLanguages, available), c.expected)
            << c.uiLanguages.join(',').toStdString();
    }
}

TEST(TirelTranslations, GermanTurnsTheAppsTextsAndQtsOwnGermanWhileItLives) {
    ASSERT_TRUE(TirelTranslations::availableLanguages().contains("de"));
    {
        const TirelTranslations german({"de-DE"});
        EXPECT_EQ(german.language(), "de");
        EXPECT_EQ(TirelCommandLine::versionText("0.1.0", "7"), "quarno Tirel 0.1.0 (Build 7)\n");
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Abbrechen")
            << "Qt's own translation (qt6-translations-l10n) is loaded with the app's";
    }
    // The object died with the block above, so the English text must be back.
    EXPECT_EQ(TirelCommandLine::versionText("0.1.0", "7"), "quarno Tirel 0.1.0 (build 7)\n");
    const TirelTranslations english({"en-US", "de-DE"});
    EXPECT_EQ(english.language(), "");
    EXPECT_EQ(TirelCommandLine::versionText("0.1.0", "7"), "quarno Tirel 0.1.0 (build 7)\n");
}

} // namespace
} // namespace quarno
