#pragma once

#include <QAccessibleWidget>

namespace quarno {

class TirelSummaryCard;

// A summary card as one element for assistive technologies: a button named "<title>:
// <headline>", the spoken summary as its value, the open or close hint as its help and
// description, checked and selected while its details are open, pressed to toggle them.
// The labels inside are not elements of their own.
class TirelCardAccessible : public QAccessibleWidget {
public:
    explicit TirelCardAccessible(TirelSummaryCard* card);

    // Installs the factory for cards and for the drawings that say nothing (symbols, app
    // icons); safe to call again.
    static void install();
    // Marks a plain widget as a drawing that assistive technologies leave out.
    static void hide(QWidget* widget);

    QString text(QAccessible::Text kind) const override;
    QAccessible::State state() const override;
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QStringList actionNames() const override;
    void doAction(const QString& action) override;

private:
    TirelSummaryCard* card() const;
};

} // namespace quarno
