// quarno-screenshots [--list] [--out DIR] [--appearance light|dark|both] [--real] [--unbracketed] [name-filter...]
//
// Renders each registered view (or those whose name contains a filter) to DIR/<name>-<light|dark>.png.
// By default it draws offscreen; with --real the views are shown as real windows on the current
// display (e.g. inside scripts/gui-session) and grabbed from the screen with their frame.
// LANGUAGE=de draws them in German; QUARNO_TRANSLATION_FILE=pseudo.qm in the pseudo-translation
// (scripts/translations --pseudo pseudo.qm). --unbracketed then also prints each shown text (labels,
// buttons, group and tab titles, a combo box's choice, tooltips, accessible names) that has words
// but no pseudo bracket: a text that skipped the catalogue, or data such as a name or a path.

#include "ScreenshotRegistry.h"

#include "QuarnoPlatform/AppTranslations.h"
#include "QuarnoPlatform/Appearance.h"
#include "QuarnoUI/AppTheme.h"
#include "QuarnoUI/WindowCanvas.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QPixmap>
#include <QRegularExpression>
#include <QScreen>
#include <QTabBar>
#include <QTest>
#include <QVBoxLayout>

#include <cstdio>
#include <memory>

using namespace quarno;

namespace {

struct Options {
    bool list = false;
    bool real = false;
    bool unbracketed = false;
    QString out = QStringLiteral("screenshots");
    std::vector<ColorScheme> schemes{ColorScheme::light, ColorScheme::dark};
    QStringList filters;
};

bool parse(const QStringList& arguments, Options& options) {
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (a == u"--list") {
            options.list = true;
        } else if (a == u"--real") {
            options.real = true;
        } else if (a == u"--unbracketed") {
            options.unbracketed = true;
        } else if (a == u"--out" && i + 1 < arguments.size()) {
            options.out = arguments[++i];
        } else if (a == u"--appearance" && i + 1 < arguments.size()) {
            const QString value = arguments[++i];
            if (value == u"both") continue;
            const std::optional<ColorScheme> scheme = AppTheme::scheme(value);
            if (!scheme) return false;
            options.schemes = {*scheme};
        } else if (a.startsWith(u"--")) {
            return false;
        } else {
            options.filters << a;
        }
    }
    return true;
}

bool wanted(const ScreenshotView& view, const QStringList& filters) {
    if (filters.isEmpty()) return true;
    return std::any_of(filters.begin(), filters.end(), [&](const QString& f) { return view.name.contains(f); });
}

void settle() {
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

std::unique_ptr<QWidget> frame(const ScreenshotView& view) {
    QWidget* content = view.make();
    if (view.kind == ScreenshotView::Kind::window) return std::unique_ptr<QWidget>(content);
    auto* padded = new QWidget;
    auto* layout = new QVBoxLayout(padded);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->addWidget(content);
    layout->addStretch(1);
    std::unique_ptr<QWidget> window(quarnoWindowCanvas(padded, AppTheme::canvas()));
    window->setWindowTitle(view.name);
    return window;
}

QPixmap render(QWidget& window, bool real) {
    window.show();
    if (real) {
        if (!QTest::qWaitForWindowExposed(&window)) return {};
        QTest::qWait(300); // the window manager decorates and places the window
        settle();
        const QRect frame = window.frameGeometry();
        return window.screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
    }
    settle();
    return window.grab();
}

void printUnbracketed(const QString& view, const QWidget& window) {
    static const QRegularExpression words(QStringLiteral("[A-Za-z]{2}"));
    const auto print = [&](const QWidget* widget, const QString& text) {
        if (!widget->isVisibleTo(&window) || text.contains(u'[') || !text.contains(words)) return;
        std::printf("%s\t%s\t%s\n", qPrintable(view), widget->metaObject()->className(), qPrintable(text));
    };
    for (const auto* label : window.findChildren<QLabel*>()) print(label, label->text());
    for (const auto* button : window.findChildren<QAbstractButton*>()) print(button, button->text());
    for (const auto* group : window.findChildren<QGroupBox*>()) print(group, group->title());
    for (const auto* combo : window.findChildren<QComboBox*>()) print(combo, combo->currentText());
    for (const auto* tabs : window.findChildren<QTabBar*>())
        for (int i = 0; i < tabs->count(); ++i) print(tabs, tabs->tabText(i));
    for (const auto* widget : window.findChildren<QWidget*>()) {
        print(widget, widget->toolTip());
        print(widget, widget->accessibleName());
    }
}

} // namespace

int main(int argc, char** argv) {
    const bool real = [&] {
        for (int i = 1; i < argc; ++i)
            if (QByteArray(argv[i]) == "--real") return true;
        return false;
    }();
    if (!real && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The views speak the language LANGUAGE or LANG asks for (LANGUAGE=de), or the catalogue
    // QUARNO_TRANSLATION_FILE names (the pseudo-translation); without any of them, English.
    std::unique_ptr<AppTranslations> translations;
    const QString catalogue = AppTranslations::developerCatalogue();
    if (!catalogue.isEmpty() || !qEnvironmentVariableIsEmpty("LANGUAGE") || !qEnvironmentVariableIsEmpty("LANG"))
        translations = std::make_unique<AppTranslations>(QLocale().uiLanguages(), catalogue);

    Options options;
    if (!parse(app.arguments(), options)) {
        std::fprintf(
            stderr,
            "usage: quarno-screenshots [--list] [--out DIR] [--appearance light|dark|both] [--real] [--unbracketed] "
            "[filter...]\n");
        return 2;
    }
    if (options.list) {
        for (const ScreenshotView& view : ScreenshotRegistry::all()) std::printf("%s\n", qPrintable(view.name));
        return 0;
    }
    if (!QDir().mkpath(options.out)) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(options.out));
        return 1;
    }

    int failures = 0, written = 0;
    for (const ColorScheme scheme : options.schemes) {
        Appearance::shared().setForcedScheme(scheme);
        settle();
        const QString suffix = scheme == ColorScheme::dark ? QStringLiteral("dark") : QStringLiteral("light");
        for (const ScreenshotView& view : ScreenshotRegistry::all()) {
            if (!wanted(view, options.filters)) continue;
            std::unique_ptr<QWidget> window = frame(view);
            window->resize(view.size.isValid() ? view.size : window->sizeHint());
            if (view.kind == ScreenshotView::Kind::section) {
                // A section grows to the height its texts need at the view's width: a longer
                // language must show what it cuts, not lose it below the picture's edge.
                const int needed =
                    window->hasHeightForWidth() ? window->heightForWidth(window->width()) : window->sizeHint().height();
                if (needed > window->height()) window->resize(window->width(), needed);
            }
            const QPixmap pixmap = render(*window, options.real);
            if (options.unbracketed) printUnbracketed(view.name, *window);
            const QString path = QDir(options.out).filePath(view.name + u'-' + suffix + QStringLiteral(".png"));
            if (pixmap.isNull() || !pixmap.save(path)) {
                std::fprintf(stderr, "failed: %s\n", qPrintable(path));
                ++failures;
                continue;
            }
            std::printf("%s\n", qPrintable(path));
            ++written;
        }
    }
    if (written == 0 && failures == 0) {
        std::fprintf(stderr, "no view matches\n");
        return 1;
    }
    return failures == 0 ? 0 : 1;
}
