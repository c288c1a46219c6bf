// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "conversion/failures/failure.h"
#include "settings/settings_file_error.h"

namespace wayquill {

// A failure as the error dialog words it, in the window's language: made from the failure's kind
// and its values, which stay as they are (file names, line and position numbers, the token, a
// fault's own detail). Without a translation the words are the converter's (failureText), byte
// for byte. Each kind has its own words: a kind added to Failure without them does not compile.
QString failureWords(const Failure& failure);

// The settings file's failure in the window's language, the same way.
QString settingsFailureWords(const SettingsFailure& failure);

}  // namespace wayquill
