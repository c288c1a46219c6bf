// SPDX-License-Identifier: GPL-3.0-or-later
// Outputs that exist and are no regular files (FIFOs, devices, pipes behind /dev/fd/N) are written
// straight into; everything else is left to the whole-file replacement.
#include "files/direct_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "child_process.h"
#include "support/test_files.h"

namespace wayquill::testing {
namespace {

namespace fs = std::filesystem;

// Everything that stands in the FIFO or pipe now, read without waiting.
std::string drain(int readEnd) {
    std::string text;
    char piece[4096];
    for (ssize_t got; (got = ::read(readEnd, piece, sizeof piece)) > 0;) {
        text.append(piece, static_cast<std::size_t>(got));
    }
    return text;
}

// A FIFO with its reader already there, so that opening it for writing does not wait.
struct FifoWithReader {
    explicit FifoWithReader(const fs::path& path) {
        EXPECT_EQ(::mkfifo(path.c_str(), 0644), 0);
        readEnd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        EXPECT_GE(readEnd, 0);
    }
    ~FifoWithReader() { ::close(readEnd); }
    int readEnd = -1;
};

TEST(DirectFile, RegularFilesAndNewNamesAreLeftToTheReplacement) {
    TemporaryFolder folder;
    writeFile(folder / "old.gpx", "old");
    fs::create_symlink("old.gpx", folder / "link.gpx");
    fs::create_symlink("nothing.gpx", folder / "dangling.gpx");
    for (const char* name : {"new.gpx", "old.gpx", "link.gpx", "dangling.gpx", "none/new.gpx"}) {
        EXPECT_FALSE(DirectFile::open((folder / name).string())) << name;
    }
    EXPECT_EQ(readFile(folder / "old.gpx"), "old");
    EXPECT_FALSE(fs::exists(folder / "nothing.gpx"));
}

TEST(DirectFile, FifosDevicesAndPipesAreWrittenStraight) {
    TemporaryFolder folder;
    FifoWithReader fifo(folder / "fifo.gpx");
    fs::create_symlink("fifo.gpx", folder / "link.gpx");
    for (const char* name : {"fifo.gpx", "link.gpx"}) {
        std::optional<DirectFile> file = DirectFile::open((folder / name).string());
        ASSERT_TRUE(file) << name;
        EXPECT_TRUE(file->opened());
        EXPECT_TRUE(file->write("<gpx>"));
        EXPECT_TRUE(file->write(std::string(10000, 'x')));
        EXPECT_TRUE(file->close());
        EXPECT_EQ(drain(fifo.readEnd), "<gpx>" + std::string(10000, 'x')) << name;
    }
    EXPECT_EQ(fs::status(folder / "fifo.gpx").type(), fs::file_type::fifo);

    std::optional<DirectFile> null = DirectFile::open("/dev/null");
    ASSERT_TRUE(null);
    EXPECT_TRUE(null->write("gone"));
    EXPECT_TRUE(null->close());

    // A pipe has no name: /dev/fd/N leads to it through the kernel's own link.
    int pipeEnds[2];
    ASSERT_EQ(::pipe2(pipeEnds, O_NONBLOCK | O_CLOEXEC), 0);
    std::optional<DirectFile> pipe = DirectFile::open("/dev/fd/" + std::to_string(pipeEnds[1]));
    ASSERT_TRUE(pipe);
    EXPECT_TRUE(pipe->write("through the pipe"));
    EXPECT_TRUE(pipe->close());
    ::close(pipeEnds[1]);
    EXPECT_EQ(drain(pipeEnds[0]), "through the pipe");
    ::close(pipeEnds[0]);
}

TEST(DirectFile, FailedWritesAndOutputsThatCannotBeOpenedFail) {
    std::optional<DirectFile> full = DirectFile::open("/dev/full");
    ASSERT_TRUE(full);
    EXPECT_FALSE(full->write("no room"));
    EXPECT_FALSE(full->write("nothing after a failure"));
    EXPECT_FALSE(full->close());

    // A reader that went away fails the write and does not end the process, whose SIGPIPE is
    // not ignored here.
    int pipeEnds[2];
    ASSERT_EQ(::pipe2(pipeEnds, O_CLOEXEC), 0);
    std::optional<DirectFile> gone = DirectFile::open("/dev/fd/" + std::to_string(pipeEnds[1]));
    ::close(pipeEnds[0]);
    ASSERT_TRUE(gone);
    EXPECT_FALSE(gone->write("nobody reads"));
    EXPECT_FALSE(gone->close());
    ::close(pipeEnds[1]);

    TemporaryFolder folder;
    fs::create_directory(folder / "folder.gpx");
    std::optional<DirectFile> directory = DirectFile::open((folder / "folder.gpx").string());
    ASSERT_TRUE(directory);
    EXPECT_FALSE(directory->opened());
    EXPECT_FALSE(directory->write("x"));
    EXPECT_FALSE(directory->close());
}

TEST(DirectFile, PlantedLinkInAStickyFolderIsNeverFollowed) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can plant a link of another user";
    // As for a replacement: another user's link in a sticky world-writable folder is refused,
    // whatever fs.protected_symlinks says here; the folder's owner's own link is followed.
    TemporaryFolder folder;
    const fs::path sticky = folder / "sticky";
    fs::create_directory(sticky);
    ASSERT_EQ(::chmod(sticky.c_str(), 01777), 0);
    FifoWithReader fifo(folder / "fifo.gpx");
    const fs::path planted = sticky / "planted.gpx";
    fs::create_symlink(folder / "fifo.gpx", planted);
    ASSERT_EQ(::lchown(planted.c_str(), unprivilegedUser(), unprivilegedGroup()), 0);
    // Where the kernel enforces the rule itself, the link leads nowhere and the replacement,
    // which applies the same rule, refuses it.
    std::optional<DirectFile> refused = DirectFile::open(planted.string());
    EXPECT_FALSE(refused && refused->opened());

    fs::create_symlink(folder / "fifo.gpx", sticky / "own.gpx");
    std::optional<DirectFile> own = DirectFile::open((sticky / "own.gpx").string());
    ASSERT_TRUE(own);
    EXPECT_TRUE(own->write("own"));
    EXPECT_TRUE(own->close());
    EXPECT_EQ(drain(fifo.readEnd), "own");
}

}  // namespace
}  // namespace wayquill::testing
