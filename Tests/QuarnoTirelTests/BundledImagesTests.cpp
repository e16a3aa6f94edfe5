/*
 * Checks that the images listed in the .qrc files under Sources can be loaded and show something.
 * The file list is read from the source tree, while the images are loaded from the resources
 * linked into the test program. Registration therefore has to come first, and the set of
 * registered names is compared with the .qrc files found, so that a new resource file cannot be
 * forgotten here.
 */
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>
#include <QSvgRenderer>

#include <gtest/gtest.h>

// Each module's resources live in a static library and are registered by name.
static QSet<QString> registerEveryModulesResources() {
    // Q_INIT_RESOURCE declares an external function and does not work inside a namespace, which is
    // why this function stands outside quarno.
    Q_INIT_RESOURCE(KitSymbols);
    Q_INIT_RESOURCE(StorageSymbols);
    Q_INIT_RESOURCE(TirelSymbols);
    Q_INIT_RESOURCE(TirelAppIcon);
    return {QStringLiteral("KitSymbols"), QStringLiteral("StorageSymbols"), QStringLiteral("TirelSymbols"),
            QStringLiteral("TirelAppIcon")};
}

namespace quarno {
namespace {

struct BundledFile {
    QString resourcePath;
    QString qrcFile;
};

std::vector<BundledFile> bundledFiles(QSet<QString>& qrcNames) {
    std::vector<BundledFile> files;
    // One prefix is read for each .qrc file, the first, and is used for all of its entries.
    const QRegularExpression prefixPattern(QStringLiteral(R"re(<qresource prefix="([^"]+)")re"));
    const QRegularExpression filePattern(QStringLiteral(R"re(<file(?: alias="([^"]+)")?>([^<]+)</file>)re"));
    QDirIterator qrcs(QStringLiteral(QUARNO_SOURCE_DIR "/Sources"), {QStringLiteral("*.qrc")}, QDir::Files,
                      QDirIterator::Subdirectories);
    while (qrcs.hasNext()) {
        const QString qrcPath = qrcs.next();
        // The name is recorded before the file is opened, so an unreadable file gives its own
        // failure and does not also upset the comparison of names.
        qrcNames.insert(QFileInfo(qrcPath).completeBaseName());
        QFile qrc(qrcPath);
        if (!qrc.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << qrcPath.toStdString() << " cannot be read";
            continue;
        }
        const QString text = QString::fromUtf8(qrc.readAll());
        const QString prefix = prefixPattern.match(text).captured(1);
        for (auto entries = filePattern.globalMatch(text); entries.hasNext();) {
            const auto entry = entries.next();
            // An alias replaces the path in the resource name: prefix "/p" with alias "a.svg" for
            // "x/b.svg" gives ":/p/a.svg".
            const QString name = entry.captured(1).isEmpty() ? entry.captured(2) : entry.captured(1);
            files.push_back({QStringLiteral(":") + prefix + QStringLiteral("/") + name, qrcPath});
        }
    }
    return files;
}

QImage rendered(const QString& resourcePath) {
    if (resourcePath.endsWith(QLatin1String(".svg"))) {
        QSvgRenderer renderer(resourcePath);
        if (!renderer.isValid()) return {};
        QImage image(48, 48, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds uninitialised memory, so without the fill leftover values could count
        // as visible pixels.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer.render(&painter);
        return image;
    }
    return QImage(resourcePath);
}

bool hasVisiblePixel(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0) return true;
    return false;
}

TEST(BundledImagesTests, EveryModulesSymbolsAndImagesRenderSomething) {
    const QSet<QString> registered = registerEveryModulesResources();
    QSet<QString> qrcNames;
    const auto files = bundledFiles(qrcNames);
    EXPECT_EQ(qrcNames, registered) << "a resource file of a module is not registered here";
    // The lower bound keeps the loop below from passing because the patterns matched little or
    // nothing.
    EXPECT_GT(files.size(), 40u);
    for (const auto& file : files) {
        SCOPED_TRACE(file.qrcFile.toStdString() + ": " + file.resourcePath.toStdString());
        ASSERT_TRUE(QFile::exists(file.resourcePath));
        const QImage image = rendered(file.resourcePath);
        EXPECT_FALSE(image.isNull()) << "does not load";
        EXPECT_TRUE(hasVisiblePixel(image)) << "renders fully transparent";
    }
}

} // namespace
} // namespace quarno
