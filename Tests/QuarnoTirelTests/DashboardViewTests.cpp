/*
 * Drives the dashboard, overlay and settings widgets through a shared rig and checks what a user
 * or screen reader would get from them. A test makes a view over the rig's model, store and
 * accessibility object, then publishes samples, writes store values or operates controls, and
 * reads the result back from the widgets or the store. Many checks follow a store write or publish
 * directly, so they also require the view to react before that call returns; where layout or
 * painting matters, the event loop runs first. The forced colour scheme and the default locale are
 * process-wide, unlike the state in a fixture.
 */
#include "DashboardRig.h"

#include "QuarnoPlatform/AppTranslations.h"
#include "QuarnoTirel/Sections/TirelProcessSection.h"
#include "QuarnoTirel/Shell/TirelPanel.h"
#include "QuarnoTirel/Views/TirelActionButton.h"
#include "QuarnoTirel/Views/TirelCardBody.h"
#include "QuarnoTirel/Views/TirelClockNames.h"
#include "QuarnoTirel/Views/TirelClocksTab.h"
#include "QuarnoTirel/Views/TirelDashboard.h"
#include "QuarnoTirel/Views/TirelDashboardChart.h"
#include "QuarnoTirel/Views/TirelDetailPane.h"
#include "QuarnoTirel/Views/TirelModuleRouter.h"
#include "QuarnoTirel/Views/TirelModulesTab.h"
#include "QuarnoTirel/Views/TirelOverlay.h"
#include "QuarnoTirel/Views/TirelSettings.h"
#include "QuarnoTirel/Views/TirelSummaryCard.h"
#include "QuarnoTirel/Views/TirelText.h"
#include "QuarnoTirel/Visuals/TirelOverlayBackdrop.h"

#include "QuarnoPlatform/Appearance.h"
#include "QuarnoTirel/Visuals/TirelPalette.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLocale>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QThreadPool>
#include <QToolButton>
#include <QVBoxLayout>

namespace quarno {
namespace {

using test::DashboardRig;

TirelSnapshot sample(int second, double cpu) {
    TirelSnapshot s;
    s.date = test::at(second);
    s.cpu = cpu;
    s.cpuUser = cpu * 0.75;
    s.cpuSystem = cpu * 0.25;
    s.memoryTotal = 16ull << 30;
    s.memoryUsed = 4ull << 30;
    s.pressure = "Normal";
    s.processes = {test::process(7, "<i>worker</i>", cpu, 1 << 20)};
    return s;
}

// The callbacks given to a view write into these vectors through a captured this, so a view must
// not outlive the fixture. The tests keep their views as locals, which are gone before the fixture
// is.
struct DashboardViews : ::testing::Test {
    DashboardRig rig;
    std::vector<QuarnoEvent> events;
    std::vector<bool> details;

    // Expected texts such as "42.5%" need a decimal point, so the default locale is fixed instead
    // of being taken from the machine.
    void SetUp() override { QLocale::setDefault(QLocale::c()); }

    // Makes the variant that keeps several detail columns side by side and stores their list. It
    // has no detailChanged callback, so details stays empty for these views.
    std::unique_ptr<TirelDashboard> window(int width = 900) {
        TirelDashboard::Actions actions;
        actions.track = [this](QuarnoEvent e) { events.push_back(e); };
        actions.showSettings = [] {};
        auto view =
            std::make_unique<TirelDashboard>(rig.model, rig.settings.store, rig.accessibility, false, false, actions);
        view->resize(width, 760);
        view->show();
        return view;
    }

    // Makes the variant that has one selected detail. Both flags are true here and false in
    // window(), and openings and closings are recorded in details in the order they happen.
    std::unique_ptr<TirelDashboard> overlay(int width) {
        TirelDashboard::Actions actions;
        actions.track = [this](QuarnoEvent e) { events.push_back(e); };
        actions.detailChanged = [this](bool open) { details.push_back(open); };
        auto view =
            std::make_unique<TirelDashboard>(rig.model, rig.settings.store, rig.accessibility, true, true, actions);
        view->resize(width, 700);
        view->show();
        return view;
    }

