// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <QTranslator>

namespace wayquill {

// The window's language while the object lives: the translation of the window's texts for
// `locale` (French or German; none for English, the texts of the sources) and Qt's own, for its
// dialogs. The program takes the user's locale as Qt reads it: LANGUAGE, LC_ALL, LC_MESSAGES,
// LANG, so English under LANG=C.
class WindowLanguage {
  public:
    explicit WindowLanguage(const QLocale& locale = QLocale());
    WindowLanguage(const WindowLanguage&) = delete;
    WindowLanguage& operator=(const WindowLanguage&) = delete;
    ~WindowLanguage();

    // A translation of the window's texts was found for the locale.
    bool translated() const { return translated_; }

  private:
    QTranslator window_;
    QTranslator qt_;
    bool translated_ = false;
    bool qtTranslated_ = false;
};

}  // namespace wayquill
