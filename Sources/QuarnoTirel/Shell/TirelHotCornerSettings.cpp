/*
 * Builds the form for the screen-corner settings and keeps it in step with the stored values and
 * the controller's state. A control writes its value to the settings store and does not touch the
 * rest of the form; the store's change signal then brings the form up to date. The controller's
 * own signal does the same for conflicts, tests and status. Both paths end in one method that
 * redraws everything from scratch, so it must never cause a write itself.
 */
#include "QuarnoTirel/Shell/TirelHotCornerSettings.h"

#include "QuarnoPlatform/SettingsStore.h"
#include "QuarnoTirel/Shell/TirelHotCorners.h"
#include "QuarnoTirel/Views/TirelTexts.h"
#include "QuarnoUI/AppTheme.h"
#include "QuarnoUI/QuarnoControlFocus.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QStandardPaths>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace quarno {

namespace {

QString text(std::string_view view) { return QString::fromUtf8(view.data(), static_cast<qsizetype>(view.size())); }

// The scale applies to a 13 pixel base, rounded and never below 9: 0.92 gives 11.96, so 12 pixels,
// and 0.85 gives 11.05, so 11. The label has no parent yet; the layout it is added to gives it
// one.
QLabel* note(const QString& content, double scale, bool secondary) {
    auto* label = new QLabel(content);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setPixelSize(std::max(9, static_cast<int>(std::lround(13 * scale))));
    label->setFont(font);
    if (secondary) label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

QString waitText(std::optional<double> stored) { return TirelTexts::number("%.1f s", stored.value_or(0.4)); }

} // namespace

// The variable is a colon-separated list, so "ubuntu:GNOME" matches GNOME. The desktop's name
// alone is not enough: its settings program must also be on the search path, or no tool is
// offered.
std::optional<TirelHotCornerSettings::SettingsTool> TirelHotCornerSettings::desktopSettingsTool() {
    const QStringList desktops = qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(QLatin1Char(':'));
    const auto available = [](const QString& program) { return !QStandardPaths::findExecutable(program).isEmpty(); };
    if (desktops.contains(QLatin1String("KDE"), Qt::CaseInsensitive) && available(QStringLiteral("systemsettings")))
        return SettingsTool{QStringLiteral("systemsettings"), {QStringLiteral("kcm_kwinscreenedges")}};
    if (desktops.contains(QLatin1String("GNOME"), Qt::CaseInsensitive) &&
        available(QStringLiteral("gnome-control-center")))
        return SettingsTool{QStringLiteral("gnome-control-center"), {QStringLiteral("multitasking")}};
    return std::nullopt;
}

bool TirelHotCornerSettings::desktopCornerIsASwitch() {
    return qEnvironmentVariable("XDG_CURRENT_DESKTOP")
        .split(QLatin1Char(':'))
        .contains(QLatin1String("GNOME"), Qt::CaseInsensitive);
}

// The rows are built first, then the signals are connected, and the closing update() fills in the
// stored values. The controller and the store are kept by reference and must outlive the form.
TirelHotCornerSettings::TirelHotCornerSettings(TirelHotCorners& controller, SettingsStore& settings, QWidget* parent)
    : QWidget(parent), controller_(controller), settings_(settings) {
    const DynamicColor accent = AppTheme::accent(AppTheme::Product::tirel);
    auto focus = [&accent](QWidget* control) { return quarnoControlFocus(control, accent, 5); };

    auto* form = new QFormLayout;
    form_ = form;
    enabled_ = new QCheckBox(tr("Open Tirel from a screen corner"));
    focus(enabled_);
    form->addRow(enabled_);

    corner_ = new QComboBox;
    // Each item shows a translated title but carries the raw value as its data. The raw value is
    // what gets stored, so a change of language does not invalidate the setting.
    for (TirelCorner corner : allTirelCorners)
        corner_->addItem(TirelHotCorners::cornerTitle(corner), text(rawValue(corner)));
    focus(corner_);
    form->addRow(tr("Activation corner"), corner_);

    modifier_ = new QComboBox;
    for (TirelCornerModifier modifier : allTirelCornerModifiers)
        modifier_->addItem(TirelHotCorners::modifierTitle(modifier), text(rawValue(modifier)));
    focus(modifier_);
    form->addRow(tr("Hold modifier"), modifier_);

    auto* waitRow = new QHBoxLayout;
    waitRow_ = waitRow;
    //: A label before the slider that sets how long the pointer rests in the corner
    waitRow->addWidget(new QLabel(tr("Wait")));
    delay_ = new QSlider(Qt::Horizontal);
    // The slider holds whole numbers, so 2 to 20 stands for 0.2 to 2.0 seconds, the same limits
    // that TirelHotCorners::effectiveDelay applies. Change both together.
    delay_->setRange(2, 20); // tenths of a second
    delay_->setSingleStep(1);
    delay_->setPageStep(1);
    focus(delay_);
    waitRow->addWidget(delay_, 1);
    waitValue_ = new QLabel;
    waitValue_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    waitValue_->setFixedWidth(45);
    waitValue_->setAlignment(Qt::AlignCenter);
    waitRow->addWidget(waitValue_);
    form->addRow(waitRow);

    desktopWatch_ = note(tr("KWin watches the corner on this session: its own edge delay applies, and held keys "
                            "are not checked."),
                         0.92, true);
    form->addRow(desktopWatch_);
    everyDisplay_ = note(tr("Works on every display. Leave the corner before activating it again. No "
                            "Accessibility permission is required."),
                         0.92, true);
    form->addRow(everyDisplay_);

    // The warning, the advice and the two buttons share one container, so a single call in
    // update() shows or hides them all.
    conflictRows_ = new QWidget;
    auto* conflictLayout = new QVBoxLayout(conflictRows_);
    conflictLayout->setContentsMargins(0, 0, 0, 0);
    auto* warningRow = new QHBoxLayout;
    auto* warningIcon = new QLabel;
    warningIcon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(16, 16));
    warningRow->addWidget(warningIcon, 0, Qt::AlignTop);
    conflictText_ = new QLabel;
    conflictText_->setTextFormat(Qt::PlainText);
    conflictText_->setWordWrap(true);
    conflictText_->setStyleSheet(QStringLiteral("color: #e08a00;"));
    warningRow->addWidget(conflictText_, 1);
    conflictLayout->addLayout(warningRow);
    // The wording is chosen once, when the form is built, since the desktop does not change while
    // the program runs.
    advice_ = note(desktopCornerIsASwitch()
                       ? tr("GNOME's hot corner is one switch for the top left corner, whatever keys are held: turn "
                            "off Hot Corner in Settings → Multitasking, or choose another corner for Tirel.")
                       : tr("In your desktop's screen-edge settings, choose ‘—’ to free the corner, or "
                            "hold a modifier while selecting the native action. Then choose a different "
                            "Tirel modifier and test."),
                   0.92, false);
    conflictLayout->addWidget(advice_);
    suggestion_ = new QPushButton;
    focus(suggestion_);
    conflictLayout->addWidget(suggestion_, 0, Qt::AlignLeft);
    openSettings_ = new QPushButton(tr("Open Desktop Settings"));
    focus(openSettings_);
    openSettings_->setVisible(desktopSettingsTool().has_value());
    conflictLayout->addWidget(openSettings_, 0, Qt::AlignLeft);
    form->addRow(conflictRows_);

