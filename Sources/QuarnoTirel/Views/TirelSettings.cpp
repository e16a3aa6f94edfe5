/*
 * Builds the tabbed settings page and keeps its controls in step with the settings store, the
 * accessibility settings and the model. Each picker on the General tab writes the user's choice to
 * the store and shows the stored value again when the store reports a change to its key. The
 * transparency slider, its percentage and the messages below it are filled by one refresh, which
 * runs at the end of construction and again on the signals connected there. The General page must
 * exist before that refresh, since it makes the widgets the refresh writes to. Tab icons are drawn
 * again when the palette changes.
 */
#include "QuarnoTirel/Views/TirelSettings.h"

#include "QuarnoPlatform/AccessibilitySettings.h"
#include "QuarnoPlatform/SettingsStore.h"
#include "QuarnoTirel/Shell/TirelHotCornerSettings.h"
#include "QuarnoTirel/Shell/TirelLongHistory.h"
#include "QuarnoTirel/Shell/TirelModel.h"
#include "QuarnoTirel/Views/TirelAlertsTab.h"
#include "QuarnoTirel/Views/TirelClocksTab.h"
#include "QuarnoTirel/Views/TirelHistoryTab.h"
#include "QuarnoTirel/Views/TirelModulesTab.h"
#include "QuarnoTirel/Views/TirelSettingsRules.h"
#include "QuarnoTirel/Views/TirelSymbols.h"
#include "QuarnoTirel/Views/TirelText.h"
#include "QuarnoTirel/Visuals/TirelCanvas.h"
#include "QuarnoTirel/Visuals/TirelPalette.h"
#include "QuarnoUI/AppearancePicker.h"
#include "QuarnoUI/LaunchAtLoginSettings.h"
#include "QuarnoUI/SupportSettingsFooter.h"
#include "QuarnoUI/WindowCanvas.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace quarno {

namespace {

const QString edgeKey = QStringLiteral("tirelEdge");
const QString shortcutKey = QStringLiteral("tirelShortcut");
const QString transparencyKey = QStringLiteral("tirelOverlayTransparency");
const QString intervalKey = QStringLiteral("tirelInterval");

// Word wrap makes the label's height depend on its width, which is why sizeHint() asks the General
// page for a height at a given width.
TirelText* note(const QString& text) {
    auto* label = new TirelText(text, TirelPalette::secondary());
    label->setWordWrap(true);
    return label;
}

// A pop-up that shows the stored value (else the fallback) and writes the chosen one.
QComboBox* picker(SettingsStore& settings, const QString& key, const QVariant& fallback,
                  const std::vector<std::pair<QString, QVariant>>& entries) {
    // The box has no parent yet; the form row it is added to takes it over. Its lambdas hold the
    // store by reference, so the store must outlive the box.
    auto* box = new QComboBox;
    for (const auto& [title, value] : entries) box->addItem(title, value);
    // Qt sends activated for a choice by the user, not for setCurrentIndex, so showing a value
    // never writes it back.
    QObject::connect(box, &QComboBox::activated, box,
                     [box, &settings, key](int index) { settings.setValue(key, box->itemData(index)); });
    auto show = [box, &settings, key, fallback] {
        const QVariant stored = settings.value(key);
        int index = -1;
        for (int i = 0; i < box->count(); ++i) {
            const QVariant item = box->itemData(i);
            const bool number = item.typeId() == QMetaType::Double;
            // Entries holding a double are compared as numbers, the others as text. With the
            // intervals 1.0, 2.0 and 5.0, a stored value that reads as 5 selects index 2.
            if (number ? SettingsStore::readsAsNumber(stored) == item.toDouble() : stored.toString() == item.toString())
                index = i;
        }
        const QSignalBlocker blocker(box);
        // A stored value that matches no entry shows the fallback, but the store keeps what it had
        // until the user picks something.
        box->setCurrentIndex(index >= 0 ? index : box->findData(fallback));
    };
    // With the box as context, the connection ends when the box is deleted.
    QObject::connect(&settings, &SettingsStore::changed, box, [show, key](const QString& changed) {
        if (changed == key) show();
    });
    show();
    return box;
}

// Set on the widget handed to addTab, the scroll area rather than the form inside it, because
// refreshIcons() reads it from tabs_->widget(i).
constexpr const char* symbolProperty = "tirelTabSymbol";
// Narrower, the notes of the General tab wrap into more lines than a small screen has room for.
constexpr int narrowest = 600;

QWidget* section(const QString& title, QWidget* body) {
    auto* group = new QGroupBox(title);
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(body);
    return group;
}

QWidget* scrolling(QWidget* form) {
    auto* area = new QScrollArea;
    // setWidget turns the form's background filling on, so it has to be turned off after this call
    // for the canvas to show through.
    area->setWidget(form);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->viewport()->setAutoFillBackground(false);
    form->setAutoFillBackground(false);
    return area;
}

} // namespace

