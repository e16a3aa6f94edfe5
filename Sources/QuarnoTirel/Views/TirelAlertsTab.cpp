/*
 * Builds the alert settings page from the tables in TirelAlertPreferences, one checkable group for
 * each rule, and keeps it in step with the settings store. Every control bears its settings key as
 * object name. A user's change is written to the store under that key; a change signalled by the
 * store runs refresh, which matches controls to table items by name and shows their values with
 * signals blocked. The list of past alerts is read-only and is rebuilt by refreshRecord.
 */
#include "QuarnoTirel/Views/TirelAlertsTab.h"

#include "QuarnoPlatform/SettingsStore.h"
#include "QuarnoTirel/Shell/TirelAlertPreferences.h"
#include "QuarnoTirel/Shell/TirelAlertRecord.h"
#include "QuarnoTirel/Shell/TirelAlertTexts.h"
#include "QuarnoTirel/Views/TirelText.h"
#include "QuarnoTirel/Visuals/TirelPalette.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLocale>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstring>

namespace quarno {

namespace {

// The wording around one number. The strings are only marked for translation here and go through
// tr() when the form is built, since this table is set up without regard to the language in use.
struct Look {
    const char* key;
    const char* label;
    const char* suffix;
    const char* atZero = nullptr;
};

// How each number is asked for.
const Look looks[] = {
    {"tirelAlertCPUPercent", QT_TRANSLATE_NOOP("quarno::TirelAlertsTab", "Above"),
     QT_TRANSLATE_NOOP("quarno::TirelAlertsTab", " % of one core")},
    {"tirelAlertCPUMinutes", QT_TRANSLATE_NOOP("quarno::TirelAlertsTab", "For"),
     QT_TRANSLATE_NOOP("quarno::TirelAlertsTab", " min")},
    {"tirelAlertPressureMinutes", QT_TRANSLATE_NOOP("quarno::TirelAlertsTab", "For"),
     QT_TRANSLATE_NOOP("quarno::TirelAlertsTab", " min")},
    {"tirelAlertDiskPercent", QT_TRANSLATE_NOOP("quarno::TirelAlertsTab", "Free space below"),
     QT_TRANSLATE_NOOP("quarno::TirelAlertsTab", " %")},
    {"tirelAlertDiskGB", QT_TRANSLATE_NOOP("quarno::TirelAlertsTab", "Or below"),
     QT_TRANSLATE_NOOP("quarno::TirelAlertsTab", " GB")},
    {"tirelAlertDiskMinutes", QT_TRANSLATE_NOOP("quarno::TirelAlertsTab", "For"),
     QT_TRANSLATE_NOOP("quarno::TirelAlertsTab", " min")},
    {"tirelAlertThermalMinutes", QT_TRANSLATE_NOOP("quarno::TirelAlertsTab", "For"),
     QT_TRANSLATE_NOOP("quarno::TirelAlertsTab", " min")},
    {"tirelAlertMemoryGiB", QT_TRANSLATE_NOOP("quarno::TirelAlertsTab", "Resident size above"),
     QT_TRANSLATE_NOOP("quarno::TirelAlertsTab", " GiB")},
    {"tirelAlertMemoryGrowthGiB", QT_TRANSLATE_NOOP("quarno::TirelAlertsTab", "Or growing by"),
     QT_TRANSLATE_NOOP("quarno::TirelAlertsTab", " GiB")},
    {"tirelAlertMemoryGrowthMinutes", QT_TRANSLATE_NOOP("quarno::TirelAlertsTab", "Within"),
     QT_TRANSLATE_NOOP("quarno::TirelAlertsTab", " min")},
    {"tirelAlertBatteryPercent", QT_TRANSLATE_NOOP("quarno::TirelAlertsTab", "Charge below"),
     QT_TRANSLATE_NOOP("quarno::TirelAlertsTab", " %")},
    {"tirelAlertBatteryMinutes", QT_TRANSLATE_NOOP("quarno::TirelAlertsTab", "For"),
     QT_TRANSLATE_NOOP("quarno::TirelAlertsTab", " min"), QT_TRANSLATE_NOOP("quarno::TirelAlertsTab", "At once")},
};

// Null for a key without an entry; the form then shows the key itself as the label and no suffix.
const Look* look(const QString& key) {
    for (const auto& each : looks)
        if (key == QLatin1String(each.key)) return &each;
    return nullptr;
}

} // namespace

TirelAlertsTab::TirelAlertsTab(SettingsStore& settings, QWidget* parent) : QWidget(parent), settings_(settings) {
    auto* page = new QVBoxLayout(this);
    page->setSpacing(12);
    auto* intro = new TirelText(tr("Quarno Tirel tells you when something needs attention and names the cause. An "
                                   "alert comes once; it comes again only after its cause has cleared for as long, "
                                   "and at most every 30 minutes for the same cause."),
                                TirelPalette::secondary());
    intro->setWordWrap(true);
    page->addWidget(intro);

    auto* recent = new QGroupBox(tr("Recent alerts"));
    auto* stack = new QVBoxLayout(recent);
    // This text and the list below share the group, and refreshRecord shows one or the other.
    empty_ = new TirelText(tr("No alerts yet."), TirelPalette::secondary());
    stack->addWidget(empty_);
    record_ = new QTreeWidget;
    record_->setColumnCount(2);
    record_->setHeaderLabels({tr("When"), tr("Alert")});
    record_->setRootIsDecorated(false);
    record_->setAlternatingRowColors(true);
    record_->setWordWrap(true);
    record_->setSelectionMode(QAbstractItemView::NoSelection);
    record_->header()->setStretchLastSection(true);
    record_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    // With a fixed height a long record scrolls inside the list and does not push the rules down
    // the page.
    record_->setFixedHeight(150);
    record_->setAccessibleName(tr("Recent alerts"));
    stack->addWidget(record_);
    page->addWidget(recent);

    for (const TirelAlertRule rule : allTirelAlertRules) {
        auto* group = new QGroupBox(TirelAlertTexts::ruleTitle(rule));
        // Qt disables the contents of an unchecked group, so a rule's level and numbers can be
        // edited only while the rule is on.
        group->setCheckable(true);
        auto* form = new QFormLayout(group);
        form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
        for (const auto& item : TirelAlertPreferences::switches()) {
            if (item.rule != rule) continue;
            group->setObjectName(item.key);
            // The key is captured by value because the loop's item is out of scope when the signal
            // arrives. toggled also fires when code changes the state, hence the blocker in
            // refresh.
            connect(group, &QGroupBox::toggled, this, [this, key = item.key](bool on) { settings_.setValue(key, on); });
            switches_.push_back(group);
        }
        for (const auto& item : TirelAlertPreferences::levels()) {
            if (item.rule != rule) continue;
            auto* box = new QComboBox;
            box->setMinimumWidth(150);
            box->setObjectName(item.key);
            // The translated title is what the user sees; the untranslated choice travels as item
            // data and is what gets stored, so a change of language leaves the setting readable.
            for (const QString& choice : item.choices) box->addItem(levelTitle(choice), choice);
            // activated reports only the user's own choice, unlike toggled and valueChanged.
            connect(box, &QComboBox::activated, this,
                    [this, box, key = item.key](int index) { settings_.setValue(key, box->itemData(index)); });
            form->addRow(tr("Level"), box);
            levels_.push_back(box);
        }
        for (const auto& item : TirelAlertPreferences::numbers()) {
            if (item.rule != rule) continue;
            const Look* shown = look(item.key);
            auto* spin = new QDoubleSpinBox;
            spin->setObjectName(item.key);
            spin->setDecimals(0);
            spin->setMinimumWidth(150);
            // The range is set before valueChanged is connected. A new box holds 0, so a minimum
            // of 1 would move it to 1, and a connection made earlier would write that over the
            // stored setting.
            spin->setRange(item.minimum, item.maximum);
            if (shown) spin->setSuffix(tr(shown->suffix));
            // Qt shows this text in place of the number at the box's minimum, so it stands for
            // zero only while item.minimum is 0.
            if (shown && shown->atZero) spin->setSpecialValueText(tr(shown->atZero));
            connect(spin, &QDoubleSpinBox::valueChanged, this,
                    [this, key = item.key](double value) { settings_.setValue(key, value); });
            form->addRow(shown ? tr(shown->label) : item.key, spin);
            numbers_.push_back(spin);
        }
        page->addWidget(group);
    }

    page->addStretch(1);

    // The record's key is tested first, so a new alert rebuilds just the list and leaves the
    // controls alone, whether or not that key has the common prefix.
    connect(&settings_, &SettingsStore::changed, this, [this](const QString& key) {
        if (key == TirelAlertRecord::key) refreshRecord();
        else if (key.startsWith(QLatin1String("tirelAlert"))) refresh();
    });
    // Until this first fill the controls hold Qt's initial values, not the settings.
    refresh();
    refreshRecord();
}

// Compares the stored, untranslated names. Any name other than the first two gets the title for
// Critical.
QString TirelAlertsTab::levelTitle(const QString& level) {
    if (level == QLatin1String("Warning")) return tr("Warning or worse");
    if (level == QLatin1String("Serious")) return tr("Serious or worse");
    return tr("Critical");
}

void TirelAlertsTab::refresh() {
    for (auto* group : switches_) {
        for (const auto& item : TirelAlertPreferences::switches()) {
            if (item.key != group->objectName()) continue;
            // Without the blocker, setChecked would emit toggled and write the value just read
            // back to the store, turning a default that is merely shown into a stored choice.
            const QSignalBlocker blocker(group);
            group->setChecked(TirelAlertPreferences::enabled(settings_, item));
        }
    }
    for (auto* box : levels_)
        for (const auto& item : TirelAlertPreferences::levels())
            if (item.key == box->objectName()) {
                const QSignalBlocker blocker(box);
                // findData gives -1 for a level that is not among the choices, which leaves the
                // box with nothing selected.
                box->setCurrentIndex(box->findData(TirelAlertPreferences::level(settings_, item)));
            }
    for (auto* spin : numbers_)
        for (const auto& item : TirelAlertPreferences::numbers())
            if (item.key == spin->objectName()) {
                const QSignalBlocker blocker(spin);
                // The box has no decimals, so 2.7 would appear as 3; with signals blocked, the
                // rounded number is not written back.
                spin->setValue(TirelAlertPreferences::number(settings_, item));
            }
}

void TirelAlertsTab::refreshRecord() {
    const auto entries = TirelAlertRecord::read(settings_);
    // Deletes the old rows, so any item pointer taken from record() before this is dead
    // afterwards.
    record_->clear();
    const QLocale locale;
    for (const auto& entry : entries) {
        const QDateTime local = entry.date.toLocalTime();
        // Passing the tree as parent appends the row and gives the tree ownership, so rows keep
        // the order in which read() returns them.
        auto* item = new QTreeWidgetItem(record_);
        item->setText(0, locale.toString(local.time(), QLocale::ShortFormat) + QLatin1Char('\n') +
                             locale.toString(local.date(), QLocale::ShortFormat));
        // The body goes on a second line; an alert without one gets no trailing line break, which
        // would make its row taller.
        item->setText(1, entry.body.isEmpty() ? entry.summary : entry.summary + QLatin1Char('\n') + entry.body);
        // Tooltips read markup: the full text goes in escaped.
        item->setToolTip(1, QStringLiteral("<p>%1</p>")
                                .arg(item->text(1).toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"))));
        // Rows can be several lines high; top alignment keeps the time level with the start of the
        // summary.
        item->setTextAlignment(0, Qt::AlignLeft | Qt::AlignTop);
        item->setTextAlignment(1, Qt::AlignLeft | Qt::AlignTop);
    }
    empty_->setVisible(entries.empty());
    record_->setVisible(!entries.empty());
}

} // namespace quarno