    clearRow_ = new QWidget;
    auto* clearLayout = new QHBoxLayout(clearRow_);
    clearLayout->setContentsMargins(0, 0, 0, 0);
    auto* clearIcon = new QLabel;
    clearIcon->setPixmap(style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(16, 16));
    clearLayout->addWidget(clearIcon);
    clearLayout->addWidget(note(tr("No conflicting desktop action detected"), 1, true), 1);
    form->addRow(clearRow_);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* check = new QPushButton(tr("Check Desktop Settings"));
    focus(check);
    buttons->addWidget(check);
    test_ = new QPushButton;
    focus(test_);
    buttons->addWidget(test_);
    buttons->addStretch();
    form->addRow(buttons);

    status_ = note(QString(), 0.92, false);
    form->addRow(status_);
    // The 20 seconds in this text is a literal, as it is in the controller's test message; neither
    // follows testDuration, so all three have to be changed together.
    form->addRow(note(tr("Testing lasts 20 seconds and does not enable the feature permanently. Tirel "
                         "never changes your desktop corner settings. Other apps may also register "
                         "corner actions."),
                      0.85, true));
    setLayout(form);

    connect(enabled_, &QCheckBox::toggled, this,
            [this](bool on) { settings_.setValue(TirelHotCorners::enabledKey, on); });
    // The activated signal comes only from the user's choice and not from setCurrentIndex(), which
    // is why update() needs no signal blocker for the two combo boxes.
    connect(corner_, &QComboBox::activated, this,
            [this](int index) { settings_.setValue(TirelHotCorners::cornerKey, corner_->itemData(index)); });
    connect(modifier_, &QComboBox::activated, this,
            [this](int index) { settings_.setValue(TirelHotCorners::modifierKey, modifier_->itemData(index)); });
    // Tenths go back to seconds here, so position 4 stores 0.4. The label beside the slider is not
    // set here; it follows through the store's change signal.
    connect(delay_, &QSlider::valueChanged, this,
            [this](int tenths) { settings_.setValue(TirelHotCorners::delayKey, tenths / 10.0); });
    // The suggestion is asked for again at the click, because the one on the button may have
    // lapsed since it was drawn.
    connect(suggestion_, &QPushButton::clicked, this, [this] {
        if (auto suggested = controller_.suggestedModifier())
            settings_.setValue(TirelHotCorners::modifierKey, text(rawValue(*suggested)));
    });
    // Started detached, so the settings program keeps running after this app quits.
    connect(openSettings_, &QPushButton::clicked, this, [] {
        if (auto tool = desktopSettingsTool()) QProcess::startDetached(tool->program, tool->arguments);
    });
    connect(check, &QPushButton::clicked, this, [this] { controller_.refresh(); });
    connect(test_, &QPushButton::clicked, this, [this] {
        if (controller_.testing()) controller_.cancelTest();
        else controller_.test();
    });
    connect(&controller_, &TirelHotCorners::changed, this, &TirelHotCornerSettings::update);
    // A started controller handles the same change in a queued call. This update() can therefore
    // show the new value beside the old conflict, until the controller's changed signal brings a
    // second one.
    connect(&settings_, &SettingsStore::changed, this, [this](const QString& key) {
        if (key.startsWith(QLatin1String("tirelCorner"))) update();
    });
    update();
}

