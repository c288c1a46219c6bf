// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/settings_store.h"

#include <array>
#include <string_view>

#include "settings/settings_file_error.h"

namespace wayquill {
namespace {

// The owners of the property store: the application object, which has no name and so goes by its
// class name, and the main window.
constexpr std::array<std::string_view, 2> kElementPath{"TApplication", "Form1"};

}  // namespace

SettingsStore::SettingsStore(std::string fileName) : file_(std::move(fileName)) {}

WindowSettings SettingsStore::restore(const WindowSettings& current, const WindowLimits& limits) {
    try {
        const SettingsDocument document = file_.load();
        StoredTexts stored;
        for (std::string& key : settingKeys()) {
            if (auto text = document.value(kElementPath, key))
                stored.emplace(std::move(key), std::move(*text));
        }
        return restoredSettings(current, stored, limits);
    } catch (const SettingsFileError&) {
        readFailed_ = true;
        throw;
    }
}

void SettingsStore::save(const WindowSettings& settings) {
    if (readFailed_) return;
    SettingsDocument document = file_.load();
    bool changed = false;
    for (const StoredSetting& setting : settingsToStore(settings)) {
        changed = document.setValue(kElementPath, setting.key, setting.text) || changed;
    }
    if (changed) file_.write(document);
}

}  // namespace wayquill
