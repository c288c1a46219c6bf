#include "app/settings_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "app/settings_file_error.h"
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

std::optional<std::string> readAll(int descriptor) {
    std::string content;
    char block[1 << 14];
    for (;;) {
        const ssize_t count = ::read(descriptor, block, sizeof block);
        if (count > 0) {
            content.append(block, static_cast<std::size_t>(count));
        } else if (count == 0) {
            return content;
        } else if (errno != EINTR) {
            return std::nullopt;
        }
    }
}

}  // namespace

SettingsFile::SettingsFile(std::string fileName) : fileName_(std::move(fileName)) {}

SettingsDocument SettingsFile::load() const {
    const SettingsFileError unableToOpen("Unable to open file \"" + fileName_ + "\"");
    if (!isThere(fileName_)) return SettingsDocument();
    const Descriptor file = openForLock(fileName_);
    if (!file.isOpen()) throw unableToOpen;
    struct stat status {};
    if (::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)) throw unableToOpen;
    if (::flock(file.get(), LOCK_SH | LOCK_NB) != 0) throw unableToOpen;
    const std::optional<std::string> content = readAll(file.get());
    if (!content) throw unableToOpen;
    return SettingsDocument::parse(*content, fileName_);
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
