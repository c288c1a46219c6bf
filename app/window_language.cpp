// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window_language.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace wayquill {

WindowLanguage::WindowLanguage(const QLocale& locale) {
    // The build embeds the window's translations (cmake/translations.cmake); load() tries the
    // locale's languages in the user's order of preference, "wayquill_fr_FR" then "wayquill_fr".
    translated_ = window_.load(locale, QStringLiteral("wayquill"), QStringLiteral("_"),
                               QStringLiteral(":/i18n"));
    if (translated_) QCoreApplication::installTranslator(&window_);
    // Qt's own in the window's language only: an English window keeps English dialogs.
    if (translated_) {
        qtTranslated_ = qt_.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                                 QLibraryInfo::path(QLibraryInfo::TranslationsPath));
        if (qtTranslated_) QCoreApplication::installTranslator(&qt_);
    }
}

WindowLanguage::~WindowLanguage() {
    if (qtTranslated_) QCoreApplication::removeTranslator(&qt_);
    if (translated_) QCoreApplication::removeTranslator(&window_);
}

}  // namespace wayquill