    // Returns null for a module without a card, which the hiding test relies on. The pointer
    // belongs to the view.
    static TirelSummaryCard* card(TirelDashboard& view, TirelModule module) {
        for (TirelSummaryCard* c : view.cards())
            if (c->module() == module) return c;
        return nullptr;
    }
    // Folds a missing value and an empty one into the same empty string. A test that must tell
    // them apart has to read the store itself.
    QString expanded() { return rig.settings.store.stringValue(TirelDashboard::expandedKey).value_or(QString()); }
};

TEST_F(DashboardViews, ASecondSampleUpdatesTheSameWidgets) {
    auto view = window();
    EXPECT_EQ(view->statusText()->text(), "Waiting for a sample");
    // The pointer is kept over two samples and compared later, because rebuilding the cards would
    // lose state held in the widgets, such as keyboard focus.
    TirelSummaryCard* cpu = card(*view, TirelModule::cpu);
    ASSERT_NE(cpu, nullptr);
    EXPECT_EQ(cpu->accessibleName(), "CPU: —");

    rig.publish(sample(0, 10));
    EXPECT_EQ(view->statusText()->text(), "Live on this computer");
    EXPECT_EQ(cpu->accessibleName(), "CPU: 10.0%");
    rig.publish(sample(2, 42.5));
    EXPECT_EQ(card(*view, TirelModule::cpu), cpu) << "cards are kept across samples";
    EXPECT_EQ(cpu->accessibleName(), "CPU: 42.5%");
    EXPECT_EQ(card(*view, TirelModule::processes)->accessibleName(), "Processes: <i>worker</i>");
    // Under Qt's automatic text format the process name above would be drawn as italic "worker".
    // Plain text keeps names that come from outside from being read as markup.
    for (const TirelText* label : view->findChildren<TirelText*>()) EXPECT_EQ(label->textFormat(), Qt::PlainText);
}

// German names some modules in one long word ("Startdatenträger"): a strip card's texts stay
// inside the card and whole or ended in "…", never running under the sign beside them.
TEST_F(DashboardViews, GermanStripCardTextsFitTheirCards) {
    // Declared before the view, so the translations are in place while the view builds its texts
    // and are destroyed after it.
    const AppTranslations german({"de-DE"});
    auto view = window(1400);
    rig.publish(sample(0, 10));
    // Layout requests are posted, not run at once, so the sizes measured below are settled after
    // this call.
    QCoreApplication::processEvents();
    ASSERT_FALSE(view->cards().empty());
    for (TirelSummaryCard* c : view->cards()) {
        for (const TirelText* label : c->findChildren<TirelText*>()) {
            // Hidden and empty labels may keep a stale or zero geometry that says nothing about
            // what the card shows.
            if (!label->isVisibleTo(c) || label->text().isEmpty()) continue;
            // The label is mapped into the card's coordinates, since it may sit in a nested widget
            // and its own geometry is relative to its direct parent.
            const QRect box(label->mapTo(c, QPoint()), label->size());
            EXPECT_TRUE(c->rect().contains(box)) << label->text().toStdString();
            // A label inside the card can still hold text wider than itself, so the text's advance
            // is checked as well as the box.
            EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(label->text()), label->width())
                << label->text().toStdString();
        }
    }
}

// A strip card's headline shows each new figure whole; a text of another shape that is too
// long for the card shrinks and ends in "…", and a short one after it is whole again.
TEST_F(DashboardViews, StripHeadlinesFitEverySample) {
    auto view = window(1400);
    // Finds the headline by its size, as the first label of at least 19 px. A shrunk headline must
    // therefore stay at 19 px or more to be found; below that the lambda returns null and the
    // assertion fails.
    const auto headline = [&](TirelModule module) -> const TirelText* {
        for (const TirelText* label : card(*view, module)->findChildren<TirelText*>())
            if (label->font().pixelSize() >= 19) return label;
        return nullptr;
    };
    const QString longName = QStringLiteral("a-process-whose-name-is-far-too-long-for-its-card");
    // The short name comes back after the long one to show that shrinking and cutting are undone
    // and do not stick to the label.
    const QString names[] = {QStringLiteral("make"), QStringLiteral("cc1plus"), longName, QStringLiteral("make")};
    for (int second = 0; second < 4; ++second) {
        const QString& name = names[second];
        // Gives 11, 14, 17 and 20, so the CPU headline changes with each sample but keeps the
        // shape of two digits, a point and one digit.
        const double cpu = 11 + 3 * second;
        TirelSnapshot snapshot = sample(second, cpu);
        snapshot.processes = {test::process(7, name.toStdString(), 12, 1 << 20)};
        rig.publish(std::move(snapshot));
        QCoreApplication::processEvents();
        const TirelText* shown = headline(TirelModule::processes);
        ASSERT_NE(shown, nullptr);
        const std::string text = shown->text().toStdString();
        if (name == longName) {
            EXPECT_TRUE(shown->text().endsWith(u'…')) << text;
            EXPECT_LT(shown->font().pixelSize(), 25) << "it shrinks before it is cut";
        } else {
            EXPECT_EQ(shown->text(), name);
            EXPECT_EQ(shown->font().pixelSize(), 25) << text;
        }
        EXPECT_LE(QFontMetrics(shown->font()).horizontalAdvance(shown->text()), shown->width()) << text;
        const QWidget* top = card(*view, TirelModule::processes);
        EXPECT_TRUE(top->rect().contains(QRect(shown->mapTo(top, QPoint()), shown->size()))) << text;
        // A figure of the same shape each time.
        EXPECT_EQ(headline(TirelModule::cpu)->text(), QString::number(cpu, 'f', 1) + u'%');
    }
}

TEST_F(DashboardViews, CardsFollowAnAppearanceChangedAfterTheyWereMade) {
    // Forced before the window is made, so that card and pane start out light and the later dark
    // colour can come only from following the change.
    Appearance::shared().setForcedScheme(ColorScheme::light);
    auto view = window();
    view->toggleDetails(TirelModule::cpu);
    Appearance::shared().setForcedScheme(ColorScheme::dark);
    QCoreApplication::processEvents();
    const DynamicColor& surface = TirelPalette::surface();
    EXPECT_EQ(surface.resolved(*card(*view, TirelModule::cpu)->content()), surface.dark());
    EXPECT_EQ(surface.resolved(*view->panes()[0]), surface.dark());
    // The appearance object is shared by the whole process, so the forced scheme is lifted for the
    // tests that run after this one.
    Appearance::shared().setForcedScheme(std::nullopt);
}

TEST_F(DashboardViews, WindowColumnsFollowTheStoredSelection) {
    auto view = window(900);
    EXPECT_TRUE(view->emptyState()->isVisibleTo(view.get()));
    view->toggleDetails(TirelModule::processes);
    view->toggleDetails(TirelModule::cpu);
    // The stored list keeps the order of opening: processes were opened first and stay ahead of
    // cpu, and panes() has the same order.
    EXPECT_EQ(expanded(), "processes,cpu");
    EXPECT_EQ(events, std::vector<QuarnoEvent>{QuarnoEvent::tirelCPU}) << "processes send no event";
    ASSERT_EQ(view->panes().size(), 2u);
    EXPECT_EQ(view->panes()[1]->closeButton()->accessibleName(), "Close CPU details");
    EXPECT_NE(qobject_cast<TirelProcessSection*>(view->panes()[0]->section()), nullptr);
    // The width is read two parents above the pane, at the column around it. Changing the nesting
    // of pane and column breaks this line even if the layout looks the same.
    EXPECT_EQ(view->panes()[0]->parentWidget()->parentWidget()->width(), 427) << "(900 − 32 − 14) ÷ 2";
    EXPECT_FALSE(view->emptyState()->isVisibleTo(view.get()));

    // Remembered so that closing the neighbour can be told from rebuilding all columns, which
    // would drop the scroll position and other state of the one left open.
    TirelDetailPane* kept = view->panes()[0];
    view->panes()[1]->closeButton()->click();
    EXPECT_EQ(expanded(), "processes");
    ASSERT_EQ(view->panes().size(), 1u);
    EXPECT_EQ(view->panes()[0], kept) << "closing one column leaves the others in place";
    view->toggleDetails(TirelModule::processes);
    EXPECT_TRUE(view->emptyState()->isVisibleTo(view.get()));
}

TEST_F(DashboardViews, ANewColumnScrollsIntoViewAndAClosingDoesNot) {
    auto view = window(900);
    view->toggleDetails(TirelModule::cpu);
    view->toggleDetails(TirelModule::memory);
    view->toggleDetails(TirelModule::network);
    QCoreApplication::processEvents();
    QScrollBar* bar = view->columnsArea()->horizontalScrollBar();
    const int viewport = view->columnsArea()->viewport()->width();
    // Three columns of 427 and two gaps of 14 make 1281 + 28 = 1309 px of content, and the bar's
    // end is that less the visible width.
    EXPECT_EQ(bar->value(), 3 * 427 + 2 * 14 - viewport) << "the new third column's trailing edge is in view";
    // Moves back to the start, so that any scrolling caused by the closing below would show as a
    // value other than 0.
    bar->setValue(0);
    view->toggleDetails(TirelModule::memory);
    QCoreApplication::processEvents();
    EXPECT_EQ(bar->value(), 0);
}

// Cards and columns that do not fit show a scroll bar, drawn all the time (not only while
// scrolling) and never over the cards.
TEST_F(DashboardViews, ContentThatDoesNotFitShowsItsScrollBars) {
    rig.publish(sample(0, 20));
    auto view = window(900);
    view->toggleDetails(TirelModule::cpu);
    QScrollArea* strip = view->stripArea();
    QScrollArea* column = view->columnsArea()->findChild<QScrollArea*>();
    ASSERT_NE(column, nullptr);
    // Range and visibility settle over several events, so the bar is polled for up to five
    // seconds. Both conditions count: a range above 0 says the content overflows, visibility says
    // the user can see it.
    const auto scrolls = [](QScrollBar* bar) {
        return QTest::qWaitFor([bar] { return bar->maximum() > 0 && bar->isVisible(); }, 5000);
    };
    EXPECT_TRUE(scrolls(strip->horizontalScrollBar())) << "the fifth card is cut at the default size";
    EXPECT_TRUE(scrolls(column->verticalScrollBar())) << "the CPU section is taller than the window";
    for (QScrollArea* area : {strip, column, view->columnsArea()}) {
        // A style that answers 1 here draws overlay bars that fade out when idle. The hint is
        // asked with the bar itself, since a style may answer differently per widget.
        for (QScrollBar* bar : {area->horizontalScrollBar(), area->verticalScrollBar()})
            EXPECT_EQ(bar->style()->styleHint(QStyle::SH_ScrollBar_Transient, nullptr, bar), 0);
    }
    // The viewport excludes the bar, so a viewport at least as high as the content proves that the
    // bar takes its own room below the cards.
    EXPECT_GE(strip->viewport()->height(), strip->widget()->sizeHint().height());

    // Wide enough for all cards, so the bar must go and the strip must give back the height it
    // took.
    view->resize(2200, 760);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !strip->horizontalScrollBar()->isVisible(); }, 5000));
    EXPECT_EQ(strip->height(), strip->widget()->sizeHint().height() + 2) << "no room kept for a bar not shown";
}