// The desktop's corner settings may have changed while the form was hidden. The refresh ends in
// the changed signal, which redraws the form.
void TirelHotCornerSettings::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    controller_.refresh();
}

bool TirelHotCornerSettings::showsModifierAndWait() const { return !controller_.watchedByDesktop(); }

// Hides QWidget::update(), so a plain repaint of this widget has to name the base class. It must
// not call the controller's refresh(), which emits changed on each call and would lead straight
// back here.
void TirelHotCornerSettings::update() {
    {
        // Unlike the combo boxes, these two signal on changes made by code as well. Without the
        // blockers, a stored wait of 5.0 would be clamped to position 20 and written back as 2.0
        // merely by showing the form.
        const QSignalBlocker blockEnabled(enabled_);
        const QSignalBlocker blockDelay(delay_);
        enabled_->setChecked(settings_.boolValue(TirelHotCorners::enabledKey).value_or(false));
        // The fallbacks here and for the modifier below repeat those in TirelHotCorners::corner()
        // and modifier(); if they differed, the form would show a choice that is not in effect.
        const QString corner = settings_.stringValue(TirelHotCorners::cornerKey).value_or(QStringLiteral("tr"));
        corner_->setCurrentIndex(corner_->findData(corner));
        const QString modifier = settings_.stringValue(TirelHotCorners::modifierKey).value_or(QStringLiteral("option"));
        modifier_->setCurrentIndex(modifier_->findData(modifier));
        // The stored value, not the effective one; showing the form never writes it.
        const auto stored = settings_.numberValue(TirelHotCorners::delayKey);
        delay_->setValue(static_cast<int>(std::lround(std::clamp(stored.value_or(0.4), 0.2, 2.0) * 10)));
        waitValue_->setText(waitText(stored));
    }
    // Where the desktop watches the corner, its own delay applies and keys are not read.
    const bool available = controller_.available();
    // Hiding the row takes its label along, which hiding only the field would leave behind.
    form_->setRowVisible(modifier_, showsModifierAndWait());
    form_->setRowVisible(waitRow_, showsModifierAndWait());
    form_->setRowVisible(desktopWatch_, controller_.watchedByDesktop());
    form_->setRowVisible(everyDisplay_, available);
    const auto& conflict = controller_.conflict();
    conflictRows_->setVisible(conflict.has_value());
    // The all-clear needs a corner that can be watched at all, so it is withheld when the feature
    // is unavailable and not only when a conflict is found.
    form_->setRowVisible(clearRow_, available && !conflict.has_value());
    conflictText_->setText(conflict.value_or(QString()));
    // Another modifier frees no corner that a plain switch governs.
    const auto suggested = desktopCornerIsASwitch() ? std::nullopt : controller_.suggestedModifier();
    suggestion_->setVisible(suggested.has_value());
    //: %1 is a modifier key ("Alt", "Ctrl")
    if (suggested) suggestion_->setText(tr("Use %1 for Tirel").arg(TirelHotCorners::modifierTitle(*suggested)));
    test_->setText(controller_.testing() ? tr("Cancel Test") : tr("Test Corner"));
    // A running test keeps the button enabled whatever else changes, so that it can be cancelled.
    // Starting one needs an available corner without a conflict.
    test_->setEnabled(controller_.testing() || (!conflict && controller_.available()));
    status_->setVisible(!controller_.status().isEmpty());
    status_->setText(controller_.status());
    status_->setAccessibleName(controller_.status());
}

} // namespace quarno
