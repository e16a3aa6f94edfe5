// Build step: draws the app's scalable icon into square PNGs of the theme's fixed sizes.
//
//   quarno-icon-render <icon.svg> <size> <out.png>

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // The program's own name counts as the first argument, so three given ones make four.
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 4) {
        std::fputs("usage: quarno-icon-render <icon.svg> <size> <out.png>\n", stderr);
        // Wrong usage exits with 2, a file that cannot be read or written with 1.
        return 2;
    }
    bool sizeOk = false;
    const int size = arguments[2].toInt(&sizeOk);
    // toInt refuses trailing text such as "64px". At the upper limit the image takes 4096 × 4096 ×
    // 4 bytes, which is 64 MiB.
    if (!sizeOk || size < 1 || size > 4096) {
        std::fputs("quarno-icon-render: the size must be a number from 1 to 4096\n", stderr);
        return 2;
    }
    QSvgRenderer renderer(arguments[1]);
    if (!renderer.isValid()) {
        std::fprintf(stderr, "quarno-icon-render: %s is not a readable SVG file\n", qPrintable(arguments[1]));
        return 1;
    }
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, which would show wherever the drawing leaves gaps.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    renderer.render(&painter, QRectF(0, 0, size, size));
    // Painting has to end before the image is saved.
    painter.end();
    if (!image.save(arguments[3], "PNG")) {
        std::fprintf(stderr, "quarno-icon-render: %s could not be written\n", qPrintable(arguments[3]));
        return 1;
    }
    return 0;
}
