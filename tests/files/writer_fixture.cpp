// SPDX-License-Identifier: GPL-3.0-or-later
#include "writer_fixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <stdexcept>

namespace wayquill {

// Google Test calls this to show the parameter in its messages, so a failing case names its way in
// words rather than as raw bytes.
void PrintTo(PendingFile pending, std::ostream* out) {
    *out << (pending == PendingFile::unnamedWherePossible ? "unnamed where possible"
                                                          : "hidden name");
}

}  // namespace wayquill

namespace wayquill::testing {
namespace fs = std::filesystem;

FolderState stateOf(const fs::path& folder) {
    // Keys are relative names, so a nested entry reads like "data/target.gpx". Two calls compare
    // equal only when every name, link text, mode and content matches.
    FolderState state;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = entry.path().lexically_relative(folder).string();
        // symlink_status, not status, so a link counts as a link and a dangling or looping link
        // does not make the walk fail.
        const fs::file_status status = entry.symlink_status();
        if (fs::is_symlink(status)) {
            // A link is kept by its text, never by its target, so a write that went through a link
            // shows only at the target's own name.
            state[name] = "-> " + fs::read_symlink(entry.path()).string();
        } else if (fs::is_directory(status)) {
            state[name] = "/";
        } else {
            // factsOf uses lstat and masks the type bits, so the mode here compares directly with
            // values such as 0644.
            state[name] = fileState(factsOf(entry.path()).mode, readFile(entry.path()));
        }
    }
    return state;
}

std::string fileState(mode_t mode, std::string_view bytes) {
    // Eight bytes hold the four octal digits of a mode within 07777, the blank and the closing
    // zero. For example, 0644 becomes "0644 " before the bytes are appended.
    char octal[8];
    std::snprintf(octal, sizeof octal, "%04o ", static_cast<unsigned>(mode));
    // Long contents as size and hash, so that a failure message stays readable.
    if (bytes.size() <= 200) return octal + std::string(bytes);
    // Only equality of two states matters, so a hash that differs between standard libraries is
    // still fine within one run.
    return octal + std::to_string(bytes.size()) + " bytes #" +
           std::to_string(std::hash<std::string_view>{}(bytes));
}

mode_t newFileMode() {
    // Read where the kernel shows it, since setting it to learn it would be a change.
    std::ifstream status("/proc/self/status");
    // The line reads like "Umask:\t0022". Cutting six characters leaves "\t0022", which stoul
    // parses in base 8 after skipping the blank. That gives 022, and 0666 & ~022 is 0644.
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("Umask:")) return 0666 & ~std::stoul(line.substr(6), nullptr, 8);
    }
    // Without this line in /proc the mode of a new file is unknown, so the test stops instead of
    // guessing.
    throw std::runtime_error("no umask in /proc/self/status");
}

FileFacts factsOf(const fs::path& file) {
    struct stat status {};
    // A path that cannot be stat'ed gives all-zero facts rather than an error, so a missing file
    // shows as mode 0.
    if (::lstat(file.c_str(), &status) != 0) return {};
    return {status.st_mode & 07777, status.st_uid, status.st_gid, status.st_ino};
}

std::string textOf(char letter, std::size_t size) {
    std::string text(size, letter);
    // A newline goes at every 64th byte (63, 127, and so on), making lines of 63 letters. A size
    // below 64 has no newline at all.
    for (std::size_t at = 63; at < size; at += 64) text[at] = '\n';
    return text;
}

std::string variedText(std::size_t size) {
    std::string text(size, '\n');
    // A fixed seed gives the same text in every run, so a failure can be repeated.
    std::uint32_t random = 1;
    for (std::size_t at = 0; at < size; ++at) {
        random = random * 1103515245u + 12345u;
        // The letter comes from bits 16 and up of the step, reduced to a..z. Bytes at 63, 127 and
        // so on keep the newline they started with, the same layout as textOf.
        if (at % 64 != 63) text[at] = static_cast<char>('a' + (random >> 16) % 26);
    }
    return text;
}

