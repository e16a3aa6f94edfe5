/*
 * Builds a tabbed settings page whose pop-ups read and write the settings store directly, with no
 * apply step. Each pop-up also listens to the store, so a change made elsewhere shows up here. The
 * shortcut's error text flows the other way, from the model into a label. The store and the model
 * are held by reference and must outlive the page.
 */
#include "QuarnoTirel/Shell/TirelSettingsPlaceholder.h"

#include "QuarnoPlatform/SettingsStore.h"
#include "QuarnoTirel/Shell/TirelHotCornerSettings.h"
#include "QuarnoTirel/Shell/TirelModel.h"
#include "QuarnoUI/AppearancePicker.h"
#include "QuarnoUI/SupportSettingsFooter.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace quarno {

namespace {

// A pop-up bound to one setting: shows the stored value and writes the chosen one.
QComboBox* choice(SettingsStore& settings, const QString& key, const QVariant& fallback,
                  std::initializer_list<std::pair<const char*, QVariant>> entries, QWidget* owner) {
    // Created without a parent; the form row it is added to takes ownership.
    auto* box = new QComboBox;
    for (const auto& [title, value] : entries) box->addItem(QString::fromUtf8(title), value);
    // Captured by value except for the store, because the lambda lives on in the connection below
    // after this function has returned.
    auto show = [box, &settings, key, fallback] {
        const QVariant stored = settings.value(key).isValid() ? settings.value(key) : fallback;
        int index = -1;
        for (int i = 0; i < box->count(); ++i)
            if (box->itemData(i) == stored) index = i;
        // A stored value that is not among the entries shows the fallback but is not overwritten:
        // an interval of 3.0 displays "2 seconds" and stays 3.0 until the user picks something.
        box->setCurrentIndex(index < 0 ? box->findData(fallback) : index);
    };
    show();
    // activated fires only for a choice by the user, so the setCurrentIndex in show() never writes
    // back to the store.
    QObject::connect(box, &QComboBox::activated, owner,
                     [box, &settings, key](int index) { settings.setValue(key, box->itemData(index)); });
    // With the box as context, the connection ends when the box is destroyed, so show() cannot
    // touch a dead box.
    QObject::connect(&settings, &SettingsStore::changed, box, [show, key](const QString& changed) {
        if (changed == key) show();
    });
    return box;
}

} // namespace

TirelSettingsPlaceholder::TirelSettingsPlaceholder(TirelModel& model, SettingsStore& settings, QWidget* parent)
    : QWidget(parent), tabs_(new QTabWidget) {
    auto* general = new QWidget;
    auto* form = new QFormLayout(general);
    form->addRow(new AppearancePicker(settings));
    form->addRow(QStringLiteral("Sample every"),
                 choice(settings, QStringLiteral("tirelInterval"), 2.0,
                        {{"1 second", 1.0}, {"2 seconds", 2.0}, {"5 seconds", 5.0}}, this));
    form->addRow(QStringLiteral("Overlay edge"),
                 choice(settings, QStringLiteral("tirelEdge"), QStringLiteral("right"),
                        {{"Left", QStringLiteral("left")}, {"Right", QStringLiteral("right")}}, this));
    // These values have to match the ones TirelShortcut::key recognises, since it reads anything
    // unknown as P. The fallback "p" likewise equals the default used in TirelShortcut::update.
    form->addRow(QStringLiteral("Global shortcut"),
                 choice(settings, QStringLiteral("tirelShortcut"), QStringLiteral("p"),
                        {{"Ctrl+Alt+Super+P", QStringLiteral("p")},
                         {"Ctrl+Alt+Super+M", QStringLiteral("m")},
                         {"Ctrl+Alt+Super+Space", QStringLiteral("space")},
                         {"Off", QStringLiteral("off")}},
                        this));
    auto* shortcutError = new QLabel;
    // Plain text keeps Qt from interpreting markup in the message.
    shortcutError->setTextFormat(Qt::PlainText);
    shortcutError->setWordWrap(true);
    shortcutError->setStyleSheet(QStringLiteral("color: #e0533c;"));
    // Without an error the label is hidden, not just emptied.
    auto showError = [shortcutError, &model] {
        shortcutError->setText(model.shortcutError().value_or(QString()));
        shortcutError->setVisible(model.shortcutError().has_value());
    };
    showError();
    connect(&model, &TirelModel::shortcutErrorChanged, shortcutError, showError);
    form->addRow(shortcutError);
    form->addRow(new SupportSettingsFooter);
    tabs_->addTab(general, QStringLiteral("General"));

    // The tab exists only if the model has hot corners at the time the page is built; it is not
    // added later.
    if (model.hotCorners()) tabs_->addTab(new TirelHotCornerSettings(*model.hotCorners(), settings), QStringLiteral("Hot Corners"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    // The layout is already installed on this widget, so adding the tabs here makes this page
    // their parent and owner.
    layout->addWidget(tabs_);
}

} // namespace quarno
