#pragma once

#include <QString>

#include <optional>

namespace quarno {

// A build number: digits and dots ("212", "1.4.10"), at most 64 bytes. Components compare
// as numbers of any length; a missing component counts as 0, so "2" equals "2.0".
class BuildNumber {
public:
    static constexpr qsizetype maximumLength = 64;

    static std::optional<BuildNumber> parse(const QString& text);
    // Negative, zero or positive, as `a` is older than, equal to or newer than `b`.
    static int compare(const BuildNumber& a, const BuildNumber& b);

    const QString& text() const { return text_; }

    friend bool operator<(const BuildNumber& a, const BuildNumber& b) { return compare(a, b) < 0; }
    friend bool operator==(const BuildNumber& a, const BuildNumber& b) { return compare(a, b) == 0; }

private:
    explicit BuildNumber(QString text) : text_(std::move(text)) {}
    QString text_;
};

} // namespace quarno
