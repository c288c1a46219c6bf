#include "app/settings_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/settings_file_error.h"
#include "conversion/errors.h"
#include "conversion/shared_locked_file.h"
#include "conversion/whole_file_writer.h"

namespace wayquill {
namespace {

// A descriptor that closes itself, and with it releases its lock.
class Descriptor {
  public:
    explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (descriptor_ >= 0) ::close(descriptor_);
    }
    int get() const { return descriptor_; }
    bool isOpen() const { return descriptor_ >= 0; }

  private:
    int descriptor_;
};

// A folder in the file's place, or a path that cannot be looked at, is as good as no file: the
// save then finds out that it cannot create one.
bool isThere(const std::string& fileName) {
    struct stat status {};
    return ::stat(fileName.c_str(), &status) == 0 && !S_ISDIR(status.st_mode);
}

// Non-blocking throughout, so that neither a named pipe nor another process's lock can hang the
// window.
Descriptor openForLock(const std::string& fileName) {
    return Descriptor(::open(fileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
}

}  // namespace

SettingsFile::SettingsFile(std::string fileName) : fileName_(std::move(fileName)) {}

SettingsDocument SettingsFile::load() const {
    if (!isThere(fileName_)) return SettingsDocument();
    std::string content;
    try {
        content = SharedLockedFile(fileName_).readAll();
    } catch (const ConversionError&) {
        // Not opened, not a regular file, locked by a writer, or not read to its end.
        throw SettingsFileError("Unable to open file \"" + fileName_ + "\"");
    }
    return SettingsDocument::parse(content, fileName_);
}

void SettingsFile::write(const SettingsDocument& document) const {
    const SettingsFileError unableToCreate("Unable to create file \"" + fileName_ + "\"");
    const std::string text = document.text();
    // The present file is locked while it is replaced; a new file appears whole through the
    // rename, so there is nothing to lock before it exists.
    const Descriptor present = openForLock(fileName_);
    if (present.isOpen() && ::flock(present.get(), LOCK_EX | LOCK_NB) != 0) throw unableToCreate;
    if (!writeFileWhole(fileName_, text)) throw unableToCreate;
}

}  // namespace wayquill
