#pragma once

#include <QTranslator>

namespace quarno {

// The singular of the app's counted English sentences ("for %n minutes" with n = 1), which
// Qt takes from a translation file only. Installed first, so that any real translation
// installed later wins.
class TirelEnglishPlurals final : public QTranslator {
    Q_OBJECT
public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override { return false; }
};

} // namespace quarno
