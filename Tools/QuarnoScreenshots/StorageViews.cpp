// Views of the disk map, over a small folder tree made and scanned for real.

#include "ScreenshotRegistry.h"

#include "QuarnoPlatform/FolderChooser.h"
#include "QuarnoStorageCore/StorageExportWriter.h"
#include "QuarnoStorageCore/StorageScanHistory.h"
#include "QuarnoStorageCore/StorageScanOptions.h"
#include "QuarnoStorageCore/StorageScanner.h"
#include "QuarnoStorageUI/StorageExplorer.h"
#include "QuarnoStorageUI/StorageIssuesPanel.h"
#include "QuarnoStorageUI/StorageMapModel.h"

#include "QuarnoUI/AppTheme.h"
#include "QuarnoUI/WindowCanvas.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFrame>
#include <QTemporaryDir>
#include <QVBoxLayout>

namespace quarno {

namespace {

using Kind = ScreenshotView::Kind;

// The literals carry no alpha byte; QColor::fromRgb ignores alpha and yields an opaque colour, so
// 0x22633C is enough. The light value comes first, the dark one second.
DynamicColor rgb(QRgb light, QRgb dark) { return DynamicColor(QColor::fromRgb(light), QColor::fromRgb(dark)); }

// The app's six chart colours: CPU, network, disk, rose, memory, teal.
std::vector<DynamicColor> chartColors() {
    // StorageExplorer receives the list as a whole, so the position of a colour is what identifies
    // it. Keep the order when a value changes.
    return {rgb(0x22633C, 0x66E2A0), rgb(0x6940A5, 0xB4A0FF), rgb(0x995006, 0xFFC470),
            rgb(0xA0405C, 0xEE8EBC), rgb(0x275DA8, 0x79B8FF), rgb(0x00767D, 0x50D7D2)};
}

const DynamicColor surface = rgb(0xFFFFFF, 0x121E19);
const DynamicColor raised = rgb(0xE4EEE7, 0x20332A);

// Stand-ins for the app's tool-button style and card surface.
void toolStyle(QAbstractButton* button) {
    // The minimum size applies to whatever button is passed, but the style sheet below matches
    // QToolButton only. Another kind of button would get the 32-pixel floor and keep its usual
    // look.
    button->setMinimumSize(32, 32);
    button->setStyleSheet(QStringLiteral("QToolButton { border: none; border-radius: 10px; padding: 4px 8px; }"));
}

// Wraps the content in a rounded frame and returns the frame. Adding the content to the layout
// reparents it, so whoever owns the frame owns the content too.
QWidget* card(QWidget* content) {
    auto* frame = new QFrame;
    // The style sheet below selects by this name. Without it the rule would have to match QFrame
    // in general, and frames inside the content would get the fill and the round corners as well.
    frame->setObjectName(QStringLiteral("card"));
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
    // Resolves the fill for this frame and writes it into the style sheet as plain #rrggbb text.
    // It runs once, while the card is built, so the colour is the one that holds at that moment.
    auto apply = [frame] {
        const QColor fill = surface.resolved(*frame);
        frame->setStyleSheet(QStringLiteral("QFrame#card { background: %1; border-radius: 18px; }").arg(fill.name()));
    };
    apply();
    return frame;
}

// Files up to 8 MB hold real bytes; larger ones are sparse, so "On disk" differs from "Size".
void writeFile(const QString& path, qint64 bytes) {
    // WriteOnly truncates, so writing to an existing path replaces the file: the compare view
    // shrinks quarry.o from 18 MB to 9 MB this way. The parent folder must exist, because open
    // creates files but no folders. The destructor flushes and closes.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return;
    // The limit itself counts as small: 8'000'000 bytes are written out, 8'000'001 would only set
    // the length. That keeps a 140 MB or 1 GB fixture quick to make and nearly free of disk use
    // where the file system supports sparse files.
    if (bytes <= 8'000'000) file.write(QByteArray(bytes, 'q'));
    else file.resize(bytes);
}

// Fills an existing root with fixed names and sizes, so each view starts from the same tree.
// Folders come first, since writeFile relies on them; mkpath also makes the levels between, such
// as Music and Music/Albums.
void makeTree(const QString& root) {
    QDir dir(root);
    for (const char* folder :
         {"Music/Albums/Night Drive", "Music/Albums/Harbour", "Music/Podcasts", "Photos/2025", "Photos/2026",
          "Projects/quarry/src", "Projects/quarry/build", "Projects/notes", "Downloads"})
        dir.mkpath(QString::fromUtf8(folder));
    writeFile(root + "/Music/Albums/Night Drive/01 Lights.flac", 4'800'000);
    writeFile(root + "/Music/Albums/Night Drive/02 Tunnel.flac", 4'100'000);
    writeFile(root + "/Music/Albums/Harbour/01 Tide.flac", 3'600'000);
    // At 62 MB this is above the limit in writeFile and therefore sparse, unlike the three albums'
    // tracks, which hold 12.5 MB of real bytes between them.
    writeFile(root + "/Music/Podcasts/episode-112.mp3", 62'000'000);
    // IMG_4100 to IMG_4113, from 2.4 MB up to 2'400'000 + 13 × 90'000 = 3.57 MB, 41.79 MB in
    // total. Each has its own size, so an order by size has no ties here.
    for (int index = 0; index < 14; ++index)
        writeFile(root + QStringLiteral("/Photos/2025/IMG_%1.heic").arg(4100 + index), 2'400'000 + index * 90'000);
    // IMG_5200 to IMG_5208, from 3.1 MB to 3.66 MB, 30.42 MB in total and all below the sparse
    // limit.
    for (int index = 0; index < 9; ++index)
        writeFile(root + QStringLiteral("/Photos/2026/IMG_%1.jpg").arg(5200 + index), 3'100'000 + index * 70'000);
    writeFile(root + "/Projects/quarry/build/quarry.o", 18'000'000);
    writeFile(root + "/Projects/quarry/src/main.cpp", 24'000);
    writeFile(root + "/Projects/notes/ideas.md", 3'000);
    writeFile(root + "/Downloads/installer.iso", 140'000'000);
    writeFile(root + "/Downloads/<b>report</b>.pdf", 1'200'000);
    writeFile(root + "/todo.txt", 400);
    QFile::link(root + "/todo.txt", root + "/todo-link");
}

// Scans on the calling thread and projects inline, so the view is complete when made.
StorageMapModel* scannedModel(QObject* owner, const QString& root, std::int64_t maxEntries) {
    // The owner becomes the model's parent and decides how long it lives. The scan function is
    // handed in, so the entry limit is captured here rather than set on the model.
    auto* model = new StorageMapModel(
        [maxEntries](const std::string& path, std::shared_ptr<StorageCancellation> cancellation,
                     StorageMapModel::Progress, StorageMapModel::Completion done) {
            // A standard exception becomes a completion with a null result and a text, so the
            // model hears of success and failure through the same callback. Without the catch it
            // would pass out through the inline executor into the caller of scan.
            try {
                done(StorageScanner().scanHere(path, std::nullopt, StorageScanOptions(maxEntries, 128, 180.0),
                                               std::move(cancellation)),
                     {});
            } catch (const std::exception& failure) {
                done(nullptr, StorageMapModel::failureText(failure));
            }
        },
        owner);
    // Runs each piece of work at once, on the thread that hands it over. It must be set before
    // scan below; callers read the projection and the inventory straight afterwards and would
    // otherwise race with the work.
    model->setExecutor([](std::function<void()> work) { work(); });
    // Reports success without doing anything, so a view that calls reveal opens no file manager on
    // the machine that renders it.
    model->setRevealer([](const std::string&, std::function<void(bool)> done) { done(true); });
    // The history goes next to the scanned root, in Home-scans for a root named Home. Inside the
    // root it would turn up in later scans; here it still lies in the temporary folder and is
    // deleted with it.
    model->setHistory(std::make_shared<const StorageScanHistory>(QFile::encodeName(root).toStdString() + "-scans"));
    model->scan(QFile::encodeName(root).toStdString());
    // Handling one event can post another, so a single pass may leave work behind. The number of
    // rounds is fixed: nothing waits on a thread here, and processEvents returns when nothing is
    // pending.
    for (int round = 0; round < 4; ++round) QCoreApplication::processEvents();
    return model;
}

// Builds a disk-map window in a fixed order: folder, tree, completed scan, the view's own changes
// through prepare, then the widget. The default of 250'000 entries is far above what the tree
// holds, so only a caller that passes a small number meets the limit.
QWidget* explorer(const std::function<void(StorageMapModel&, const QString& root)>& prepare,
                  std::int64_t maxEntries = 250'000) {
    auto* folder = new QTemporaryDir;
    // One level below the temporary folder, which leaves room beside the root for the scan history
    // and the exported file without either being scanned.
    const QString root = folder->path() + QStringLiteral("/Home");
    QDir().mkpath(root);
    makeTree(root);
    auto* holder = new QObject;
    StorageMapModel* model = scannedModel(holder, root, maxEntries);
    // Runs on a scanned model before any widget exists, so StorageExplorer is built over the final
    // state and need not follow the changes. The root is passed on for callbacks that change files
    // or scan again.
    prepare(*model, root);
    for (int round = 0; round < 4; ++round) QCoreApplication::processEvents();
    auto* view = quarnoWindowCanvas(
        new StorageExplorer(model, QStringLiteral("quarno Tirel"), AppTheme::accent(AppTheme::Product::tirel),
                            chartColors(), toolStyle, card),
        AppTheme::canvas());
    // Neither the holder nor the folder has a parent, so this is the one place that frees them.
    // The holder goes first and takes the model with it; only then does the folder object remove
    // the files the model was scanned from.
    QObject::connect(view, &QObject::destroyed, [holder, folder] {
        delete holder;
        delete folder;
    });
    return view;
}

// The counterpart of explorer for a model without a result: no tree is made and no files are read.
// The scan function ignores its path and never calls its completion.
QWidget* idleExplorer(const std::function<void(StorageMapModel&)>& prepare) {
    auto* holder = new QObject;
    auto* model = new StorageMapModel(
        [](const std::string&, std::shared_ptr<StorageCancellation>, StorageMapModel::Progress progress,
           StorageMapModel::Completion) {
            // One fixed progress report, then nothing. A scan started on this model stays under
            // way, which holds the scanning view still for the picture.
            progress({12'345, 3'200'000'000, 2.0});
        },
        holder);
    prepare(*model);
    for (int round = 0; round < 4; ++round) QCoreApplication::processEvents();
    auto* view = quarnoWindowCanvas(
        new StorageExplorer(model, QStringLiteral("quarno Tirel"), AppTheme::accent(AppTheme::Product::tirel),
                            chartColors(), toolStyle, card),
        AppTheme::canvas());
    QObject::connect(view, &QObject::destroyed, [holder] { delete holder; });
    return view;
}

// Shared by the window views below. The registrations copy it while the program starts, so it has
// to stay above them.
const QSize windowSize(1000, 660);

// The folder chooser where the desktop offers no portal: the platform theme's dialog.
QUARNO_SCREENSHOT({QStringLiteral("disk-map-folder-chooser"), QSize(840, 520), Kind::window, []() -> QWidget* {
                       // The dialog opens on the home folder of whoever runs the tool, so the
                       // names it lists differ from one machine to the next.
                       return FolderChooser::makeThemeDialog(
                           {QStringLiteral("Analyze a Folder or Drive"), QStringLiteral("Analyze"), QDir::homePath()});
                   }});
// Commas inside braces still split macro arguments; the macro is variadic and joins them again. It
// names its variable after the line, so two registrations cannot share one. Here scan is never
// called, which leaves the model as constructed.
QUARNO_SCREENSHOT({QStringLiteral("disk-map-empty"), windowSize, Kind::window,
                   [] { return idleExplorer([](StorageMapModel&) {}); }});
// The path is only a label: the scan function of idleExplorer does not look at it, so the real
// /home is not read.
QUARNO_SCREENSHOT({QStringLiteral("disk-map-scanning"), windowSize, Kind::window,
                   [] { return idleExplorer([](StorageMapModel& model) { model.scan("/home"); }); }});
QUARNO_SCREENSHOT({QStringLiteral("disk-map-failed"), windowSize, Kind::window, [] {
                       return explorer([](StorageMapModel& model, const QString& root) {
                           // Scans a regular file where a folder is expected. The tree has been
                           // scanned by then, so the model goes into this second scan with an
                           // earlier result.
                           model.scan(QFile::encodeName(root + QStringLiteral("/todo.txt")).toStdString());
                       });
                   }});
QUARNO_SCREENSHOT({QStringLiteral("disk-map-root"), windowSize, Kind::window,
                   [] { return explorer([](StorageMapModel&, const QString&) {}); }});
// A limit of 30 is certain to be reached: the 14 folders and the 23 photos alone make 37 entries.
QUARNO_SCREENSHOT({QStringLiteral("disk-map-limited"), windowSize, Kind::window,
                   [] { return explorer([](StorageMapModel&, const QString&) {}, 30); }});
QUARNO_SCREENSHOT({QStringLiteral("disk-map-folder-selected"), windowSize, Kind::window, [] {
                       return explorer([](StorageMapModel& model, const QString&) {
                           const auto& rows = model.projection()->rows;
                           for (const StorageNode& row : rows)
                               if (row.name() == "Music") model.navigate(row.id);
                           for (int round = 0; round < 4; ++round) QCoreApplication::processEvents();
                           // Read anew, because navigating and the event rounds may have replaced
                           // the projection. The check for empty rows is needed, since front on an
                           // empty list is undefined.
                           if (model.projection() && !model.projection()->rows.empty())
                               model.setSelectedID(model.projection()->rows.front().id);
                           // The choice of metric matters inside Music: by size Podcasts leads
                           // with 62 MB against 12.5 MB in Albums, but its file is sparse, so by
                           // disk use the order can turn round. The selection is held by id, not
                           // by position.
                           model.setMetric(StorageMetric::allocated);
                       });
                   }});
QUARNO_SCREENSHOT({QStringLiteral("disk-map-large-files"), windowSize, Kind::window, [] {
                       return explorer([](StorageMapModel& model, const QString&) {
                           model.setShowLargeFiles(true);
                           for (const StorageNode& row : model.projection()->largeFiles)
                               if (row.name().find("report") != std::string_view::npos) model.setSelectedID(row.id);
                           model.reveal(model.projection()->rows.back()); // unchanged: no text
                           // A copy, so the changed path below does not touch the projection. It
                           // needs at least one row, as back on an empty list is undefined.
                           StorageNode gone = model.projection()->rows.back();
                           // Nothing on disk has this name. The revealer set in scannedModel would
                           // answer true here as well, so a difference from the call before has to
                           // come from the model.
                           gone.url += "-missing";
                           model.reveal(gone);
                       });
                   }});

// What the footer's issues button opens after a scan that reached its limit.
QUARNO_SCREENSHOT({QStringLiteral("disk-map-issues"), QSize(420, 200), Kind::section, []() -> QWidget* {
                       // The same set-up as in explorer, but the panel itself is the view, so
                       // there is no StorageExplorer and no window canvas around it.
                       auto* folder = new QTemporaryDir;
                       const QString root = folder->path() + QStringLiteral("/Home");
                       QDir().mkpath(root);
                       makeTree(root);
                       auto* holder = new QObject;
                       StorageMapModel* model = scannedModel(holder, root, 30);
                       // Dereferences the inventory, so a scan must have completed. The inline
                       // executor sees to that before scannedModel returns.
                       auto* panel = new StorageIssuesPanel(*model->inventory());
                       QObject::connect(panel, &QObject::destroyed, [holder, folder] {
                           delete holder;
                           delete folder;
                       });
                       return panel;
                   }});

// A second scan after a gigabyte arrived in Downloads, a new folder appeared and the
// 2025 photos went, compared with the first and sorted by growth.
QUARNO_SCREENSHOT({QStringLiteral("disk-map-compare"), windowSize, Kind::window, [] {
                       // The first scan is already complete, so these edits make up the whole
                       // difference: Downloads gains 1 GB, Videos is new with 86 MB, Photos loses
                       // 41.79 MB and Projects 9 MB.
                       return explorer([](StorageMapModel& model, const QString& root) {
                           writeFile(root + "/Downloads/distribution.iso", 1'000'000'000);
                           QDir(root).mkpath(QStringLiteral("Videos"));
                           writeFile(root + "/Videos/holiday.mp4", 86'000'000);
                           QDir(root + "/Photos/2025").removeRecursively();
                           writeFile(root + "/Projects/quarry/build/quarry.o", 9'000'000);
                           model.scan(QFile::encodeName(root).toStdString());
                           // Lets the second scan settle before the comparison is asked for, and
                           // the comparison settle before the sort that depends on it.
                           for (int round = 0; round < 4; ++round) QCoreApplication::processEvents();
                           model.compareWith(0);
                           for (int round = 0; round < 4; ++round) QCoreApplication::processEvents();
                           model.setSortsByGrowth(true);
                       });
                   }});
// The same tree exported as another computer's scan and opened from the file.
QUARNO_SCREENSHOT(
    {QStringLiteral("disk-map-imported"), windowSize, Kind::window, [] {
         return explorer([](StorageMapModel& model, const QString& root) {
             // Lies beside the root, not in it, and disappears with the temporary folder.
             const std::string file = QFile::encodeName(root).toStdString() + "-server.json";
             // Writes the inventory of the completed scan; openScan then reads that file back, so
             // the view shows what survives the way through the export format.
             StorageExportWriter::writeFile(*model.inventory(), {"ncdu", "1.18", 1'798'970'000, "web-01"}, file);
             model.openScan(file);
         });
     }});

} // namespace
} // namespace quarno