TEST_F(DashboardViews, HidingAModuleRemovesItsCardAndColumn) {
    auto view = window();
    view->toggleDetails(TirelModule::memory);
    view->toggleDetails(TirelModule::gpu);
    TirelSummaryCard* cpu = card(*view, TirelModule::cpu);
    // Nothing is called on the view: writing the key must be enough to drop the card and the
    // column, and to take gpu out of the stored "memory,gpu".
    rig.settings.store.setValue(TirelDashboard::hiddenKey, QStringLiteral("gpu"));
    EXPECT_EQ(card(*view, TirelModule::gpu), nullptr);
    EXPECT_EQ(card(*view, TirelModule::cpu), cpu);
    EXPECT_EQ(expanded(), "memory");
    EXPECT_EQ(view->panes().size(), 1u);

    // Names all nine modules, so the last open column, memory, goes too and the stored list ends
    // up empty.
    rig.settings.store.setValue(TirelDashboard::hiddenKey,
                                QStringLiteral("cpu,memory,network,disk,processes,battery,clocks,gpu,quarno"));
    EXPECT_TRUE(view->cards().empty());
    EXPECT_EQ(expanded(), "");
}

TEST_F(DashboardViews, OverlayOpensOneDetailBesideOrAboveTheOverview) {
    // One pixel below the width at which the layout changes: 899 is still narrow and 900 is wide,
    // so the two sizes pin the limit from both sides, with the detail open throughout.
    auto view = overlay(899);
    view->toggleDetails(TirelModule::disk);
    EXPECT_EQ(details, std::vector<bool>{true});
    EXPECT_EQ(events, std::vector<QuarnoEvent>{QuarnoEvent::tirelDisk});
    EXPECT_FALSE(view->isWide());
    EXPECT_TRUE(view->isExpanded(TirelModule::disk));
    view->resize(900, 700);
    EXPECT_TRUE(view->isWide());

    view->panes()[0]->closeButton()->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(view->selected(), std::nullopt);
    EXPECT_EQ(details, (std::vector<bool>{true, false}));
    view->toggleDetails(TirelModule::disk);
    // Drops the true from reopening, so the next entry can come only from hiding the module whose
    // detail is open.
    details.clear();

    rig.settings.store.setValue(TirelDashboard::hiddenKey, QStringLiteral("disk"));
    EXPECT_EQ(view->selected(), std::nullopt);
    EXPECT_EQ(details, std::vector<bool>{false});
    // Reads the store directly, because expanded() would return the same empty string for a value
    // written as empty.
    EXPECT_EQ(rig.settings.store.stringValue(TirelDashboard::expandedKey), std::nullopt)
        << "the overlay never writes the window's columns";
}

