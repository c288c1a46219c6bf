// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/settings_file.h"

#include "files/exclusive_lock.h"
#include "files/file_error.h"
#include "files/path_status.h"
#include "files/shared_locked_file.h"
#include "files/whole_file_writer.h"
#include "settings/settings_file_error.h"

namespace wayquill {

SettingsFile::SettingsFile(std::string fileName) : fileName_(std::move(fileName)) {}

SettingsDocument SettingsFile::load() const {
    if (!existsAsNonFolder(fileName_)) return SettingsDocument();
    std::string content;
    try {
        content = SharedLockedFile(fileName_).readAll();
    } catch (const FileError&) {
        // Not opened, not a regular file, locked by a writer, or not read to its end.
        throw SettingsFileError(FileFailure{FileFailure::Kind::NotOpened, fileName_});
    }
    return SettingsDocument::parse(content, fileName_);
}

void SettingsFile::write(const SettingsDocument& document) const {
    const SettingsFileError unableToCreate(FileFailure{FileFailure::Kind::NotCreated, fileName_});
    const std::string text = document.text();
    // The present file is locked while it is replaced; a new file appears whole through the
    // rename, so there is nothing to lock before it exists.
    const ExclusiveLock present(fileName_);
    if (present.heldByOther()) throw unableToCreate;
    if (!writeFileWhole(fileName_, text)) throw unableToCreate;
}

}  // namespace wayquill
