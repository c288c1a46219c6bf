// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "settings/settings_file.h"
#include "settings/window_settings.h"

namespace wayquill {

// Keeps the window's settings between program runs in the settings file, as attributes of the
// element "Form1" inside "TApplication" inside the root. One store lives as long as the window.
class SettingsStore {
  public:
    explicit SettingsStore(std::string fileName);
    const std::string& fileName() const { return file_.fileName(); }

    // The settings read from the file into `current` (see restoredSettings); `current` itself when
    // there is no file. Writes nothing. Throws SettingsFileError when the file is there but cannot
    // be read or is not well-formed; the window then keeps `current`, and this store never writes
    // the file, so that a damaged file stays as it is for the user to see.
    WindowSettings restore(const WindowSettings& current, const WindowLimits& limits = {});

    // Reads the file again, sets the six attributes and writes the file when any attribute was
    // added or got a different text; writes nothing otherwise, or when restore failed. Throws
    // SettingsFileError when the file can no longer be read or cannot be written; nothing is
    // written then and a later save tries again.
    void save(const WindowSettings& settings);

  private:
    SettingsFile file_;
    bool readFailed_ = false;
};

}  // namespace wayquill
