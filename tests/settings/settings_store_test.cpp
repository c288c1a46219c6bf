// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file through restore and save, the file given to the store in a temporary folder.
#include "settings/settings_store.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "settings/settings_file_error.h"
#include "support/test_files.h"

namespace wayquill {
namespace {

using testing::readFile;
using testing::TemporaryFolder;
using testing::writeFile;

// The further settings at their defaults, as a first close writes them after the six.
constexpr const char* kFurtherDefaults =
    " edTerrainFolder_Text=\"\" edTakeoffElevation_Text=\"\" speHeightLimit_Value=\"120\""
    " speBattery_Value=\"0\" rgHeights_ItemIndex=\"0\" cbKml_Checked=\"0\""
    " speFollowHeight_Value=\"0\" speFollowTolerance_Value=\"5\"";

// What a file is on disk: a rewrite shows in the bytes, the inode or the modification time.
struct FileIdentity {
    std::string bytes;
    ino_t inode = 0;
    // Compared to the nanosecond, so a rewrite with the same bytes within the same second still
    // shows.
    timespec modified{};
    // Permission bits only: 07777 masks off the file type bits of st_mode, so a value such as 0644
    // compares directly.
    mode_t mode = 0;

    // A failed stat marks the test failed but still returns, with inode, time and mode left at
    // zero.
    static FileIdentity of(const std::filesystem::path& file) {
        struct stat status {};
        EXPECT_EQ(::stat(file.c_str(), &status), 0) << file;
        return {readFile(file), status.st_ino, status.st_mtim, status.st_mode & 07777};
    }
    // All four must match, so the check covers a write that replaces the file, which shows in the
    // inode, as well as a write in place with equal bytes, which shows in the time.
    bool operator==(const FileIdentity& other) const {
        return bytes == other.bytes && inode == other.inode && mode == other.mode &&
               modified.tv_sec == other.modified.tv_sec &&
               modified.tv_nsec == other.modified.tv_nsec;
    }
};

// Another process's advisory lock on the settings file, held while the object lives.
class ForeignLock {
  public:
    // Its own descriptor makes this a separate open file description, so flock treats the lock
    // like another process's even inside this test process. LOCK_NB makes a lock that cannot be
    // taken fail the test instead of blocking it.
    ForeignLock(const std::filesystem::path& file, int operation)
        : descriptor_(::open(file.c_str(), O_RDONLY | O_CLOEXEC)) {
        EXPECT_EQ(::flock(descriptor_, operation | LOCK_NB), 0);
    }
    ForeignLock(const ForeignLock&) = delete;
    ForeignLock& operator=(const ForeignLock&) = delete;
    // Closing the only descriptor releases the lock.
    ~ForeignLock() { ::close(descriptor_); }

  private:
    int descriptor_;
};

class SettingsStoreTest : public ::testing::Test {
  protected:
    // The store's file, named as the window names it.
    std::filesystem::path settingsFile() const { return folder_ / ".settings_tests"; }

    // One program run: restore at window creation, then what the user did, then save at close.
    WindowSettings runProgram(auto userActs) {
        // A new store on each call models a fresh start; nothing carries over from an earlier run
        // except the file.
        SettingsStore store(settingsFile());
        EXPECT_EQ(store.fileName(), settingsFile().string());
        // Restore starts from the designed values, and only what the file holds replaces them.
        WindowSettings window = store.restore(WindowSettings{});
        userActs(window);
        store.save(window);
        return window;
    }

    // Returns the failure text of a thrown SettingsFileError, or "no failure" when the action
    // returns, so an unexpected success shows as a mismatch in EXPECT_EQ; other exceptions pass
    // through.
    std::string errorOf(auto action) {
        try {
            action();
        } catch (const SettingsFileError& error) {
            // The failure's value, worded by the one builder, is what the error says.
            EXPECT_EQ(error.what(), settingsFailureText(error.failure()));
            return settingsFailureText(error.failure());
        }
        return "no failure";
    }

