#pragma once

#include <QIcon>
#include <QWidget>

#include <cstdint>
#include <functional>

namespace quarno {

// The 16 × 16 icon at the head of a process row: the icon of the app the process runs,
// else the "terminal" symbol. The lookup runs on the main thread, after a new row is
// shown, and once per process: the icons of the last 64 processes shown are remembered,
// so rows that trade processes between samples only swap pictures.
class TirelProcessIcon : public QWidget {
    Q_OBJECT
public:
    using Lookup = std::function<QIcon(int pid)>;
    static constexpr std::size_t rememberedProcesses = 64;

    explicit TirelProcessIcon(int pid = 0, QWidget* parent = nullptr);

    int pid() const { return pid_; }
    bool hasIcon() const { return !icon_.isNull(); }
    // Shows the icon of another process (a pid and its start, as a reused pid is another one).
    void setProcess(int pid, std::uint64_t start);
    // Tests replace the desktop's lookup; it forgets the icons it remembered.
    static void setLookup(Lookup lookup);

    QSize sizeHint() const override { return {16, 16}; }

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void setIcon(const QIcon& icon);
    void lookUp();

    int pid_;
    std::uint64_t start_ = 0;
    bool pending_ = true;
    QIcon icon_;
};

} // namespace quarno
