// Runs GoogleTest inside a QApplication, so tests can use widgets, timers and an event loop.

#include "QuarnoPlatform/AppTranslations.h"

#include <QApplication>
#include <QLocale>
#include <QStandardPaths>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Keep tests away from the user's real settings and caches.
    QStandardPaths::setTestModeEnabled(true);
    QLocale::setDefault(QLocale::c());
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    // English as the app speaks it: the catalogue of its plural forms.
    const quarno::AppTranslations english({QStringLiteral("en")});
    return RUN_ALL_TESTS();
}