// The model, the store and the accessibility settings are kept as references and must outlive this
// widget. The sections come by value, so filling in the missing factories leaves the caller's copy
// alone.
TirelSettings::TirelSettings(TirelModel& model, SettingsStore& settings, AccessibilitySettings& accessibility,
                             Sections sections, QWidget* parent)
    : QWidget(parent), model_(model), settings_(settings), accessibility_(accessibility), tabs_(new QTabWidget) {
    if (!sections.launchAtLogin)
        sections.launchAtLogin = [] { return new LaunchAtLoginSettings(launchAtLoginDetail()); };
    if (!sections.supportFooter) sections.supportFooter = [] { return new SupportSettingsFooter; };

    // Kept without its scroll area, so that sizeHint() can measure the whole page.
    general_ = buildGeneral(sections);
    tabs_->addTab(scrolling(general_), tr("General"));
    tabs_->addTab(scrolling(new TirelModulesTab(settings_)), tr("Modules"));
    tabs_->addTab(scrolling(new TirelClocksTab(settings_)), tr("Clocks"));
    // The tabs up to here take their icons by position. Without hot corners, Alerts moves from
    // index 4 to index 3, and its own symbol keeps it from getting the hot corner icon.
    if (model_.hotCorners()) {
        tabs_->addTab(new TirelHotCornerSettings(*model_.hotCorners(), settings_), tr("Hot Corners"));
    }
    QWidget* alerts = scrolling(new TirelAlertsTab(settings_));
    alerts->setProperty(symbolProperty, QStringLiteral("bell"));
    tabs_->addTab(alerts, tr("Alerts"));
    if (TirelLongHistory* history = model_.longHistory()) {
        QWidget* page = scrolling(new TirelHistoryTab(*history, settings_));
        page->setProperty(symbolProperty, QStringLiteral("waveform.path.ecg"));
        tabs_->addTab(page, tr("History"));
    }
    tabs_->setDocumentMode(true);
    // Runs after the last addTab, because it walks the tabs present at that moment.
    refreshIcons();

    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(tabs_);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(quarnoWindowCanvas(content, new TirelCanvas(accessibility_)));

    // Only the transparency needs this; the pickers follow their own keys.
    connect(&settings_, &SettingsStore::changed, this, [this](const QString& key) {
        if (key == transparencyKey) refresh();
    });
    connect(&accessibility_, &AccessibilitySettings::changed, this, &TirelSettings::refresh);
    connect(&model_, &TirelModel::shortcutErrorChanged, this, &TirelSettings::refresh);
    connect(&model_, &TirelModel::shortcutNoteChanged, this, &TirelSettings::refresh);
    // The signals report later changes only, so the first values are filled in here.
    refresh();
}

QSize TirelSettings::sizeHint() const {
    // Fonts and styles come with polishing; before the first show they are not there yet.
    ensurePolished();
    // These are the margins of the content widget, which became the parent of the tabs when its
    // layout took them in.
    const QMargins margins = tabs_->parentWidget()->layout()->contentsMargins();
    const int sides = margins.left() + margins.right();
    // With margins of 8 and a tab bar asking for 500, 516 is below the minimum, so the width is
    // 600 and the page is measured at 584.
    const int width = std::max(narrowest, tabs_->tabBar()->sizeHint().width() + sides);
    const int pageWidth = width - sides;
    const int page =
        general_->hasHeightForWidth() ? general_->heightForWidth(pageWidth) : general_->sizeHint().height();
    return {width, margins.top() + tabs_->tabBar()->sizeHint().height() + page + margins.bottom()};
}

// Tab icons are pixmaps: they take the ink of the appearance they were drawn in.
void TirelSettings::refreshIcons() {
    // In the order of the first four addTab calls when hot corners exist; a tab inserted among
    // them needs its symbol at the same place here.
    static const char* const symbols[] = {"gearshape", "square.grid.2x2", "clock",
                                          "arrow.up.left.and.arrow.down.right"};
    const QColor ink = TirelPalette::primary().resolved(*this);
    for (int i = 0; i < tabs_->count(); ++i) {
        // A tab that is not always there names its own symbol.
        QString symbol = tabs_->widget(i)->property(symbolProperty).toString();
        if (symbol.isEmpty() && i < 4) symbol = QString::fromUtf8(symbols[i]);
        if (!symbol.isEmpty()) tabs_->setTabIcon(i, QIcon(TirelSymbols::pixmap(symbol, ink, 16, devicePixelRatioF())));
    }
}

void TirelSettings::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The ink is resolved from this widget, so the base class handles the change first.
    if (event->type() == QEvent::PaletteChange) refreshIcons();
}