std::vector<std::string_view> piecesOf(std::string_view text,
                                       const std::vector<std::size_t>& sizes) {
    std::vector<std::string_view> pieces;
    // The sizes are used in turn and then again from the first. For 10 bytes and sizes {3, 4} this
    // gives 3, 4, 3. Empty text gives no pieces.
    for (std::size_t next = 0; !text.empty(); next = (next + 1) % sizes.size()) {
        // substr stops at the end, so the last piece is shorter when too little is left.
        pieces.push_back(text.substr(0, sizes[next]));
        text.remove_prefix(pieces.back().size());
    }
    return pieces;
}

namespace {

void setModeAndOwner(const fs::path& path, mode_t mode, uid_t owner) {
    // Root's files get group 0. Anyone else's get the unprivileged group.
    const gid_t group = owner == 0 ? 0 : unprivilegedGroup();
    // Only root may give a file away. When run by another user, the owner argument changes nothing
    // and the path keeps the runner as its owner.
    if (::geteuid() == 0 && ::chown(path.c_str(), owner, group) != 0) {
        throw std::runtime_error("cannot give " + path.string() + " its owner");
    }
    // chmod comes after chown, so a mode with set-id bits is not lost when the owner changes.
    if (::chmod(path.c_str(), mode) != 0) {
        throw std::runtime_error("cannot set the mode of " + path.string());
    }
}

}  // namespace

void makeFolder(const fs::path& folder, mode_t mode, uid_t owner) {
    fs::create_directory(folder);
    setModeAndOwner(folder, mode, owner);
}

void putFile(const fs::path& file, std::string_view bytes, mode_t mode, uid_t owner) {
    writeFile(file, bytes);
    setModeAndOwner(file, mode, owner);
}

WriterTest::WriterTest() {
    // The unprivileged user must reach the folders below.
    fs::permissions(temporary_.path(), fs::perms(0755));
}

WriterTest::~WriterTest() {
    // Read-only folders would keep their files from being removed.
    std::error_code ignored;
    // The error_code overloads keep the destructor from throwing. The TemporaryFolder member is
    // removed only after this body has run.
    for (auto entry = fs::recursive_directory_iterator(temporary_.path(), ignored);
         entry != fs::recursive_directory_iterator(); entry.increment(ignored)) {
        if (fs::is_directory(entry->symlink_status(ignored))) {
            // The owner's rights are added before the iterator descends into the folder, so even a
            // folder of mode 0 can be entered and emptied.
            fs::permissions(entry->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        }
    }
}

fs::path WriterTest::folder(const std::string& name, mode_t mode, uid_t owner) const {
    const fs::path path = temporary_ / name;
    makeFolder(path, mode, owner);
    return path;
}

bool WriterTest::stream(const fs::path& file, const std::vector<std::string_view>& pieces) const {
    std::optional<FileReplacement> replacement = begin(file);
    // Each step stops at the first failure without committing, so a failed write or begin is never
    // made visible under the file's name.
    if (!replacement) return false;
    for (const std::string_view piece : pieces) {
        if (!replacement->write(piece)) return false;
    }
    return replacement->commit();
}

std::string pendingFileName(const ::testing::TestParamInfo<PendingFile>& info) {
    // These become the suffixes of the test names, for example ".../Unnamed", so they must be
    // identifier characters only.
    return info.param == PendingFile::unnamedWherePossible ? "Unnamed" : "HiddenName";
}

std::vector<std::string> openFiles(pid_t process) {
    std::vector<std::string> files;
    std::error_code ignored;
    // Each entry under /proc/PID/fd is a link to the file it holds. A process that is gone gives
    // an empty list, since errors are ignored.
    const std::filesystem::path descriptors = "/proc/" + std::to_string(process) + "/fd";
    for (const auto& entry : std::filesystem::directory_iterator(descriptors, ignored)) {
        files.push_back(std::filesystem::read_symlink(entry.path(), ignored).string());
    }
    return files;
}

}  // namespace wayquill::testing
