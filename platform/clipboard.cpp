// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "platform/qt_text.h"

namespace wayquill {

// Both forms go into one QMimeData and are set in a single call, so a paste of either form gets
// the same text.
void SystemClipboard::setTexts(std::string_view plain, std::string_view html) {
    auto* data = new QMimeData;  // the clipboard takes ownership
    data->setText(toQString(plain));
    data->setHtml(toQString(html));
    QGuiApplication::clipboard()->setMimeData(data);
}

}  // namespace wayquill