// Makes the controls that refresh() fills; both section factories must be set when it is called.
QWidget* TirelSettings::buildGeneral(Sections& sections) {
    auto* page = new QWidget;
    auto* stack = new QVBoxLayout(page);
    stack->setSpacing(12);

    stack->addWidget(section(tr("Appearance"), new AppearancePicker(settings_)));

    auto* overlay = new QWidget;
    auto* form = new QFormLayout(overlay);
    form->setContentsMargins(0, 0, 0, 0);
    edge_ = picker(settings_, edgeKey, QStringLiteral("right"),
                   {{tr("Left", "the side of the screen"), QStringLiteral("left")},
                    {tr("Right", "the side of the screen"), QStringLiteral("right")}});
    form->addRow(tr("Overlay side"), edge_);
    auto* sliderRow = new QHBoxLayout;
    transparency_ = new QSlider(Qt::Horizontal);
    // Whole percent steps, matching the 0 to 0.4 that transparencyToStore() allows.
    transparency_->setRange(0, 40);
    transparency_->setAccessibleName(tr("Overlay transparency"));
    // Position 13 is stored as 0.13. The store's change signal then leads to refresh(), which
    // updates the percentage.
    connect(transparency_, &QSlider::valueChanged, this, [this](int value) {
        settings_.setValue(transparencyKey, TirelSettingsRules::transparencyToStore(value / 100.0));
    });
    percent_ = new QLabel;
    // Keeps the slider from changing length as the text goes from one digit to two.
    percent_->setMinimumWidth(40);
    percent_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    sliderRow->addWidget(transparency_, 1);
    sliderRow->addWidget(percent_);
    form->addRow(tr("Overlay transparency"), sliderRow);
    note_ = note(transparencyHelp());
    form->addRow(note_);
    shortcut_ = picker(settings_, shortcutKey, QStringLiteral("p"),
                       //: Key names as the keyboard and the desktop's keyboard settings show them
                       {{tr("Ctrl+Alt+Super+P (default)"), QStringLiteral("p")},
                        {tr("Ctrl+Alt+Super+M"), QStringLiteral("m")},
                        {tr("Ctrl+Alt+Super+Space"), QStringLiteral("space")},
                        {tr("Off", "no global shortcut"), QStringLiteral("off")}});
    form->addRow(tr("Global shortcut"), shortcut_);
    error_ = new TirelText(QString(), DynamicColor(QColor(0xC0, 0x2B, 0x1E), QColor(0xFF, 0x6B, 0x5C)));
    error_->setWordWrap(true);
    form->addRow(error_);
    shortcutNote_ = note(QString());
    form->addRow(shortcutNote_);
    form->addRow(
        note(tr("Choose where the panel appears. Configure the activation corner separately in Hot "
                "Corners. Pin to keep it open; otherwise Escape or an outside click dismisses it.")));
    stack->addWidget(section(tr("Overlay"), overlay));

    auto* sampling = new QWidget;
    auto* samplingForm = new QFormLayout(sampling);
    samplingForm->setContentsMargins(0, 0, 0, 0);
    // The values must stay doubles: picker() chooses the comparison by number from the entry's
    // type.
    interval_ =
        picker(settings_, intervalKey, 2.0, {{tr("1 second"), 1.0}, {tr("2 seconds"), 2.0}, {tr("5 seconds"), 5.0}});
    samplingForm->addRow(tr("Visible refresh"), interval_);
    samplingForm->addRow(note(tr(
        "Refreshes every 5 seconds while hidden. Up to 15 minutes of history stays in memory. CPU and network need two "
        "samples; a wake or counter reset starts a new baseline.")));
    stack->addWidget(section(tr("Sampling"), sampling));

    // The shared startup and support parts sit in framed groups like the sections above.
    QWidget* startup = sections.launchAtLogin();
    // The group box already carries a title. A widget from another factory fails the cast and
    // stays as it is.
    if (auto* launch = qobject_cast<LaunchAtLoginSettings*>(startup)) launch->setHeaderShown(false);
    stack->addWidget(section(tr("Startup"), startup));
    stack->addWidget(section(tr("Feedback and privacy"), sections.supportFooter()));
    stack->addStretch(1);
    return page;
}

void TirelSettings::refresh() {
    const double t = TirelSettingsRules::transparency(settings_.value(transparencyKey));
    {
        // Without the blocker, showing a value would store it rounded: 0.125 puts the slider at
        // 13, and valueChanged would write 0.13.
        const QSignalBlocker blocker(transparency_);
        transparency_->setValue(static_cast<int>(std::lround(t * 100)));
    }
    percent_->setText(TirelSettingsRules::transparencyPercent(t));
    transparency_->setAccessibleDescription(tr("%1 percent").arg(std::lround(t * 100)));
    const bool reduce = accessibility_.reduceTransparency();
    // Only the control is disabled; the stored transparency stays and is still shown.
    transparency_->setEnabled(!reduce);
    note_->setTextIfChanged(reduce ? reduceTransparencyNote() : transparencyHelp());
    const auto& error = model_.shortcutError();
    error_->setTextIfChanged(error.value_or(QString()));
    error_->setVisible(error.has_value());
    const auto& shortcutNote = model_.shortcutNote();
    shortcutNote_->setTextIfChanged(shortcutNote.value_or(QString()));
    // An error takes precedence: the note shows only while there is no error.
    shortcutNote_->setVisible(shortcutNote.has_value() && !error.has_value());
}

} // namespace quarno
