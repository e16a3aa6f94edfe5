/*
 * Builds the section widgets on a dashboard rig, publishes snapshots and reads back rows, texts,
 * sizes and pixels. Most tests follow one path: bind a section to the rig's state, publish a
 * sample, then publish a later one and compare what was kept, hidden or deleted, with QPointer
 * telling a reused widget from a new one. Texts and row lists can be read right after a publish,
 * but painting and layout need a shown widget and some turns of the event loop. The rig is
 * declared before the widgets that use its state, so it outlives them.
 */
#include "DashboardRig.h"
#include "QuarnoTestSupport/QtPrinting.h"
#include "ScopedTimeZone.h"

#include "QuarnoPlatform/Appearance.h"
#include "QuarnoTirel/Sections/AppDirectory.h"
#include "QuarnoTirel/Sections/TirelBatterySection.h"
#include "QuarnoTirel/Sections/TirelClocksSection.h"
#include "QuarnoTirel/Sections/TirelDiskSection.h"
#include "QuarnoTirel/Sections/TirelGPUSection.h"
#include "QuarnoTirel/Sections/TirelNetworkSection.h"
#include "QuarnoTirel/Sections/TirelProcessIcon.h"
#include "QuarnoTirel/Sections/TirelProcessRankings.h"
#include "QuarnoTirel/Sections/TirelProcessSection.h"
#include "QuarnoTirel/Sections/TirelSectionParts.h"
#include "QuarnoTirel/Sections/TirelWiFiDetails.h"
#include "QuarnoTirel/Views/TirelCardBody.h"
#include "QuarnoTirel/Views/TirelDashboardState.h"
#include "QuarnoTirel/Views/TirelDetailRow.h"
#include "QuarnoTirel/Views/TirelText.h"
#include "QuarnoTirel/Visuals/TirelCapacityRing.h"
#include "QuarnoTirel/Visuals/TirelFonts.h"
#include "QuarnoTirel/Visuals/TirelMeter.h"
#include "QuarnoTirel/Visuals/TirelMetricTile.h"
#include "QuarnoTirel/Visuals/TirelPalette.h"

#include <gtest/gtest.h>

#include <QEvent>
#include <QImage>
#include <QPointer>
#include <QScopeGuard>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <map>

