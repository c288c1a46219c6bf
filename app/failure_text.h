// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>
#include <string>
#include <string_view>

#include "conversion/failures/failure_message.h"

namespace wayquill {

// The layout of the error dialog's text; its three "%s" take the message, two line feeds and one
// line feed, in this order.
// English; the error dialog shows it in the window's language (context "wayquill::Application").
inline constexpr std::string_view kFailureTextFormat = QT_TRANSLATE_NOOP(
    "wayquill::Application",
    "%s%sPress OK to ignore and risk data corruption.%sPress Abort to kill the program.");

// The whole text of the error dialog for a failure's message, laid out by `format` (its three
// "%s" as kFailureTextFormat's).
std::string failureDialogText(std::string_view message,
                              std::string_view format = kFailureTextFormat);

}  // namespace wayquill
