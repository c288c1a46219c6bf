// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/settings_file_error.h"

namespace wayquill {
namespace {

std::string textOf(const FileFailure& failure) { return fileFailureText(failure); }

std::string textOf(const SettingsNotWellFormed& failure) {
    return "In \"" + failure.fileName + "\" (line " + std::to_string(failure.line) + ", pos " +
           std::to_string(failure.position) + "): " + failure.problem;
}

}  // namespace

std::string settingsFailureText(const SettingsFailure& failure) {
    // std::visit calls the textOf overload that matches the variant's active member, so every
    // SettingsFailure alternative needs its own textOf overload for this to compile.
    return std::visit([](const auto& kind) { return textOf(kind); }, failure);
}

}  // namespace wayquill
