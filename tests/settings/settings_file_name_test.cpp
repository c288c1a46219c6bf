// SPDX-License-Identifier: GPL-3.0-or-later
// Where the settings file lies: HOME and the executable's name.
#include "settings/settings_file_name.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace wayquill {
namespace {

// One case: HOME as the environment would give it (std::nullopt when unset), the executable path
// as run, and the file name the test expects.
struct NameCase {
    std::optional<std::string_view> home;
    std::string_view executable;
    std::string_view expected;
};

// The cases show the expected rules. A trailing slash on HOME is dropped. Only the last part of
// the executable path counts, with its last extension cut, and a dot in a folder name is ignored.
// A name that starts with a dot keeps it, so "/opt/.hidden" gives "..hidden".
TEST(SettingsFileName, FollowsHomeAndTheExecutablesName) {
    const NameCase cases[] = {
        {"/home/u", "/usr/local/bin/x", "/home/u/.x"},
        {"/home/u/", "/usr/local/bin/x", "/home/u/.x"},
        {"/home/u", "/usr/bin/wayquill", "/home/u/.wayquill"},
        {"/home/u", "wayquill", "/home/u/.wayquill"},
        {"/home/u", "/opt/wq/wayquill.bin", "/home/u/.wayquill"},
        {"/home/u", "/opt/my.tools/wayquill", "/home/u/.wayquill"},
        {"/home/u", "/opt/.hidden", "/home/u/..hidden"},
        {"/", "/usr/bin/wayquill", "/.wayquill"},
        {"relative home", "/usr/bin/wayquill", "relative home/.wayquill"},
        // HOME unset or empty: the root folder.
        {std::nullopt, "/usr/bin/wayquill", "/.wayquill"},
        {"", "/usr/bin/wayquill", "/.wayquill"},
    };
    for (const NameCase& c : cases) {
        EXPECT_EQ(settingsFileName(c.home, c.executable), c.expected)
            << "HOME " << (c.home ? std::string(*c.home) : "unset") << ", " << c.executable;
    }
}

TEST(SettingsFileName, OfThisProcessUsesHomeAndThisExecutable) {
    const char* saved = std::getenv("HOME");
    // Copied at once, since setenv may invalidate the pointer that getenv returned.
    const std::string previous = saved ? saved : "";
    ::setenv("HOME", "/home/tester", 1);
    EXPECT_EQ(settingsFileName(), "/home/tester/.settings_tests");
    ::unsetenv("HOME");
    EXPECT_EQ(settingsFileName(), "/.settings_tests");
    // HOME is put back only if it was set; if it started unset it stays unset after the unsetenv
    // above.
    if (saved) ::setenv("HOME", previous.c_str(), 1);
}

}  // namespace
}  // namespace wayquill
