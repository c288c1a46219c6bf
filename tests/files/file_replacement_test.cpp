// SPDX-License-Identifier: GPL-3.0-or-later
// The file replacement fed piece by piece: the exact bytes whatever the pieces, nothing left when
// it is abandoned, and an unnamed file that the process cannot name.
#include <fcntl.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "child_process.h"
#include "writer_fixture.h"

namespace wayquill::testing {
namespace {
namespace fs = std::filesystem;

const std::string kOld = "<gpx>the good old file</gpx>\n";

using FileReplacementTest = WriterTest;

// How the bytes are cut: sizes repeated until the text is cut.
struct Cutting {
    const char* what;
    std::vector<std::size_t> sizes;
    std::size_t size_bytes;
};

const Cutting kCuttings[] = {
    {"no piece at all", {1}, 0},
    {"small pieces of odd sizes, empty ones among them", {1, 7, 0, 100, 4093, 65536}, 3 << 20},
    // Past two stretches whose writeback starts while the bytes are made.
    {"pieces of 64 KiB", {64 << 10}, 9 << 20},
    {"pieces of 256 KiB, as the document writers hand them", {256 << 10}, 3 << 20},
    {"pieces larger than the gathered ones, small ones between them",
     {(1 << 20) + 3, 5, 700 << 10},
     5 << 20},
};

TEST_P(FileReplacementTest, StreamedPiecesGiveTheExactBytes) {
    const fs::path place = folder("stream", 0755, ::geteuid());
    int number = 0;
    for (const Cutting& cutting : kCuttings) {
        const std::string text = variedText(cutting.size_bytes);
        for (const bool replaces : {false, true}) {
            const std::string name = "tour" + std::to_string(++number) + ".gpx";
            if (replaces) putFile(place / name, kOld, 0640, ::geteuid());
            FolderState expected = stateOf(place);
            expected[name] = fileState(replaces ? 0640 : newFileMode(), text);

            const std::string what = std::string(cutting.what) + (replaces ? ", replacing" : "");
            EXPECT_TRUE(stream(place / name, piecesOf(text, cutting.sizes))) << what;
            EXPECT_EQ(stateOf(place), expected) << what;
        }
    }
}

TEST_P(FileReplacementTest, AbandonedReplacementLeavesEverythingAsItWas) {
    const fs::path place = folder("abandoned", 0755, ::geteuid());
    putFile(place / "old.gpx", kOld, 0640, ::geteuid());
    const FolderState before = stateOf(place);
    // Nothing written, bytes gathered only, and bytes on their way to the disk.
    for (const std::size_t size_bytes : {0, 100, 5 << 20}) {
        const std::string text = variedText(size_bytes);
        for (const char* name : {"old.gpx", "new.gpx"}) {
            const std::string what = std::string(name) + ", " + std::to_string(size_bytes);
            std::optional<FileReplacement> replacement = begin(place / name);
            ASSERT_TRUE(replacement) << what;
            for (const std::string_view piece : piecesOf(text, {64 << 10})) {
                EXPECT_TRUE(replacement->write(piece)) << what;
            }
            // A moved replacement is abandoned once, by its new owner.
            FileReplacement moved = std::move(*replacement);
            replacement.reset();
        }
        EXPECT_EQ(stateOf(place), before);
    }
}

// Exit codes of the child below beyond those of child_process.h.
constexpr int kCanNameUnnamed = 4;

// Gives the process new credentials, the same as before: the kernel lets the opener of an unnamed
// file name it only while its credentials are those it opened the file with.
bool renewCredentials() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
    return ::syscall(SYS_capget, &header, data) == 0 && ::syscall(SYS_capset, &header, data) == 0;
}

TEST_P(FileReplacementTest, UnnamedFileThatCannotBeNamedIsCopiedUnderAHiddenName) {
    if (GetParam() == PendingFile::hiddenName) GTEST_SKIP() << "only an unnamed file gets a name";
    const fs::path place = folder("no-proc");
    putFile(place / "old.gpx", kOld, 0640, unprivilegedUser());
    const std::string text = variedText(6 << 20);
    // Without /proc, without CAP_DAC_READ_SEARCH and with other credentials than those it was
    // opened with, no call names an unnamed file.
    const int code = runInChild([&] {
        if (!mountPrivateTmpfs("/proc", 4096)) return kCannotMount;
        if (!becomeUnprivileged()) return kCannotDropPrivileges;
        const FileDescriptor probe(::openat(AT_FDCWD, place.c_str(), O_TMPFILE | O_WRONLY, 0600));
        std::optional<FileReplacement> replacements[] = {begin(place / "old.gpx"),
                                                         begin(place / "new.gpx")};
        if (!replacements[0] || !replacements[1]) return kRefused;
        for (const std::string_view piece : piecesOf(text, {64 << 10})) {
            if (!replacements[0]->write(piece) || !replacements[1]->write(piece)) return kRefused;
        }
        if (!renewCredentials()) return kCannotDropPrivileges;
        if (::linkat(probe.get(), "", AT_FDCWD, (place / "probe").c_str(), AT_EMPTY_PATH) == 0) {
            return kCanNameUnnamed;
        }
        const bool written = replacements[0]->commit() && replacements[1]->commit();
        return written ? kWritten : kRefused;
    });
    if (code == kCannotMount) GTEST_SKIP() << "/proc cannot be hidden here";
    if (code == kCannotDropPrivileges) GTEST_SKIP() << "cannot become " << unprivilegedUser();
    if (code == kCanNameUnnamed) GTEST_SKIP() << "this kernel names unnamed files for anybody";
    EXPECT_EQ(code, kWritten);
    EXPECT_EQ(stateOf(place), (FolderState{{"old.gpx", fileState(0640, text)},
                                           {"new.gpx", fileState(newFileMode(), text)}}));
}

INSTANTIATE_TEST_SUITE_P(BothWays, FileReplacementTest,
                         ::testing::Values(PendingFile::unnamedWherePossible,
                                           PendingFile::hiddenName),
                         pendingFileName);

}  // namespace
}  // namespace wayquill::testing