namespace quarno {
namespace {

using test::DashboardRig;

// The model, settings and accessibility come from the base, so they exist before the state that is
// built from them. The clock is fixed at 10:00 UTC, which makes the clock rows predictable.
struct SectionRig : DashboardRig {
    TirelDashboardState state{model, settings.store, accessibility, false,
                              [] { return QDateTime::fromSecsSinceEpoch(1'798'711'200, Qt::UTC); }};
};

TirelSnapshot at(int second, std::vector<ProcessSample> processes = {}) {
    TirelSnapshot s;
    s.date = test::at(second);
    s.processes = std::move(processes);
    return s;
}

// Searches all descendants for an exact text and returns the first match or null. Hidden labels
// match too, so a hit proves that the label exists, not that it can be seen.
const TirelText* labelWithText(const QWidget* root, const QString& text) {
    for (const TirelText* label : root->findChildren<TirelText*>())
        if (label->text() == text) return label;
    return nullptr;
}

// Finds a row by its full title, hidden or not. Null means that no row bears that title now, which
// is how a test sees that a row was renamed.
const TirelDetailRow* detail(const QWidget* root, const QString& title) {
    for (const TirelDetailRow* row : root->findChildren<TirelDetailRow*>())
        if (row->title() == title) return row;
    return nullptr;
}

TEST(SectionViews, ProcessRowsAreKeptByPlaceAndFilledAgain) {
    SectionRig rig;
    TirelProcessSection section(rig.state);
    TirelProcessRankings& rankings = *section.rankings();
    EXPECT_EQ(rankings.emptyText(), QStringLiteral("Waiting for the first sample…"));

    // CPU figures of 50, 10 and none put the pids in the order 2, 1, 3. The markup in the first
    // name must come out as literal text.
    rig.publish(at(0, {test::process(1, "<b>bold</b>", 10, 100), test::process(2, "two", 50, 300),
                       test::process(3, "three", std::nullopt, 200)}));
    EXPECT_EQ(rankings.shownPids(), (std::vector<std::int32_t>{2, 1, 3}));
    // A QPointer turns null when its widget is deleted, so these three reveal both a deleted row
    // and one replaced by another widget.
    const std::vector<QPointer<QWidget>> rows{rankings.rowAt(0), rankings.rowAt(1), rankings.rowAt(2)};
    ASSERT_TRUE(rows[0] && rows[1] && rows[2]);
    EXPECT_EQ(rankings.row(1), rows[1].data());
    // The name is the first text in a row; value(0) gives null instead of reading past the end
    // when a row has none.
    const auto nameIn = [](const QWidget* row) { return row->findChildren<TirelText*>().value(0); };
    const TirelText* name = nameIn(rows[1]);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), QStringLiteral("<b>bold</b>"));
    EXPECT_EQ(name->textFormat(), Qt::PlainText);
    // The label is plain text and shows the name as it is, but a tooltip is rich text, so there
    // the name has to be escaped.
    EXPECT_EQ(name->toolTip(), QStringLiteral("<p>&lt;b&gt;bold&lt;/b&gt; · PID 1</p>"));

    struct Step {
        const char* what;
        std::vector<ProcessSample> processes;
        bool byMemory;
        std::vector<std::int32_t> pids;
        std::vector<QString> names;
    };
    // The first two steps publish the same samples: CPU of 80, 5 and 1 ranks them 3, 1, 4, while
    // memory of 900, 200 and 100 ranks them 4, 3, 1.
    const std::vector<Step> steps{
        {"pid 2 ends, pid 4 starts, the others swap places",
         {test::process(3, "three", 80, 200), test::process(1, "<b>bold</b>", 5, 100),
          test::process(4, "four", 1, 900)},
         false,
         {3, 1, 4},
         {QStringLiteral("three"), QStringLiteral("<b>bold</b>"), QStringLiteral("four")}},
        {"the picker sorts by memory",
         {test::process(3, "three", 80, 200), test::process(1, "<b>bold</b>", 5, 100),
          test::process(4, "four", 1, 900)},
         true,
         {4, 3, 1},
         {QStringLiteral("four"), QStringLiteral("three"), QStringLiteral("<b>bold</b>")}},
        {"the list shrinks", {test::process(5, "five", 1, 50)}, true, {5}, {QStringLiteral("five")}},
        {"the list grows again",
         {test::process(5, "five", 1, 50), test::process(6, "six", 1, 60), test::process(7, "seven", 1, 70)},
         true,
         {7, 6, 5},
         {QStringLiteral("seven"), QStringLiteral("six"), QStringLiteral("five")}},
    };
    int second = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // The choice stays in force for later steps, so the step sorted by CPU has to come first.
        if (step.byMemory) section.memoryButton()->click();
        rig.publish(at(second += 2, step.processes));
        EXPECT_EQ(rankings.shownPids(), step.pids);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            ASSERT_TRUE(rows[i]) << "rows are hidden, never deleted";
            const bool shown = i < step.pids.size();
            // The section itself is not shown in this test, so isVisible() would be false for
            // every row; isVisibleTo() asks whether the row would appear if the section did.
            EXPECT_EQ(rows[i]->isVisibleTo(&section), shown) << i;
            // A spare row still exists as a widget, but rowAt() reports null for a place that
            // holds no process.
            EXPECT_EQ(rankings.rowAt(i), shown ? rows[i].data() : nullptr) << i;
            if (!shown) continue;
            EXPECT_EQ(rankings.row(step.pids[i]), rows[i].data()) << i;
            EXPECT_EQ(nameIn(rows[i])->text(), step.names[i]) << i;
            EXPECT_TRUE(nameIn(rows[i])->toolTip().contains(QStringLiteral(" · PID %1").arg(step.pids[i]))) << i;
            EXPECT_TRUE(rows[i]->accessibleName().startsWith(step.names[i])) << i;
        }
    }
    // Pid 2 ended in the first step, so the lookup by pid must have forgotten it although its row
    // widget lives on.
    EXPECT_EQ(rankings.row(2), nullptr);
    EXPECT_EQ(rankings.emptyText(), QString());

