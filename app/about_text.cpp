// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/about_text.h"

#include <QCoreApplication>

#include "conversion/output/program_version.h"

namespace wayquill {

namespace {

// A line of the about box in the window's language.
std::string line(const char* text, std::string_view value = {}) {
    // The context has to match the one in each QT_TRANSLATE_NOOP below, or no translation is
    // found. Without a translation, Qt returns the English text unchanged.
    QString translated = QCoreApplication::translate("wayquill::TForm1", text);
    // Only a non-empty value fills %1, so the licence line, which has no %1, passes nothing.
    if (!value.empty()) translated = translated.arg(QString::fromUtf8(value.data(), value.size()));
    return translated.toStdString();
}

}  // namespace

std::string aboutText(std::string_view contactLabel, std::string_view contactAddress) {
    std::string text = "Wayquill\n";
    text.append(line(QT_TRANSLATE_NOOP("wayquill::TForm1", "Version: %1"), kProgramVersion));
    text.append("\n\n");
    text.append(line(QT_TRANSLATE_NOOP("wayquill::TForm1", "Build: %1"), kBuildDate));
    text.append("\n\n");
    // The contact's label and address go in as given; nothing is translated here.
    text.append(contactLabel).append(": ").append(contactAddress);
    text.append("\n\n");
    text.append(line(QT_TRANSLATE_NOOP("wayquill::TForm1", "Licence: GNU GPL version 3 or later")));
    return text;
}

}  // namespace wayquill
