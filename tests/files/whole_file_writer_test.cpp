// SPDX-License-Identifier: GPL-3.0-or-later
// The whole-file writer: permissions, files it may not replace, long names and links.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "child_process.h"
#include "writer_fixture.h"

namespace wayquill::testing {
namespace {
namespace fs = std::filesystem;

const std::string kOld = "<gpx>the good old file</gpx>\n";
const std::string kNew = "<gpx>the new file</gpx>\n";

using WholeFileWriterTest = WriterTest;

TEST_P(WholeFileWriterTest, NewFileGetsReadAndWriteForEverybodyLessTheUmask) {
    const fs::path place = folder("new", 0755, ::geteuid());
    for (const mode_t mask : {0022, 0027, 0077, 0}) {
        const fs::path file = place / ("mask" + std::to_string(mask) + ".gpx");
        // In a child, so that setting the umask touches no other test.
        EXPECT_EQ(runInChild([&] {
                      ::umask(mask);
                      return write(file, kNew) ? kWritten : kRefused;
                  }),
                  kWritten);
        EXPECT_EQ(readFile(file), kNew);
        EXPECT_EQ(factsOf(file).mode, 0666 & ~mask) << "umask " << mask;
    }
    EXPECT_EQ(stateOf(place).size(), 4u) << "nothing but the four files";
}

TEST_P(WholeFileWriterTest, ReplacedFileKeepsItsPermissionsAndAsRootItsOwner) {
    const fs::path users = folder("users");
    const fs::path shared = users / "shared.gpx";
    putFile(shared, kOld, 0640, unprivilegedUser());
    EXPECT_EQ(runInChild([&] { return write(shared, kNew) ? kWritten : kRefused; }, true),
              kWritten);
    EXPECT_EQ(readFile(shared), kNew);
    EXPECT_EQ(factsOf(shared).mode, 0640u);

    if (::geteuid() != 0) GTEST_SKIP() << "owners are kept by root only, and these tests are not";
    // Root replaces another user's file, and even a read-only one, as the kernel lets it write.
    const fs::path roots = folder("roots", 0755, 0);
    for (const mode_t mode : {0604, 0444}) {
        const fs::path file = roots / ("mode" + std::to_string(mode) + ".gpx");
        putFile(file, kOld, mode, unprivilegedUser());
        const FileFacts before = factsOf(file);
        ASSERT_TRUE(write(file, kNew)) << mode;
        EXPECT_EQ(readFile(file), kNew);
        const FileFacts after = factsOf(file);
        EXPECT_EQ(after.mode, mode);
        EXPECT_EQ(after.owner, unprivilegedUser());
        EXPECT_EQ(after.group, unprivilegedGroup());
        EXPECT_NE(after.inode, before.inode) << "replaced, never rewritten in place";
    }
    EXPECT_EQ(stateOf(roots).size(), 2u);
}

TEST_P(WholeFileWriterTest, FileTheUserMayNotReplaceStaysAsItWas) {
    enum class AtName { file, folder, link };
    struct Case {
        const char* what;
        mode_t folderMode;
        mode_t fileMode;
        uid_t fileOwner;
        AtName atName;
    };
    const uid_t user = unprivilegedUser();
    const Case cases[] = {
        // The old writer rewrote this one in place.
        {"read-only folder, writable old file", 0555, 0644, user, AtName::file},
        {"0444 file in a writable folder", 0755, 0444, user, AtName::file},
        {"root's file in the user's folder", 0755, 0644, 0, AtName::file},
        {"a folder in the file's place", 0755, 0755, user, AtName::folder},
        // open(2) fails on it; the old writer put a file in the link's place.
        {"link into a folder the user cannot enter", 0755, 0644, user, AtName::link},
    };
    const fs::path closed = folder("closed");
    putFile(closed / "tour.gpx", kOld, 0644, user);
    ::chmod(closed.c_str(), 0);
    int number = 0;
    for (const Case& c : cases) {
        if (c.fileOwner == 0 && ::geteuid() != 0) continue;  // only root makes root's files
        const fs::path place = folder("case" + std::to_string(++number));
        const fs::path file = place / "tour.gpx";
        switch (c.atName) {
            case AtName::file:
                putFile(file, kOld, c.fileMode, c.fileOwner);
                break;
            case AtName::folder:
                makeFolder(file, c.fileMode, c.fileOwner);
                break;
            case AtName::link:
                fs::create_symlink("../closed/tour.gpx", file);
                break;
        }
        ::chmod(place.c_str(), c.folderMode);
        const FolderState before = stateOf(place);

        const int code = runInChild([&] { return write(file, kNew) ? kWritten : kRefused; }, true);
        if (code == kCannotDropPrivileges) GTEST_SKIP() << "cannot become user " << user;
        EXPECT_EQ(code, kRefused) << c.what;
        EXPECT_EQ(stateOf(place), before) << c.what;
    }
    ::chmod(closed.c_str(), 0755);
    EXPECT_EQ(readFile(closed / "tour.gpx"), kOld);
}

// A folder below `base` whose path, with a name of `nameLength` bytes, has `pathLength` bytes.
fs::path deepFolder(const fs::path& base, std::size_t pathLength, std::size_t nameLength) {
    fs::path folder = base;
    std::size_t rest = pathLength - base.string().size() - 1 - nameLength;
    for (char letter = 'a'; rest > 0; ++letter) {
        // Each level adds a slash and its name; no level may be left with a name of 0 bytes.
        std::size_t length = std::min<std::size_t>(200, rest - 1);
        if (rest - (length + 1) == 1) --length;
        folder /= std::string(length, letter);
        fs::create_directory(folder);
        rest -= length + 1;
    }
    return folder;
}

TEST_P(WholeFileWriterTest, NamesAndPathsUpToTheSystemsLimitsWork) {
    struct Case {
        std::size_t nameLength;
        std::size_t pathLength;  // 0: as short as the temporary folder allows
    };
    // NAME_MAX is 255 bytes, PATH_MAX 4096 with the closing zero byte.
    const Case cases[] = {{255, 0}, {249, 0}, {40, 4095}, {255, 4095}, {255, 4089}};
    int number = 0;
    for (const Case& c : cases) {
        const fs::path base = folder("long" + std::to_string(++number), 0755, ::geteuid());
        const fs::path place =
            c.pathLength == 0 ? base : deepFolder(base, c.pathLength, c.nameLength);
        const fs::path file = place / std::string(c.nameLength, 'n');
        if (c.pathLength != 0) {
            ASSERT_EQ(file.string().size(), c.pathLength);
        }
        const std::string what = "name of " + std::to_string(c.nameLength) + ", path of " +
                                 std::to_string(file.string().size());

        EXPECT_TRUE(write(file, kOld)) << what;
        EXPECT_TRUE(write(file, kNew)) << what;
        EXPECT_EQ(stateOf(place),
                  (FolderState{{file.filename().string(), fileState(newFileMode(), kNew)}}))
            << what;
    }
}

TEST_P(WholeFileWriterTest, LinksAreFollowedWhereOpenFollowsThem) {
    struct Link {
        const char* name;
        const char* text;  // "@" stands for the case's folder
    };
    struct Case {
        const char* what;
        std::vector<Link> links;
        const char* receiver;  // the file that gets the bytes, nullptr when the write fails
    };
    const Case cases[] = {
        {"link to a file", {{"tour.gpx", "data/target.gpx"}}, "data/target.gpx"},
        {"chain of an absolute and a relative link",
         {{"tour.gpx", "@/hop.gpx"}, {"hop.gpx", "data/../data/target.gpx"}},
         "data/target.gpx"},
        // The old writer put a file in the link's place.
        {"dangling link: its target is created", {{"tour.gpx", "data/new.gpx"}}, "data/new.gpx"},
        {"dangling link into a missing folder", {{"tour.gpx", "nowhere/new.gpx"}}, nullptr},
        {"link loop", {{"tour.gpx", "loop.gpx"}, {"loop.gpx", "tour.gpx"}}, nullptr},
        {"link to a folder", {{"tour.gpx", "data"}}, nullptr},
    };
    int number = 0;
    for (const Case& c : cases) {
        const fs::path place = folder("links" + std::to_string(++number), 0755, ::geteuid());
        makeFolder(place / "data", 0755, ::geteuid());
        putFile(place / "data" / "target.gpx", kOld, 0644, ::geteuid());
        for (const Link& link : c.links) {
            std::string text = link.text;
            if (text.starts_with("@")) text.replace(0, 1, place.string());
            fs::create_symlink(text, place / link.name);
        }
        FolderState expected = stateOf(place);
        if (c.receiver) {
            const bool existed = expected.contains(c.receiver);
            expected[c.receiver] = fileState(existed ? 0644 : newFileMode(), kNew);
        }

        EXPECT_EQ(write(place / "tour.gpx", kNew), c.receiver != nullptr) << c.what;
        EXPECT_EQ(stateOf(place), expected) << c.what;
    }
}

TEST_P(WholeFileWriterTest, PlantedLinkInAStickyFolderIsNeverFollowed) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can plant a link of another user";
    // Another user's link in a sticky world-writable folder (like /tmp), written by root: refused
    // as the kernel refuses it under fs.protected_symlinks, whatever that setting is here.
    const fs::path sticky = folder("sticky", 01777, 0);
    const fs::path secrets = folder("secrets", 0755, 0);
    putFile(secrets / "passwd", kOld, 0644, 0);
    const fs::path planted = sticky / "tour.gpx";
    fs::create_symlink(secrets / "passwd", planted);
    ASSERT_EQ(::lchown(planted.c_str(), unprivilegedUser(), unprivilegedGroup()), 0);
    const FolderState before = stateOf(temporary_.path());
    EXPECT_FALSE(write(planted, kNew));
    EXPECT_EQ(stateOf(temporary_.path()), before);

    // The folder's owner's own link there is followed, as the kernel follows it.
    const fs::path own = sticky / "own.gpx";
    fs::create_symlink(secrets / "passwd", own);
    EXPECT_TRUE(write(own, kNew));
    EXPECT_EQ(readFile(secrets / "passwd"), kNew);
}

INSTANTIATE_TEST_SUITE_P(BothWays, WholeFileWriterTest,
                         ::testing::Values(PendingFile::unnamedWherePossible,
                                           PendingFile::hiddenName),
                         pendingFileName);

}  // namespace
}  // namespace wayquill::testing