    // A sample without processes gives another text than the wait for the first sample, and its
    // rows are hidden, not deleted.
    rig.publish(at(second += 2));
    EXPECT_EQ(rankings.emptyText(), QStringLiteral("No processes available."));
    EXPECT_EQ(rankings.rowAt(0), nullptr);
    EXPECT_TRUE(rows[0]);
}

TEST(SectionViews, AProcessListThatDidNotChangeIsNeitherRepaintedNorLaidOut) {
    SectionRig rig;
    TirelProcessSection section(rig.state);
    section.resize(480, 600);
    // A hidden widget gets no paint events, so without this the count of zero below would prove
    // nothing.
    section.show();
    const std::vector<ProcessSample> processes{test::process(1, "one", 30, 100), test::process(2, "one", 20, 200),
                                               test::process(3, "three", 10, 300)};
    rig.publish(at(0, processes));
    // Layout requests and repaints are posted, and one can cause the next, so several turns let
    // the first sample settle before counting starts.
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    struct Counter final : QObject {
        QWidget* root = nullptr;
        int events = 0;
        // Installed on the application, the filter sees the events of all objects and has to pick
        // out the rankings and their descendants. Returning false lets each event go on to its
        // receiver.
        bool eventFilter(QObject* watched, QEvent* event) override {
            auto* widget = qobject_cast<QWidget*>(watched);
            const bool inside = widget && (widget == root || root->isAncestorOf(widget));
            if (inside && (event->type() == QEvent::Paint || event->type() == QEvent::LayoutRequest)) ++events;
            return false;
        }
    } counter;
    counter.root = section.rankings();
    qApp->installEventFilter(&counter);
    // Same processes, later date: the sample is new, but nothing in the list has to be drawn
    // differently.
    rig.publish(at(2, processes));
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(counter.events, 0);
    // A new figure repaints.
    std::vector<ProcessSample> changed = processes;
    // 30 becomes 40, which leaves the order as it was, so the repaint comes from the figure alone.
    changed[0].cpu = 40;
    rig.publish(at(4, changed));
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    qApp->removeEventFilter(&counter);
    // This also proves that the filter can see the list, so the zero above is not the result of
    // watching the wrong widgets.
    EXPECT_GT(counter.events, 0);
}

TEST(SectionViews, ProcessIconsAreLookedUpOncePerProcess) {
    std::map<int, int> lookups;
    QPixmap picture(16, 16);
    picture.fill(Qt::red);
    const QIcon app(picture);
    // The lookup is shared by all icons and captures locals of this test by reference, so it has
    // to be replaced before they go out of scope. Pid 2 alone gets a picture; the others get an
    // empty icon, which must be remembered as well.
    TirelProcessIcon::setLookup([&](int pid) {
        ++lookups[pid];
        return pid == 2 ? app : QIcon();
    });
    // Declared after the locals the lookup captures and before the rig and section, so it runs
    // once the widgets are gone and while the captured map still exists.
    const auto restore = qScopeGuard(
        [] { TirelProcessIcon::setLookup([](int pid) { return AppDirectory::shared().iconForPid(pid); }); });
    SectionRig rig;
    TirelProcessSection section(rig.state);
    section.resize(480, 600);
    section.show();
    const auto iconAt = [&](std::size_t i) { return section.rankings()->rowAt(i)->findChild<TirelProcessIcon*>(); };
    int second = 0;
    const auto show = [&](std::vector<ProcessSample> processes) {
        rig.publish(at(second += 2, std::move(processes)));
        QCoreApplication::processEvents();
    };
    show({test::process(1, "one", 30, 1), test::process(2, "two", 20, 1), test::process(3, "three", 10, 1)});
    // An icon may be looked up on a later turn of the event loop, so the test waits for all three
    // pids instead of checking at once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return lookups.size() == 3; }));
    EXPECT_TRUE(iconAt(1)->hasIcon());
    // The processes trade rows, one leaves and comes back: each row swaps to the icon of its
    // new process, and no process is looked up twice.
    for (const std::vector<std::int32_t>& order :
         std::vector<std::vector<std::int32_t>>{{2, 3, 1}, {1, 2, 4}, {3, 1, 2}, {1, 2, 3}}) {
        std::vector<ProcessSample> processes;
        // CPU falls by place, 30, 20, 10, so the ranking by CPU repeats the order of the list.
        for (std::size_t i = 0; i < order.size(); ++i)
            processes.push_back(test::process(order[i], "p", 30 - 10 * static_cast<double>(i), 1));
        show(processes);
        for (std::size_t i = 0; i < order.size(); ++i) {
            EXPECT_EQ(iconAt(i)->pid(), order[i]);
            // With a picture for pid 2 alone, a row that kept the icon of its former process fails
            // here.
            EXPECT_EQ(iconAt(i)->hasIcon(), order[i] == 2) << i;
        }
    }
    // Pid 3 left in the second order and came back in the third, still with one lookup; pid 4 was
    // met once.
    EXPECT_EQ(lookups, (std::map<int, int>{{1, 1}, {2, 1}, {3, 1}, {4, 1}}));
    // A pid that another program took (a new start) is another process.
    ProcessSample reused = test::process(2, "two", 50, 1);
    // The start time is part of a process's identity, so the same pid with another start must not
    // reuse the remembered icon.
    reused.start += 1;
    show({reused});
    EXPECT_EQ(lookups[2], 2);
}

// A widget drawn over the card surface of one appearance, as it shows on a pane.
QImage onSurface(QWidget& widget, ColorScheme scheme) {
    // The palette stays on the widget afterwards, so a caller that wants another appearance has to
    // pass through here again.
    widget.setPalette(Appearance::palette(scheme));
    QImage image(widget.size(), QImage::Format_ARGB32);
    image.fill(TirelPalette::surface().resolved(scheme));
    // Drawing the children without the window background leaves the filled surface visible
    // wherever the widget paints nothing itself.
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

TEST(SectionViews, SortPickerShowsItsChoiceInBothAppearances) {
    SectionRig rig;
    TirelProcessSection section(rig.state);
    section.resize(480, 400);
    section.show();
    for (const ColorScheme scheme : {ColorScheme::dark, ColorScheme::light}) {
        // Both buttons take a turn as the chosen one, so a fixed difference between the two cannot
        // pass for the mark of the choice.
        for (QToolButton* chosen : {section.cpuButton(), section.memoryButton()}) {
            chosen->click();
            QToolButton* other = chosen == section.cpuButton() ? section.memoryButton() : section.cpuButton();
            // Beside the centred text, half way down.
            auto lightness = [&](QToolButton* button) {
                return QColor(onSurface(*button, scheme).pixel(4, button->height() / 2)).lightness();
            };
            // The sign matters on a dark card, where the chosen segment must be lighter. On a
            // light card either may be the lighter one, and just the distance is checked.
            const int contrast = lightness(chosen) - lightness(other);
            if (scheme == ColorScheme::dark) {
                EXPECT_GE(contrast, 24) << "the chosen segment is the lighter one on a dark card";
            } else {
                EXPECT_GE(std::abs(contrast), 24);
            }
        }
    }
}

TEST(SectionViews, TheMemoryCardDividerIsTheSectionsHairline) {
    SectionRig rig;
    TirelCardBody body(rig.state, TirelModule::memory, [] { return false; });
    body.resize(240, body.sizeHint().height());
    // The divider gets no parent here, so the pointer has to free it.
    std::unique_ptr<QWidget> hairline(TirelSectionParts::divider());
    hairline->resize(240, 1);
    const QRgb expected = onSurface(*hairline, ColorScheme::dark).pixel(120, 0);
    int dividers = 0;
    for (QWidget* child : body.findChildren<QWidget*>()) {
        // A maximum height of 1 is what marks a divider among the card's children. The count at
        // the end keeps the test from passing when nothing matches.
        if (child->maximumHeight() != 1) continue;
        ++dividers;
        EXPECT_EQ(onSurface(*child, ColorScheme::dark).pixel(120, 0), expected);
    }
    EXPECT_EQ(dividers, 1);
}

// Counts the resizes a widget goes through.
struct ResizeCounter : QObject {
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize) ++count;
        return false;
    }
};