    // gtest builds a new fixture for each test, so each test has its own TemporaryFolder and
    // starts without a settings file.
    TemporaryFolder folder_;
};

// The expected bytes after a first close: XML declaration, two-space indentation and the fourteen
// keys in list order, the first six carrying what the user changed.
constexpr std::string_view kTourFile =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
    "<CONFIG>\n"
    "  <TApplication>\n"
    "    <Form1 cbTrkpt_Checked=\"1\" Form1_Height=\"546\" OpenDialog1_FileName=\"/data/tour.json\""
    " speRate_Value=\"25\" Form1_Width=\"750\" PageControl1_ActivePage=\"pWaypoints\""
    " edTerrainFolder_Text=\"\" edTakeoffElevation_Text=\"\" speHeightLimit_Value=\"120\""
    " speBattery_Value=\"0\" rgHeights_ItemIndex=\"0\" cbKml_Checked=\"0\""
    " speFollowHeight_Value=\"0\" speFollowTolerance_Value=\"5\" />\n"
    "  </TApplication>\n"
    "</CONFIG>\n";

TEST_F(SettingsStoreTest, FirstStartShowsDesignedValuesAndCloseWritesEverySetting) {
    // Under umask 022 a newly created file gets 0644, which the mode check below expects; the old
    // mask is put back after the run.
    const mode_t previousMask = ::umask(022);
    const WindowSettings started = runProgram([&](WindowSettings& window) {
        EXPECT_EQ(window, WindowSettings{});
        // Restoring from a missing file creates nothing.
        EXPECT_FALSE(std::filesystem::exists(settingsFile())) << "nothing is written at start";
        window.addTrackpoints = true;
        window.rate_m = 25;
        window.planFileName = "/data/tour.json";
        window.activePage = "pWaypoints";
    });
    ::umask(previousMask);

    EXPECT_EQ(readFile(settingsFile()), kTourFile);
    EXPECT_EQ(FileIdentity::of(settingsFile()).mode, 0644u);
    // An empty text means no problem was found.
    EXPECT_EQ(testing::xmlWellFormedProblems(settingsFile()), "");

    SettingsStore next(settingsFile());
    // A second store reads back exactly the values the first one closed with.
    EXPECT_EQ(next.restore(WindowSettings{}), started);
}

TEST_F(SettingsStoreTest, StartAndCloseWithoutChangeLeaveTheFileUntouched) {
    // Laid out unlike what the program writes, attributes in another order: a rewrite would show.
    writeFile(
        settingsFile(),
        "<CONFIG><TApplication>\t<Form1 PageControl1_ActivePage=\"pWaypoints\" Form1_Width=\"800\""
        " speRate_Value=\"25\" OpenDialog1_FileName=\"/data/tour.json\" Form1_Height=\"600\""
        " speFollowTolerance_Value=\"5\" speFollowHeight_Value=\"0\""
        " cbTrkpt_Checked=\"1\" cbKml_Checked=\"0\" rgHeights_ItemIndex=\"0\" "
        "speBattery_Value=\"0\""
        " speHeightLimit_Value=\"120\" edTakeoffElevation_Text=\"\" edTerrainFolder_Text=\"\""
        "/></TApplication></CONFIG>");
    ::chmod(settingsFile().c_str(), 0600);
    // Mode 0600 differs from what a created file would get, so a rewrite that dropped the mode
    // would also show in the identity.
    const FileIdentity before = FileIdentity::of(settingsFile());

    // Unchanged values write nothing: bytes, inode, time and mode all stay the same.
    runProgram([](WindowSettings&) {});
    EXPECT_EQ(FileIdentity::of(settingsFile()), before);

    // Changes that come back to the stored values before the close write nothing either.
    runProgram([](WindowSettings& window) {
        // Save decides by the values at close, not by whether a field was assigned: 3 and then
        // back to 25 equals the stored 25.
        window.rate_m = 3;
        window.rate_m = 25;
    });
    EXPECT_EQ(FileIdentity::of(settingsFile()), before);
}

// Only the first TApplication's first Form1 takes the settings. Its own attributes keep their
// order, speRate_Value changes in place from 10 to 25, and the missing keys follow in list order.
// The declaration, comment, other elements, foreign attributes, CDATA child and second
// TApplication keep their content, though the one-line second TApplication comes back re-indented.
TEST_F(SettingsStoreTest, SaveKeepsEverythingElseInTheFile) {
    writeFile(settingsFile(),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
              "<!-- written by hand -->\n"
              "<CONFIG Version=\"2\">\n"
              "  <Other b=\"2\" a=\"1\">some &amp; text</Other>\n"
              "  <TApplication Extra=\"x\">\n"
              "    <Form1 PageControl1_ActivePage=\"pMeta\" Mine=\"keep\" speRate_Value=\"10\" "
              "Form1_Width=\"750\">\n"
              "      <Child><![CDATA[<raw>]]></Child>\n"
              "    </Form1>\n"
              "    <Form2 Height=\"3\" />\n"
              "  </TApplication>\n"
              "  <TApplication><Form1 speRate_Value=\"99\" /></TApplication>\n"
              "</CONFIG>\n");
    // A mode unlike the usual defaults, checked again after the save below.
    const mode_t mode = 0640;
    ::chmod(settingsFile().c_str(), mode);

    runProgram([](WindowSettings& window) { window.rate_m = 25; });

    EXPECT_EQ(readFile(settingsFile()),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
              "<!-- written by hand -->\n"
              "<CONFIG Version=\"2\">\n"
              "  <Other b=\"2\" a=\"1\">some &amp; text</Other>\n"
              "  <TApplication Extra=\"x\">\n"
              "    <Form1 PageControl1_ActivePage=\"pMeta\" Mine=\"keep\" speRate_Value=\"25\" "
              "Form1_Width=\"750\""
              " cbTrkpt_Checked=\"0\" Form1_Height=\"546\" OpenDialog1_FileName=\"\"" +
                  std::string(kFurtherDefaults) +
                  ">\n"
                  "      <Child><![CDATA[<raw>]]></Child>\n"
                  "    </Form1>\n"
                  "    <Form2 Height=\"3\" />\n"
                  "  </TApplication>\n"
                  "  <TApplication>\n"
                  "    <Form1 speRate_Value=\"99\" />\n"
                  "  </TApplication>\n"
                  "</CONFIG>\n");
    EXPECT_EQ(FileIdentity::of(settingsFile()).mode, mode)
        << "a replaced file keeps its permissions";
}

// The root's name is not checked. A <Settings> root is read for rate 33 and written back under the
// same name, indented, with the missing keys added in list order and width 1000 among them.
TEST_F(SettingsStoreTest, RootOfAnotherNameIsReadAndKept) {
    writeFile(settingsFile(),
              "<Settings><TApplication><Form1 speRate_Value=\"33\"/></TApplication></Settings>");

    const WindowSettings restored = runProgram([](WindowSettings& window) {
        EXPECT_EQ(window.rate_m, 33);
        window.width_px = 1000;
    });

    EXPECT_EQ(readFile(settingsFile()),
              "<Settings>\n"
              "  <TApplication>\n"
              "    <Form1 speRate_Value=\"33\" cbTrkpt_Checked=\"0\" Form1_Height=\"546\""
              " OpenDialog1_FileName=\"\" Form1_Width=\"1000\" PageControl1_ActivePage=\"pMeta\"" +
                  std::string(kFurtherDefaults) +
                  " />\n"
                  "  </TApplication>\n"
                  "</Settings>\n");
}

TEST_F(SettingsStoreTest, MissingElementsAreAddedToAnExistingFile) {
    // A file with a root but no TApplication or Form1: both are created after the root's existing
    // children, and the empty <Other/> comes back as <Other />.
    writeFile(settingsFile(), "<?xml version=\"1.0\"?>\n<CONFIG>\n  <Other/>\n</CONFIG>\n");
    runProgram([](WindowSettings&) {});
    EXPECT_EQ(readFile(settingsFile()),
              "<?xml version=\"1.0\"?>\n"
              "<CONFIG>\n"
              "  <Other />\n"
              "  <TApplication>\n"
              "    <Form1 cbTrkpt_Checked=\"0\" Form1_Height=\"546\" OpenDialog1_FileName=\"\""
              " speRate_Value=\"10\" Form1_Width=\"750\" PageControl1_ActivePage=\"pMeta\"" +
                  std::string(kFurtherDefaults) +
                  " />\n"
                  "  </TApplication>\n"
                  "</CONFIG>\n");
}

TEST_F(SettingsStoreTest, TextsComeBackExactlyAndTrimmed) {
    // XML special characters, a tab and a non-ASCII UTF-8 sequence: the written file must stay
    // well-formed and give the name back byte for byte.
    const std::string name = "/data/a&b <\"x\"> 'y'\tc\xC3\xA9.json";
    // The surrounding spaces, tab, CR and LF are trimmed at save, so what comes back is the name
    // without them.
    runProgram([&](WindowSettings& window) { window.planFileName = " \t" + name + "\r\n"; });
    EXPECT_EQ(testing::xmlWellFormedProblems(settingsFile()), "");
    SettingsStore next(settingsFile());
    EXPECT_EQ(next.restore(WindowSettings{}).planFileName, name);
}

struct DamagedCase {
    const char* content;
    const char* problem;  // after "In \"FILE\" "
};

// Each damaged content makes restore throw with the file name and the parser's line and position,
// and leaves the settings at their designed values. A later save on the same store neither throws
// nor touches the file.
TEST_F(SettingsStoreTest, DamagedFileIsReportedAndNeverWritten) {
    const DamagedCase cases[] = {
        {"", "(line 1, pos 1): No root element found"},
        {"  \n", "(line 2, pos 1): No root element found"},
        {"<?xml version=\"1.0\"?>\n", "(line 2, pos 1): No root element found"},
        {"not XML", "(line 1, pos 1): Text outside the root element"},
        {"<CONFIG>\n  <TApplication>\n</CONFIG>\n", "(line 3, pos 3): Start-end tags mismatch"},
        {"<CONFIG/>\n<CONFIG/>\n", "(line 2, pos 1): More than one root element"},
        {"<CONFIG/>trailing", "(line 1, pos 10): Text outside the root element"},
        {"<CONFIG a=\"\xC3\xA9\" b=1/>", "(line 1, pos 17): Error parsing element attribute"},
    };
    for (const DamagedCase& c : cases) {
        writeFile(settingsFile(), c.content);
        const FileIdentity before = FileIdentity::of(settingsFile());
        SettingsStore store(settingsFile());
        WindowSettings window;
        // The assignment happens only if restore returns, so after a throw the window keeps its
        // designed values.
        const std::string message = errorOf([&] { window = store.restore(WindowSettings{}); });
        EXPECT_EQ(message, "In \"" + settingsFile().string() + "\" " + c.problem) << c.content;
        EXPECT_EQ(window, WindowSettings{});

        window.rate_m = 50;  // even a changed value is not written over the damaged file
        EXPECT_NO_THROW(store.save(window));
        EXPECT_EQ(FileIdentity::of(settingsFile()), before) << c.content;
    }
}

TEST_F(SettingsStoreTest, FolderInTheFilesPlaceCannotBeWrittenAndEveryCloseTriesAgain) {
    // A folder where the file should be. Restore gives the designed values without throwing, but
    // save cannot create the file.
    std::filesystem::create_directory(settingsFile());
    SettingsStore store(settingsFile());
    WindowSettings window = store.restore(WindowSettings{});
    EXPECT_EQ(window, WindowSettings{});

    const std::string unableToCreate = "Unable to create file \"" + settingsFile().string() + "\"";
    EXPECT_EQ(errorOf([&] { store.save(window); }), unableToCreate);
    // The second close fails the same way: a failed save is tried again rather than given up.
    EXPECT_EQ(errorOf([&] { store.save(window); }), unableToCreate);
    EXPECT_TRUE(std::filesystem::is_directory(settingsFile()));
    // The failed saves leave nothing inside the folder.
    EXPECT_TRUE(std::filesystem::is_empty(folder_.path() / ".settings_tests"));

    // Once the place is free again, the next close writes.
    std::filesystem::remove(settingsFile());
    // The same store, after two failures, now writes.
    store.save(window);
    EXPECT_TRUE(std::filesystem::is_regular_file(settingsFile()));
}

// An exclusive lock held elsewhere stops restore with "Unable to open file". A shared one stops
// save with "Unable to create file" and leaves the file as it was.
TEST_F(SettingsStoreTest, LocksOfOtherProcessesStopReadingAndWriting) {
    // The first run writes rate 20, so the file exists before any lock is taken.
    runProgram([](WindowSettings& window) { window.rate_m = 20; });
    const FileIdentity before = FileIdentity::of(settingsFile());
    {
        const ForeignLock writer(settingsFile(), LOCK_EX);
        SettingsStore store(settingsFile());
        EXPECT_EQ(errorOf([&] { store.restore(WindowSettings{}); }),
                  "Unable to open file \"" + settingsFile().string() + "\"");
    }
    SettingsStore store(settingsFile());
    WindowSettings window = store.restore(WindowSettings{});
    window.rate_m = 30;
    {
        const ForeignLock reader(settingsFile(), LOCK_SH);
        EXPECT_EQ(errorOf([&] { store.save(window); }),
                  "Unable to create file \"" + settingsFile().string() + "\"");
        EXPECT_EQ(FileIdentity::of(settingsFile()), before);
    }
    // With the shared lock gone, the same store writes, and a fresh store reads 30.
    store.save(window);
    EXPECT_EQ(SettingsStore(settingsFile()).restore(WindowSettings{}).rate_m, 30);
}

// Save reads the file again instead of relying on what restore read. Damage made after the start
// stops the save with the parser's error and leaves the damaged bytes. Once the file parses again,
// the same store writes 77.
TEST_F(SettingsStoreTest, FileDamagedAfterStartStopsTheCloseUntilItIsReadable) {
    runProgram([](WindowSettings&) {});
    SettingsStore store(settingsFile());
    WindowSettings window = store.restore(WindowSettings{});
    window.rate_m = 77;

    writeFile(settingsFile(), "<CONFIG>");
    EXPECT_EQ(errorOf([&] { store.save(window); }),
              "In \"" + settingsFile().string() + "\" (line 1, pos 8): Start-end tags mismatch");
    EXPECT_EQ(readFile(settingsFile()), "<CONFIG>");

    writeFile(settingsFile(), "<CONFIG/>");
    store.save(window);
    EXPECT_EQ(SettingsStore(settingsFile()).restore(WindowSettings{}).rate_m, 77);
}

}  // namespace
}  // namespace wayquill
