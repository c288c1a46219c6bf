// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The fixture of the whole-file writer's and the file replacement's tests: folders and files of a
// given mode and owner, and what a folder holds, to show that a failed write left everything as it
// was.
#include <gtest/gtest.h>
#include <sys/types.h>

#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "child_process.h"
#include "files/whole_file_writer.h"
#include "support/test_files.h"

namespace wayquill {

// The parameter's name in test listings.
void PrintTo(PendingFile pending, std::ostream* out);

}  // namespace wayquill

namespace wayquill::testing {

// Everything below a folder, links not followed: each relative name with a file's state (see
// fileState), "-> TEXT" for a link, "/" for a folder.
using FolderState = std::map<std::string, std::string>;
FolderState stateOf(const std::filesystem::path& folder);

// A file's entry in a folder state: its permissions in octal, a blank, its bytes (or, when
// long, their size and hash).
std::string fileState(mode_t mode, std::string_view bytes);

// The permissions a new file gets: read and write for everybody less the umask.
mode_t newFileMode();

struct FileFacts {
    mode_t mode = 0;
    uid_t owner = 0;
    gid_t group = 0;
    ino_t inode = 0;
};
FileFacts factsOf(const std::filesystem::path& file);

// `size` bytes of text lines made of `letter`.
std::string textOf(char letter, std::size_t size);

// `size` bytes of letters that differ from place to place, so that a piece written twice, out of
// order or not at all shows.
std::string variedText(std::size_t size);

// `text` cut into pieces of the sizes in `sizes`, again and again until it is all cut (the last
// piece takes what is left).
std::vector<std::string_view> piecesOf(std::string_view text,
                                       const std::vector<std::size_t>& sizes);

// A folder or file with the given mode and owner (the owner's own group for the unprivileged
// user, group 0 for root).
void makeFolder(const std::filesystem::path& folder, mode_t mode, uid_t owner);
void putFile(const std::filesystem::path& file, std::string_view bytes, mode_t mode, uid_t owner);

// Run once for each way the new content can wait for its name.
class WriterTest : public ::testing::TestWithParam<PendingFile> {
  protected:
    WriterTest();
    ~WriterTest() override;

    // A folder below the test's temporary folder, as the unprivileged user's unless said otherwise.
    std::filesystem::path folder(const std::string& name, mode_t mode = 0755,
                                 uid_t owner = unprivilegedUser()) const;
    bool write(const std::filesystem::path& file, std::string_view bytes) const {
        return writeFileWhole(file.string(), bytes, GetParam());
    }
    std::optional<FileReplacement> begin(const std::filesystem::path& file) const {
        return FileReplacement::begin(file.string(), GetParam());
    }
    // Streams the pieces one by one and commits.
    bool stream(const std::filesystem::path& file,
                const std::vector<std::string_view>& pieces) const;

    TemporaryFolder temporary_;
};

std::string pendingFileName(const ::testing::TestParamInfo<PendingFile>& info);

// The files a process holds open, as /proc names them: an unnamed file as
// "/folder/#INODE (deleted)".
std::vector<std::string> openFiles(pid_t process);

}  // namespace wayquill::testing