TEST(SectionViews, AProcessTakingAnothersPlaceMovesNothing) {
    SectionRig rig;
    // In a scroll area, as in a dashboard column: it lays its content out on a later turn.
    QScrollArea area;
    area.setWidgetResizable(true);
    // The scroll area takes ownership in setWidget(), so the section is not deleted by hand.
    auto* section = new TirelProcessSection(rig.state);
    area.setWidget(section);
    area.resize(480, 300);
    area.show();
    rig.publish(at(
        0, {test::process(1, "one", 30, 100), test::process(2, "two", 20, 100), test::process(3, "three", 10, 100)}));
    QCoreApplication::processEvents();
    ResizeCounter resizes;
    // Installed after the first sample has been laid out, so the resizes of the initial layout are
    // not counted.
    section->rankings()->installEventFilter(&resizes);
    // Pid 4 with 25 lands between 30 and 10, exactly where pid 2 was. The number of rows is
    // unchanged, so the list has no reason to change its size, even for a moment.
    rig.publish(at(
        2, {test::process(1, "one", 30, 100), test::process(4, "four", 25, 100), test::process(3, "three", 10, 100)}));
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(section->rankings()->shownPids(), (std::vector<std::int32_t>{1, 4, 3}));
    EXPECT_TRUE(section->rankings()->row(4)->isVisible());
    EXPECT_EQ(resizes.count, 0) << "the list was laid out without the new row, then with it";
}