TEST_F(DashboardViews, EachCardIsOneAccessibleButton) {
    rig.publish(sample(0, 42.5));
    auto view = overlay(560);
    // The interface is fetched once and asked again after the press, so its answers must come from
    // the card's current state and not from a copy made here.
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(card(*view, TirelModule::cpu));
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::Button);
    EXPECT_EQ(face->text(QAccessible::Name), "CPU: 42.5%");
    EXPECT_EQ(face->text(QAccessible::Value), "User 31.9%, system 10.6%. Across all logical cores.");
    EXPECT_EQ(face->text(QAccessible::Help), "Show details");
    EXPECT_EQ(face->text(QAccessible::Description), "Show details") << "the hint alone, not folded into the value";
    EXPECT_EQ(face->childCount(), 0) << "the labels inside are not read one by one";
    EXPECT_FALSE(face->state().checked);
    QAccessibleInterface* parent = face->parent();
    ASSERT_NE(parent, nullptr);
    // indexOfChild gives -1 for a stranger, so this checks the link from parent to child as well
    // as the one from child to parent.
    EXPECT_GE(parent->indexOfChild(face), 0) << "the card is in the tree";

    ASSERT_NE(face->actionInterface(), nullptr);
    // Presses through the accessibility action, the way a screen reader does, with no mouse event
    // involved.
    face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(view->selected(), TirelModule::cpu);
    EXPECT_TRUE(face->state().checked);
    EXPECT_TRUE(face->state().selected);
    EXPECT_EQ(face->text(QAccessible::Help), "Close details");

    // The same card in the window has other words: opening there adds a column beside the others,
    // so the hint says "Append", and the strip card gives no value text.
    auto strip = window();
    QAccessibleInterface* stripFace = QAccessible::queryAccessibleInterface(card(*strip, TirelModule::memory));
    EXPECT_EQ(stripFace->text(QAccessible::Name), "Memory: 4 GiB");
    EXPECT_EQ(stripFace->text(QAccessible::Value), "");
    EXPECT_EQ(stripFace->text(QAccessible::Help), "Append details");
    EXPECT_EQ(stripFace->childCount(), 0);
}

TEST_F(DashboardViews, OneRefreshPerSampleAndNoneWhileHidden) {
    // Stored before the window is made, so it opens with two columns, and the single refresh
    // counted below covers them as well as the cards.
    rig.settings.store.setValue(TirelDashboard::expandedKey, QStringLiteral("cpu,memory"));
    auto view = window();
    rig.publish(sample(0, 10));
    auto shows = [&](const QString& text) {
        const QList<TirelText*> labels = card(*view, TirelModule::cpu)->findChildren<TirelText*>();
        return std::any_of(labels.begin(), labels.end(), [&](TirelText* label) { return label->text() == text; });
    };
    // Attached after the first sample, so the count starts at zero and the sample at second 2
    // makes it 1.
    QSignalSpy refreshes(&view->state(), &TirelDashboardState::changed);
    rig.publish(sample(2, 20));
    EXPECT_EQ(refreshes.count(), 1);
    EXPECT_TRUE(shows("20.0%"));

    view->hide();
    // Two samples arrive while hidden. The card keeps 20.0%, and on showing it goes straight to
    // 40.0% in one refresh, without passing through 30.
    rig.publish(sample(4, 30));
    rig.publish(sample(6, 40));
    EXPECT_EQ(refreshes.count(), 1) << "nothing redraws off screen";
    EXPECT_TRUE(shows("20.0%"));
    view->show();
    EXPECT_EQ(refreshes.count(), 2) << "one catch-up refresh when it shows again";
    EXPECT_TRUE(shows("40.0%"));
}

// The threads Qt's pool has started and not yet let go: they carry the pool's name.
int pooledThreads() {
    int count = 0;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile name(tasks.filePath(task + QStringLiteral("/comm")));
        if (name.open(QIODevice::ReadOnly) && name.readAll().trimmed() == "Thread (pooled)") ++count;
    }
    return count;
}

