#pragma once

#include <QComboBox>
#include <QObject>
#include <QString>

#include <array>
#include <functional>
#include <optional>

namespace quarno {

// The pop-up of "System", "Light" and "Dark", reading and writing its value through a binding.
class AppearanceMenu : public QComboBox {
    Q_OBJECT
public:
    // A two-way binding to a string.
    struct Binding {
        std::function<QString()> get;
        std::function<void(const QString&)> set;
    };

    // Writes the value of the chosen item through the binding.
    class Coordinator : public QObject {
    public:
        explicit Coordinator(Binding selection, QObject* parent = nullptr);
        // The pop-up's action: an index outside the table (also -1, nothing chosen) changes nothing.
        void changed(int index);

        Binding selection;
    };

    static constexpr std::array<const char*, 3> values{"system", "light", "dark"};
    static constexpr std::array<const char*, 3> titles{QT_TR_NOOP("System"), QT_TR_NOOP("Light"), QT_TR_NOOP("Dark")};

    // The item showing a value: any value but the three shows "System".
    static int indexFor(const QString& value);
    static std::optional<QString> valueAt(int index);

    explicit AppearanceMenu(Binding selection, QWidget* parent = nullptr);

    // Takes the current binding and shows its value, as after every update of the setting.
    void updateSelection(Binding selection);
    void showBoundValue();

    Coordinator& coordinator() { return *coordinator_; }

private:
    Coordinator* coordinator_;
};

} // namespace quarno