TEST(SectionViews, NetworkCardsAndTrafficRowsSurviveASample) {
    SectionRig rig;
    TirelNetworkSection section(rig.state);
    // Before any sample the section already shows its empty text and the smallest scale, 1.
    EXPECT_NE(labelWithText(&section, QStringLiteral("Traffic samples unavailable")), nullptr);
    EXPECT_NE(labelWithText(&section, QStringLiteral("Scale: ±1 byte/s")), nullptr);

    TirelSnapshot s = at(0);
    s.networkInterfaces = {"enp3s0"};
    s.networkAddresses = {{"enp3s0", "IPv4", "192.168.1.2"}, {"tun<0>", "IPv4", "10.0.0.2"}};
    s.processNetwork = std::vector<ProcessNetworkSample>{{7, "sync", 100, 50}};
    // wlan0 gives -95 - (-90) = -5 dB and has no rate, hence a dash. wlan1 has readings too, but
    // its radio is off and they must not be shown.
    s.wifi = {{"wlan1", false, -40, -90, 6, 300}, {"wlan0", true, -95, -90, std::nullopt, std::nullopt}};
    rig.publish(s);
    QPointer<QWidget> card = section.interfaceCard("enp3s0");
    QPointer<QWidget> traffic = section.trafficRow(7);
    ASSERT_TRUE(card && traffic);
    EXPECT_NE(section.interfaceCard("tun<0>"), nullptr);
    EXPECT_NE(labelWithText(&section, QStringLiteral("tun<0>")), nullptr);

    const auto* wifi = section.findChild<TirelWiFiDetails*>();
    ASSERT_NE(wifi, nullptr);
    const auto tiles = [&](const char* name) {
        std::vector<QString> values;
        // The tiles are hidden through a container two levels up, so the tile's own flag would not
        // tell. isHidden() reads an explicit hide and works although the section is not shown.
        for (const TirelMetricTile* tile : wifi->block(name)->findChildren<TirelMetricTile*>())
            if (!tile->parentWidget()->parentWidget()->isHidden()) values.push_back(tile->value());
        return values;
    };
    EXPECT_EQ(tiles("wlan0"), (std::vector<QString>{QStringLiteral("-5 dB"), QStringLiteral("—")}));
    EXPECT_TRUE(tiles("wlan1").empty()); // an off radio shows its header only

    s.date = test::at(2);
    // This removes the address of "tun<0>", the one thing that gave that interface a card;
    // "enp3s0" must keep the same widget.
    s.networkAddresses.pop_back();
    s.processNetwork = std::vector<ProcessNetworkSample>{};
    rig.publish(s);
    EXPECT_EQ(section.interfaceCard("enp3s0"), card.data());
    EXPECT_EQ(section.interfaceCard("tun<0>"), nullptr);
    // A traffic row is deleted when its process is gone, unlike the rows of the process ranking,
    // which are hidden and filled again.
    EXPECT_TRUE(traffic.isNull());
    EXPECT_NE(labelWithText(&section, QStringLiteral("No process traffic observed")), nullptr);
}

TEST(SectionViews, BatterySectionVariants) {
    SectionRig rig;
    TirelBatterySection section(rig.state);
    // The section is not shown, so visibility is read from the explicit hide flag and not from
    // isVisible().
    const auto shown = [&](const QWidget* w) { return !w->isHidden(); };
    EXPECT_FALSE(shown(section.batteryBlock()));
    EXPECT_NE(labelWithText(&section, QStringLiteral("Waiting for the first sample…")), nullptr);
    // These rows exist before the first sample and say that their values are missing.
    for (const char* title : {"Power source", "Power Saver", "Thermal state"})
        EXPECT_EQ(detail(&section, QString::fromUtf8(title))->value(), QStringLiteral("Unavailable")) << title;

    TirelSnapshot desktop = at(0);
    desktop.powerSource = "AC Power";
    desktop.lowPowerMode = false;
    desktop.thermalState = "Nominal";
    rig.publish(desktop);
    EXPECT_NE(labelWithText(&section, QStringLiteral("No internal battery reported")), nullptr);
    EXPECT_EQ(detail(&section, QStringLiteral("Power source"))->value(), QStringLiteral("AC Power"));
    EXPECT_EQ(detail(&section, QStringLiteral("Power Saver"))->value(), QStringLiteral("Off"));

    TirelSnapshot laptop = desktop;
    laptop.date = test::at(2);
    BatterySample battery;
    battery.charge = 76.5;
    // The flag decides the text: "Fully charged" is expected although the charge is 76.5.
    battery.charged = true;
    battery.minutesToEmpty = 90;
    laptop.battery = battery;
    rig.publish(laptop);
    EXPECT_TRUE(shown(section.batteryBlock()));
    // Once a battery is present, the separate row for the power source gives way to the battery
    // block.
    EXPECT_TRUE(detail(&section, QStringLiteral("Power source"))->isHidden());
    EXPECT_EQ(detail(&section, QStringLiteral("Battery"))->value(), QStringLiteral("Fully charged"));
    EXPECT_EQ(detail(&section, QStringLiteral("Estimated remaining"))->value(), QStringLiteral("1h 30m"));
    EXPECT_EQ(detail(&section, QStringLiteral("Condition"))->value(), QStringLiteral("Unavailable"));

    laptop.date = test::at(4);
    // The 90 minutes until empty are still set, but the time until full takes precedence. The
    // estimate changes its title, so the old title must no longer be found.
    laptop.battery->minutesToFull = 5;
    rig.publish(laptop);
    EXPECT_EQ(detail(&section, QStringLiteral("Estimated remaining")), nullptr);
    EXPECT_EQ(detail(&section, QStringLiteral("Estimated until full"))->value(), QStringLiteral("0h 5m"));
}