// Qt's raster engine hands large blends (a fill or an image under a region of several
// rectangles, a tall translucent antialiased shape) to its thread pool, which costs a repaint
// many times the work itself: the window's repaints for a sample start no pool thread.
TEST_F(DashboardViews, ASampleIsRepaintedWithoutQtsThreadPool) {
    // Opens two detail columns, so that their sections are painted along with the cards.
    rig.settings.store.setValue(TirelDashboard::expandedKey, QStringLiteral("cpu,memory"));
    auto view = window();
    // Fills further fields so that more of the open sections changes with each sample. Used memory
    // is cpu × 100 MiB: the highest value below, 94, gives 9400 MiB of 16384, so the unsigned
    // subtraction for free memory cannot wrap.
    auto loaded = [](int second, double cpu) {
        TirelSnapshot s = sample(second, cpu);
        s.loadAverages = std::vector<double>{cpu / 10, cpu / 20, cpu / 30};
        s.memoryUsed = static_cast<std::uint64_t>(cpu * 100) << 20;
        s.memoryFree = s.memoryTotal - *s.memoryUsed;
        return s;
    };
    // Counts paint events and returns false, so each event still reaches its widget and the
    // repaint under test really happens.
    struct PaintCount final : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint) ++paints;
            return false;
        }
    } counter;
    // Handling one event can post another, such as a layout pass that asks for an update, so three
    // rounds are run instead of one.
    auto repaint = [] {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    };
    rig.publish(loaded(0, 10));
    rig.publish(loaded(2, 20));
    repaint(); // the first paint draws what stays the same

    // Lets every pool thread go; a joined thread leaves the process's list a moment later.
    QThreadPool::globalInstance()->waitForDone();
    // The count must start from zero for the final check to mean anything. Idle pool threads stay
    // alive for 30 seconds by default, so one started during the loop would normally still be
    // listed at its end.
    ASSERT_TRUE(QTest::qWaitFor([] { return pooledThreads() == 0; }, 10000));
    // Installed on the application object, the filter sees events for all its widgets on this
    // thread. It is removed before the local counter goes out of scope.
    qApp->installEventFilter(&counter);
    for (int second = 4; second <= 12; second += 2) {
        // The load runs from 38 at second 4 to 94 at second 12, which changes the figures and
        // charts each time while staying below 100%.
        rig.publish(loaded(second, 10 + second * 7));
        repaint();
    }
    qApp->removeEventFilter(&counter);
    // Without this lower bound the thread check would also pass if nothing had been painted at
    // all.
    EXPECT_GT(counter.paints, 20);
    EXPECT_EQ(pooledThreads(), 0);
}

