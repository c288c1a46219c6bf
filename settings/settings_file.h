// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "settings/settings_document.h"

namespace wayquill {

// The settings file on disk: read whole under a shared advisory lock, replaced whole under an
// exclusive one, each lock held only while the file is read or written.
class SettingsFile {
  public:
    explicit SettingsFile(std::string fileName);
    const std::string& fileName() const { return fileName_; }

    // The file's document, or a new one (declaration and root "CONFIG") when there is no file; a
    // folder in the file's place counts as no file. Throws SettingsFileError with
    // "Unable to open file \"NAME\"" when the file cannot be opened, locked or read, and with the
    // reader's message when it is not well-formed XML.
    SettingsDocument load() const;

    // Replaces the file by the document, whole or not at all, keeping its permissions; a new file
    // gets read and write permission for everybody less the umask. Throws SettingsFileError with
    // "Unable to create file \"NAME\"" when that fails; the old file then stays as it was.
    void write(const SettingsDocument& document) const;

  private:
    std::string fileName_;
};

}  // namespace wayquill