// An ext4 root with 5 % reserved for root: df shows 32 GB used of 100, 63 GB available and
// 34 % (32 ÷ (32 + 63)); counting the reserved blocks as used would say 37 %.
TEST(SectionViews, DiskFiguresAgreeWithDfWhenBlocksAreReserved) {
    SectionRig rig;
    TirelDiskSection section(rig.state);
    TirelCardBody card(rig.state, TirelModule::disk, [] { return false; });
    TirelSnapshot s = at(0);
    // Used and available add up to 95 GB, not to the total of 100 GB; the 5 GB between are the
    // reserved blocks. Total minus available would give 37 GB used.
    s.diskTotal = 100'000'000'000;
    s.diskAvailable = 63'000'000'000;
    s.diskUsed = 32'000'000'000;
    VolumeSample root{"root", "root", "/", 100'000'000'000, 63'000'000'000, std::nullopt, true, 32'000'000'000};
    s.volumes = {root};
    rig.publish(s);
    // The section follows the publish by itself here, while the card is refreshed by the test.
    card.refresh();

    const auto* ring = section.findChild<TirelCapacityRing*>();
    ASSERT_NE(ring, nullptr);
    // 32 ÷ 95 is 0.3368, shown rounded as 34 %; the arc carries the unrounded fraction.
    EXPECT_EQ(ring->accessibleName(), QStringLiteral("used: 34%"));
    ASSERT_EQ(ring->arcs().size(), 1u);
    EXPECT_NEAR(ring->arcs()[0].to, 32.0 / 95.0, 1e-9);
    // The text keeps the full capacity of 100 GB, so its two figures do not give the ring's
    // percentage.
    EXPECT_EQ(detail(&section, QStringLiteral("Used / capacity"))->value(), QStringLiteral("32 GB / 100 GB"));
    // The section and the card must agree on the fraction. The casts give the list one element
    // type.
    for (const QWidget* owner : {static_cast<const QWidget*>(&section), static_cast<const QWidget*>(&card)}) {
        const auto meters = owner->findChildren<TirelMeter*>();
        ASSERT_FALSE(meters.empty());
        EXPECT_NEAR(meters.front()->fraction(), 32.0 / 95.0, 1e-9) << owner->metaObject()->className();
    }
}

// A layout narrows a wrapping label first, which broke "32 GB / 100 GB" before its "GB"
// at every column width although the line had room.
TEST(DetailRow, AFigureWrapsOnlyWhenItsLineHasNoRoom) {
    const QString title = QStringLiteral("Used / capacity");
    const struct {
        QString value;
        int room; // beyond the title, the 8-point gap and the value on one line
        bool wraps;
    } cases[] = {
        {QStringLiteral("32 GB / 100 GB"), 2, false},
        {QStringLiteral("32 GB / 100 GB"), 20, false},
        {QStringLiteral("32 GB / 100 GB"), 200, false},
        {QStringLiteral("fe80::1c2b:3aff:fe4d:5e6f%wlp2s0 · 2001:db8::42"), -120, true},
    };
    // Desktop fonts come in points, so their glyphs advance by fractions of a pixel.
    for (const auto& c : cases)
        for (const double points : {11.0, 13.0}) {
            QWidget host;
            QFont font = TirelFonts::system(13);
            // Set on the host, so the row inherits it and the metrics below measure the same font.
            font.setPointSizeF(points);
            host.setFont(font);
            auto* stack = new QVBoxLayout(&host);
            stack->setContentsMargins(0, 0, 0, 0);
            auto* row = new TirelDetailRow(title, c.value);
            stack->addWidget(row);
            // The stretch takes up the spare height of the 300-pixel host, so the row keeps the
            // height it asks for.
            stack->addStretch(1);
            const QFontMetrics metrics(host.font());
            // The exact width for one line plus the room of the case. With -120 the long value
            // cannot fit on one line and has to wrap.
            const int width = metrics.horizontalAdvance(title) + 8 + metrics.horizontalAdvance(c.value) + c.room;
            host.resize(width, 300);
            host.show();
            QCoreApplication::processEvents();
            const TirelText* value = labelWithText(row, c.value);
            ASSERT_NE(value, nullptr);
            const int line = value->fontMetrics().height();
            // Two pixels of tolerance over the line height separate one line from two.
            EXPECT_EQ(value->height() > line + 2, c.wraps) << c.room << " at " << points << " pt";
            // right() is the last pixel inside a rectangle, so a value that ends at the row's edge
            // gives width - 1.
            EXPECT_LE(value->geometry().right(), row->width() - 1) << c.room;
            EXPECT_GE(row->height(), value->height()) << "the row is as tall as its wrapped value";
        }
}

// A detail row's value that needs another line makes the row taller; digits of the same width
// leave it as it was.
TEST(DetailRow, AValueThatWrapsDifferentlyResizesTheRow) {
    const QString title = QStringLiteral("Used / allocated");
    const QString figure = QStringLiteral("32 GB / 100 GB");
    const struct {
        QString to;
        bool taller;
    } cases[] = {
        {QStringLiteral("38 GB / 100 GB"), false},
        {QStringLiteral("fe80::1c2b:3aff:fe4d:5e6f%wlp2s0 · 2001:db8::42"), true},
    };
    for (const auto& c : cases) {
        QWidget host;
        auto* stack = new QVBoxLayout(&host);
        stack->setContentsMargins(0, 0, 0, 0);
        auto* row = new TirelDetailRow(title, figure);
        stack->addWidget(row);
        stack->addStretch(1);
        const QFontMetrics metrics(host.font());
        // Room for the first figure on one line with 20 pixels to spare: "38" in place of "32"
        // still fits, the pair of addresses does not.
        host.resize(metrics.horizontalAdvance(title) + 8 + metrics.horizontalAdvance(figure) + 20, 300);
        host.show();
        QCoreApplication::processEvents();
        // Taken after the first layout; before it the height would not be the row's real one.
        const int height = row->height();

        row->setValue(c.to);
        QCoreApplication::processEvents();

        const TirelText* value = labelWithText(row, c.to);
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(row->height() > height, c.taller) << c.to.toStdString();
        // The label has the full height its text needs at this width, so no wrapped line is cut
        // off.
        EXPECT_EQ(value->height(), value->heightForWidth(value->width())) << c.to.toStdString() << " is not cut";
        EXPECT_GE(row->height(), value->height());
        EXPECT_LE(value->geometry().right(), row->width() - 1);
    }
}

// A longer language's title beside a rate in half a narrow column: the rate keeps its line, the
// title wraps, and a single word too long for the room ends in "…".
TEST(DetailRow, AShortFigureKeepsItsLineAndALongTitleWrapsOrEndsInAnEllipsis) {
    const QString value = QStringLiteral("879 KiB/s");
    const struct {
        QString title;
        bool wraps;
    } cases[] = {
        {QStringLiteral("[Rëád ïñ á lángüágë öf löñg wörds]"), true},
        {QStringLiteral("Auslagerungsspeicherbelegungsanzeige"), false},
    };
    for (const auto& c : cases) {
        QWidget host;
        host.setFont(TirelFonts::system(13));
        auto* stack = new QVBoxLayout(&host);
        stack->setContentsMargins(0, 0, 0, 0);
        auto* row = new TirelDetailRow(c.title, value);
        stack->addWidget(row);
        stack->addStretch(1);
        const QFontMetrics metrics(host.font());
        // Twice the figure's width plus 20: the figure gets its line and the title is left with
        // about as much, far less than either title needs.
        host.resize(metrics.horizontalAdvance(value) * 2 + 20, 300);
        host.show();
        QCoreApplication::processEvents();
        const TirelText* shown = labelWithText(row, value);
        ASSERT_NE(shown, nullptr);
        EXPECT_LE(shown->height(), shown->fontMetrics().height() + 2) << "the figure stays on one line";
        const auto labels = row->findChildren<TirelText*>();
        // The title label is found as the one that is not the figure, because a shortened title no
        // longer matches its own full text.
        const auto title = std::find_if(labels.begin(), labels.end(), [&](auto* l) { return l != shown; });
        ASSERT_NE(title, labels.end());
        EXPECT_LE((*title)->geometry().right(), shown->geometry().left()) << "no overlap";
        EXPECT_GE(row->height(), (*title)->height()) << "the row is as tall as its title";
        // The row reports the full title even when its label shows a shortened one.
        EXPECT_EQ(row->title(), c.title);
        if (c.wraps) {
            EXPECT_EQ((*title)->text(), c.title);
            EXPECT_GT((*title)->height(), (*title)->fontMetrics().height() + 2);
        } else {
            // One long word has no place to break, so it is shortened with an ellipsis and the
            // whole title moves to the tooltip, escaped because a tooltip can be read as rich
            // text.
            EXPECT_TRUE((*title)->text().endsWith(QChar(0x2026))) << (*title)->text().toStdString();
            EXPECT_EQ((*title)->toolTip(), c.title.toHtmlEscaped());
        }
    }
}

TEST(SectionViews, ClockRowsFollowTheZoneSetting) {
    SectionRig rig;
    // Set before the section is built. Of the five entries the repeated Tokyo and the unknown zone
    // are dropped, which leaves three rows below the local one.
    rig.settings.store.setValue(TirelDashboardState::clockZonesKey,
                                QStringLiteral("Asia/Tokyo,Asia/Tokyo,Bad/Zone,Europe/London,UTC"));
    TirelClocksSection section(rig.state);
    const auto titles = [&] {
        std::vector<QString> out;
        for (const auto& [title, value] : section.rows()) out.push_back(title);
        return out;
    };
    auto rows = titles();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_TRUE(rows[0].startsWith(QStringLiteral("Local · ")));
    EXPECT_EQ(std::vector<QString>(rows.begin() + 1, rows.end()),
              (std::vector<QString>{QStringLiteral("Tokyo"), QStringLiteral("London"), QStringLiteral("UTC")}));
    // The rig's clock stands at 10:00 UTC, and Tokyo is nine hours ahead.
    EXPECT_TRUE(section.rows()[1].second.endsWith(QStringLiteral("· 19:00"))) << section.rows()[1].second.toStdString();

    // The rows follow a change of the setting with no new sample published.
    rig.settings.store.setValue(TirelDashboardState::clockZonesKey, QStringLiteral("America/New_York"));
    rows = titles();
    EXPECT_EQ(std::vector<QString>(rows.begin() + 1, rows.end()), (std::vector<QString>{QStringLiteral("New York")}));

    // Chosen and local: one row, the local one.
    const test::ScopedTimeZone local("America/New_York");
    // Written after the time zone was switched, so that the rows are worked out against New York
    // as the local zone.
    rig.settings.store.setValue(TirelDashboardState::clockZonesKey, QStringLiteral("America/New_York,UTC"));
    EXPECT_EQ(titles(), (std::vector<QString>{QStringLiteral("Local · New York"), QStringLiteral("UTC")}));
}

TEST(SectionViews, GpuBlocksFollowTheDeviceList) {
    SectionRig rig;
    TirelGPUSection section(rig.state);
    // Looked up once and kept: the label is hidden and shown again, not rebuilt, so the pointer
    // stays good through the test.
    const TirelText* empty = labelWithText(&section, QStringLiteral("GPU utilization unavailable"));
    ASSERT_NE(empty, nullptr);
    EXPECT_FALSE(empty->isHidden());

    TirelSnapshot s = at(0);
    s.gpus = {{1, "Integrated", 37.5}, {2, "Discrete", std::nullopt}};
    rig.publish(s);
    QPointer<QWidget> first = section.block(1);
    ASSERT_TRUE(first);
    EXPECT_NE(section.block(2), nullptr);
    EXPECT_TRUE(empty->isHidden());

    s.date = test::at(2);
    // Drops device 2. Blocks are matched by device id, so device 1 must keep the very same widget.
    s.gpus.pop_back();
    rig.publish(s);
    EXPECT_EQ(section.block(1), first.data());
    EXPECT_EQ(section.block(2), nullptr);

    s.date = test::at(4);
    s.gpus.clear();
    rig.publish(s);
    // With the last device gone its block is deleted and the empty text comes back.
    EXPECT_TRUE(first.isNull());
    EXPECT_FALSE(empty->isHidden());
}

} // namespace
} // namespace quarno