TEST_F(DashboardViews, OverlayCardsFollowTheTransparencySetting) {
    auto view = overlay(560);
    view->toggleDetails(TirelModule::cpu);
    // The alpha of the card's own fill, just inside its top edge, where no content lies.
    auto alpha = [](QWidget& widget) {
        // The image starts transparent and the window background flag is left out of render(), so
        // the alpha read back is what the widget itself paints.
        QImage image(widget.size(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return qAlpha(image.pixel(widget.width() / 2, 3));
    };
    auto alphas = [&] { return std::pair(alpha(*card(*view, TirelModule::memory)), alpha(*view->panes().at(0))); };
    EXPECT_DOUBLE_EQ(view->cardOpacity(), 0.94);
    // The opacities map to 8-bit alpha by rounding: 0.94 × 255 = 239.7 becomes 240, and 0.8 × 255
    // is 204.
    EXPECT_EQ(alphas(), std::pair(240, 240));
    rig.settings.store.setValue(TirelDashboard::transparencyKey, 0.4);
    EXPECT_DOUBLE_EQ(view->cardOpacity(), 0.8);
    EXPECT_EQ(alphas(), std::pair(204, 204)) << "cards and the open detail follow at once";
    EXPECT_EQ(view->cards().size(), 9u);
    // The stored 0.4 is left as it is: the accessibility preference takes precedence over it and
    // makes the cards opaque.
    rig.accessibility.setReduceTransparency(true);
    EXPECT_DOUBLE_EQ(view->cardOpacity(), 1);
    EXPECT_EQ(alphas(), std::pair(255, 255));
}

TEST_F(DashboardViews, TheHistoryPickerWidensEveryChart) {
    auto view = overlay(560);
    // The last sample, at 402 s, sets the end of the range. Two minutes reach back to 282 s and
    // take in only 400 and 402; fifteen minutes are 900 s and take in all four.
    for (int second : {0, 200, 400, 402}) rig.publish(sample(second, 20));
    const QList<TirelDashboardChart*> charts = view->findChildren<TirelDashboardChart*>();
    ASSERT_EQ(charts.size(), 2) << "the CPU and network cards";
    auto userPoints = [&] { return charts[0]->chartAccessibility().series[0].points.size(); };
    EXPECT_EQ(userPoints(), 2u) << "two minutes before the last sample";
    view->historyPicker()->setCurrentIndex(2);
    EXPECT_EQ(view->state().historyMinutes(), 15);
    EXPECT_EQ(userPoints(), 4u);
    // The domain spans the full 900 s although the samples cover 402, so the axis follows the
    // chosen range and not the data.
    EXPECT_EQ(charts[0]->chartAccessibility().domain.lower.secsTo(charts[0]->chartAccessibility().domain.upper), 900);
}

TEST_F(DashboardViews, OverlayShapeFollowsTheCompositor) {
    TirelOverlay::Actions actions;
    actions.track = [](QuarnoEvent) {};
    TirelPanel panel;
    auto* layout = new QVBoxLayout(&panel);
    layout->setContentsMargins(0, 0, 0, 0);
    // Adding the overlay to the layout makes the panel its parent, so the panel deletes it and no
    // delete is needed here.
    auto* overlay = new TirelOverlay(rig.model, rig.settings.store, rig.accessibility, actions);
    layout->addWidget(overlay);
    // Connected before the compositor state is first set, so the overlay does not miss that
    // change.
    QObject::connect(&panel, &TirelPanel::compositedChanged, overlay, &TirelOverlay::setComposited);
    panel.setCompositorActive(true);
    panel.resize(560, 700);
    panel.show();
    QCoreApplication::processEvents();

    ASSERT_TRUE(panel.isComposited());
    EXPECT_TRUE(panel.testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_TRUE(panel.mask().isEmpty()) << "no stair-stepped mask on a compositor";
    EXPECT_DOUBLE_EQ(overlay->backdrop()->canvasOpacity(), 0.88);
    // Rendered into a transparent image, so the alpha of each pixel shows how the panel would
    // blend with the desktop behind it.
    QImage image(panel.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    panel.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    const QPoint corner = overlay->backdrop()->mapTo(&panel, QPoint(0, 0));
    EXPECT_LT(qAlpha(image.pixel(corner)), 40) << "the corner itself is cut away";
    // Walks 20 px inwards along the diagonal and counts partly covered pixels. The full canvas at
    // 0.88 comes to about 224, above the limit of 200, so its interior does not count as edge.
    int edge = 0;
    for (int d = 0; d < 20; ++d) {
        const int alpha = qAlpha(image.pixel(corner + QPoint(d, d)));
        if (alpha > 40 && alpha < 200) ++edge;
    }
    EXPECT_GE(edge, 1) << "an antialiased edge along the rounded corner";

    // The compositor goes away while the panel shows: a solid backdrop, cut by a mask.
    panel.setCompositorActive(false);
    EXPECT_FALSE(overlay->isComposited());
    EXPECT_DOUBLE_EQ(overlay->backdrop()->canvasOpacity(), 1);
    // Without a compositor there is no per-pixel alpha, so the window's shape must come from the
    // mask: its corner is outside and the middle of the 560 × 700 panel is inside.
    EXPECT_FALSE(panel.mask().isEmpty());
    EXPECT_FALSE(panel.mask().contains(QPoint(0, 0)));
    EXPECT_TRUE(panel.mask().contains(QPoint(280, 350)));
    EXPECT_TRUE(panel.testAttribute(Qt::WA_TranslucentBackground)) << "a shown window keeps its kind";
    panel.hide();
    QCoreApplication::processEvents();
    EXPECT_FALSE(panel.testAttribute(Qt::WA_TranslucentBackground)) << "an opaque window from the next show on";

    // The panel is hidden at this point, yet the overlay must learn of the change and the mask
    // must go at once, without waiting for the next show.
    panel.setCompositorActive(true);
    EXPECT_TRUE(overlay->isComposited());
    EXPECT_TRUE(panel.mask().isEmpty());
}

// The overlay is not shown here. The click changes the model, and the button's name has to follow
// that state.
TEST_F(DashboardViews, OverlayPinButtonFollowsTheModel) {
    TirelOverlay::Actions actions;
    actions.track = [](QuarnoEvent) {};
    TirelOverlay overlay(rig.model, rig.settings.store, rig.accessibility, actions);
    EXPECT_EQ(overlay.pinButton()->accessibleName(), "Pin overlay");
    overlay.pinButton()->click();
    EXPECT_TRUE(rig.model.pinned());
    EXPECT_EQ(overlay.pinButton()->accessibleName(), "Unpin overlay");
}

TEST_F(DashboardViews, TheRouterGivesEveryModuleItsOwnSection) {
    // Declared outside the loop, so the state outlives the sections built on it.
    TirelDashboardState state(rig.model, rig.settings.store, rig.accessibility, false);
    for (TirelModule module : allTirelModules) {
        // The router hands back a widget without a parent to own it, so the test takes ownership
        // and frees it at the end of each round.
        std::unique_ptr<QWidget> section(TirelModuleRouter::section(module, state));
        ASSERT_NE(section, nullptr) << rawValue(module);
        EXPECT_EQ(section->objectName().toStdString(), "section." + std::string(rawValue(module)));
        // The router gives the metric sections 13 px; clocks sets the same itself, the family apps 12 px.
        EXPECT_TRUE(section->testAttribute(Qt::WA_SetFont)) << rawValue(module);
        EXPECT_EQ(section->font().pixelSize(), module == TirelModule::quarno ? 12 : 13) << rawValue(module);
        EXPECT_EQ(TirelDetailPane::closeLabel(module).toStdString(),
                  "Close " + title(module).toStdString() + " details");
    }
}

TEST(DashboardClock, LocalTimeFollowsTheLocaleWithoutSeconds) {
    // The 30 seconds must be dropped, not rounded up: 21:05:30 reads 21:05. The time is made as
    // local time, so the machine's zone does not shift it.
    const QDateTime at = QDateTime(QDate(2026, 3, 4), QTime(21, 5, 30), Qt::LocalTime);
    EXPECT_EQ(TirelCardBody::localTime(at, QLocale::c()), "21:05");
    const QString us = TirelCardBody::localTime(at, QLocale(QLocale::English, QLocale::UnitedStates));
    // Only the start and the end are compared, because the space before PM differs between
    // versions of the locale data and may be a narrow no-break space.
    EXPECT_TRUE(us.startsWith(QStringLiteral("9:05")) && us.endsWith(QStringLiteral("PM"))) << us.toStdString();
}

// Builds on the dashboard fixture, so a settings view and a dashboard can share one rig. The two
// section factories return bare widgets, for tests that do not look at those parts.
struct SettingsViews : DashboardViews {
    std::unique_ptr<TirelSettings> settingsView() {
        TirelSettings::Sections sections{[] { return new QWidget; }, [] { return new QWidget; }};
        return std::make_unique<TirelSettings>(rig.model, rig.settings.store, rig.accessibility, sections);
    }
};

// The colour of an icon's most opaque pixel.
QRgb ink(const QIcon& icon) {
    const QImage image = icon.pixmap(16).toImage().convertToFormat(QImage::Format_ARGB32);
    QRgb best = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > qAlpha(best)) best = image.pixel(x, y);
    return best & RGB_MASK;
}

TEST_F(SettingsViews, EveryIconTakesTheInkOfANewAppearance) {
    Appearance::shared().setForcedScheme(ColorScheme::light);
    auto settings = settingsView();
    auto dashboard = window();
    settings->show();
    // Collects the icons afresh on each call, because a QIcon copied before a scheme change would
    // keep its old colour. The names are carried along for the failure message.
    auto icons = [&] {
        std::vector<std::pair<QString, QIcon>> result;
        for (int i = 0; i < settings->tabs()->count(); ++i)
            result.emplace_back(settings->tabs()->tabText(i), settings->tabs()->tabIcon(i));
        for (QWidget* window : {static_cast<QWidget*>(settings.get()), static_cast<QWidget*>(dashboard.get())})
            for (QToolButton* button : window->findChildren<QToolButton*>())
                if (!button->icon().isNull()) result.emplace_back(button->accessibleName(), button->icon());
        return result;
    };
    // A lower bound that keeps the loop below from passing over a list that is empty or too short;
    // 18 is two chevrons for each of the nine modules.
    ASSERT_GE(icons().size(), 3u + 18u + 3u) << "tabs, module chevrons, dashboard tools";
    // Starting from light, this goes to dark and back, so the change is checked in both
    // directions.
    for (const ColorScheme scheme : {ColorScheme::dark, ColorScheme::light}) {
        Appearance::shared().setForcedScheme(scheme);
        QCoreApplication::processEvents();
        const QRgb expected = TirelPalette::primary().resolved(scheme).rgb() & RGB_MASK;
        for (const auto& [name, icon] : icons())
            EXPECT_EQ(ink(icon), expected)
                << name.toStdString() << (scheme == ColorScheme::dark ? " in dark" : " in light");
    }
    Appearance::shared().setForcedScheme(std::nullopt);
}

TEST_F(SettingsViews, GeneralTabReadsAndWritesItsSettings) {
    rig.settings.store.setValue(QStringLiteral("tirelOverlayTransparency"), 0.9);
    auto view = settingsView();
    EXPECT_EQ(view->tabs()->count(), 4)
        << "General, Modules, Clocks and Alerts: no hot-corner controller in this model";
    // The stored 0.9 lies beyond what the slider shows, so it stands at 40. The store keeps 0.9
    // until the slider is moved, so opening the settings does not overwrite a value.
    EXPECT_EQ(view->transparencySlider()->value(), 40);
    EXPECT_EQ(view->transparencyValue()->text(), "40%");
    EXPECT_EQ(rig.settings.store.numberValue(QStringLiteral("tirelOverlayTransparency")), 0.9)
        << "reading writes nothing";
    view->transparencySlider()->setValue(25);
    EXPECT_EQ(rig.settings.store.numberValue(QStringLiteral("tirelOverlayTransparency")), 0.25);

    rig.accessibility.setReduceTransparency(true);
    EXPECT_FALSE(view->transparencySlider()->isEnabled());
    EXPECT_EQ(view->transparencyNote()->text(), TirelSettings::reduceTransparencyNote());

    // Emits the signal that a combo box sends when the user picks an entry; setCurrentIndex()
    // would not send it. The third entry stores 5.0.
    view->intervalPicker()->activated(2);
    EXPECT_EQ(rig.settings.store.numberValue(QStringLiteral("tirelInterval")), 5.0);
    rig.settings.store.setValue(QStringLiteral("tirelShortcut"), QStringLiteral("space"));
    EXPECT_EQ(view->shortcutPicker()->currentText(), "Ctrl+Alt+Super+Space");

    // The view is not shown in this test, so isVisible() would be false either way. isHidden()
    // reports the label's own state.
    EXPECT_TRUE(view->shortcutError()->isHidden());
    rig.model.setShortcutError(QStringLiteral("Taken."));
    EXPECT_FALSE(view->shortcutError()->isHidden());
    EXPECT_EQ(view->shortcutError()->text(), "Taken.");
}

// Stand-ins for the shared startup and support parts, ending in the consent checkbox.
TirelSettings::Sections standIns() {
    return {[] { return new QCheckBox(QStringLiteral("Launch at login")); },
            [] {
                auto* footer = new QWidget;
                auto* stack = new QVBoxLayout(footer);
                stack->addWidget(new QCheckBox(QStringLiteral("Share usage statistics")));
                stack->addWidget(new QCheckBox(QStringLiteral("Include approximate city")));
                return footer;
            }};
}

TEST_F(SettingsViews, EveryGeneralSectionIsFramedAndAllOfItCanBeScrolledTo) {
    // A long message makes the page taller than the 620 px window, so the lower boxes have to be
    // reached by scrolling.
    rig.model.setShortcutError(QStringLiteral(
        "Global shortcuts need the desktop's shortcut portal, which this session does not offer. Choose a hot corner "
        "instead, or bind a key to \"quarno-tirel --toggle-overlay\" in your desktop's keyboard settings."));
    TirelSettings view(rig.model, rig.settings.store, rig.accessibility, standIns());
    view.resize(520, 620);
    view.show();
    auto* page = qobject_cast<QScrollArea*>(view.tabs()->widget(0));
    ASSERT_NE(page, nullptr);
    QCoreApplication::processEvents();
    for (QCheckBox* box : page->widget()->findChildren<QCheckBox*>()) {
        SCOPED_TRACE(box->text().toStdString());
        // Climbs from the box to the nearest group frame and ends with null if there is none up to
        // the top window.
        QWidget* frame = box->parentWidget();
        while (frame && !qobject_cast<QGroupBox*>(frame)) frame = frame->parentWidget();
        EXPECT_NE(frame, nullptr) << "stands outside the framed groups";
        // Margins of 0 ask for no spare room, so the box must fit in the viewport exactly as the
        // page's own range allows.
        page->ensureWidgetVisible(box, 0, 0);
        QCoreApplication::processEvents();
        const QRect shown(box->mapTo(page->viewport(), QPoint()), box->size());
        EXPECT_TRUE(page->viewport()->rect().contains(shown)) << "cut at the bottom";
    }
}

TEST_F(SettingsViews, TheGeneralTabShowsWholeAtTheOpeningSizeInEnglishAndGerman) {
    for (const QString& language : {QStringLiteral("en"), QStringLiteral("de")}) {
        SCOPED_TRACE(language.toStdString());
        // Made anew for each language and before the view, so the view is built, and its size hint
        // computed, with that language's texts.
        const AppTranslations translations({language});
        rig.model.setShortcutError(QStringLiteral("Ctrl+Alt+Super+P is used by another app."));
        TirelSettings view(rig.model, rig.settings.store, rig.accessibility, standIns());
        view.resize(view.sizeHint());
        view.show();
        QCoreApplication::processEvents();
        auto* page = qobject_cast<QScrollArea*>(view.tabs()->widget(0));
        ASSERT_NE(page, nullptr);
        // A range of 0 means that the page needs no scrolling at the size the view itself
        // suggests.
        EXPECT_EQ(page->verticalScrollBar()->maximum(), 0) << "scrolls at " << view.width() << "x" << view.height();
        // A tab bar narrower than its size hint would get scroll buttons or shortened labels.
        EXPECT_LE(view.tabs()->tabBar()->sizeHint().width(), view.tabs()->tabBar()->width()) << "tabs scroll";
    }
}

TEST_F(SettingsViews, ModulesAndClocksTabsWriteCleanLists) {
    TirelModulesTab modules(rig.settings.store);
    // Looks the row up again on each use, since moving or restoring rows can change their order.
    // The result of the search is used unchecked, so the module must be among the rows.
    auto row = [&](TirelModule m) {
        return *std::find_if(modules.rows().begin(), modules.rows().end(),
                             [m](const auto& r) { return r.module == m; });
    };
    row(TirelModule::gpu).shown->setChecked(false);
    row(TirelModule::cpu).shown->setChecked(false);
    // Unchecked as gpu then cpu but stored as "cpu,gpu": the list does not depend on the order of
    // the clicks.
    EXPECT_EQ(rig.settings.store.stringValue(QStringLiteral("tirelHiddenModules")), "cpu,gpu");
    row(TirelModule::memory).up->click();
    EXPECT_EQ(modules.shownOrder().front(), TirelModule::memory);
    // At the top there is no place left to move up to, so the button goes off.
    EXPECT_FALSE(row(TirelModule::memory).up->isEnabled());
    modules.restoreDefaults();
    EXPECT_EQ(modules.shownOrder().front(), TirelModule::cpu);
    EXPECT_TRUE(row(TirelModule::gpu).shown->isChecked());
    // Qt takes a single "&" in a checkbox text as marking a shortcut letter and would not draw it;
    // doubled, it shows as one.
    EXPECT_EQ(row(TirelModule::battery).shown->text(), "Battery && power") << "no keyboard mnemonic";

    TirelClocksTab clocks(rig.settings.store);
    // Ticked before London, then off and on again, yet the stored list has London first and Tokyo
    // once: it follows the order of the boxes, 3 before 8, and holds no duplicates.
    clocks.checkboxes()[8]->setChecked(true); // Tokyo
    clocks.checkboxes()[3]->setChecked(true); // London
    clocks.checkboxes()[8]->setChecked(false);
    clocks.checkboxes()[8]->setChecked(true);
    EXPECT_EQ(rig.settings.store.stringValue(QStringLiteral("tirelClockZones")), "Europe/London,Asia/Tokyo");
    EXPECT_EQ(clocks.checkboxes()[0]->text(), "Los Angeles");
    EXPECT_TRUE(clocks.checkboxes()[8]->toolTip().endsWith("(Asia/Tokyo)"))
        << clocks.checkboxes()[8]->toolTip().toStdString();

    const AppTranslations german({QStringLiteral("de")});
    EXPECT_EQ(TirelClockNames::city(QStringLiteral("Asia/Tokyo")), "Tokio");
    EXPECT_EQ(TirelClockNames::city(QStringLiteral("Europe/Berlin")), "Berlin") << "outside the presets";
    // An identifier that names no known zone comes back unchanged, so a caller still has a text to
    // show.
    EXPECT_EQ(TirelClockNames::zone(QStringLiteral("Mars/Olympus")), "Mars/Olympus");
}

} // namespace
} // namespace quarno
