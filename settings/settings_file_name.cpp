// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/settings_file_name.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>

namespace wayquill {
namespace {

// "/usr/local/bin/wayquill" gives "wayquill"; a dot that starts the name is no extension.
std::string_view programName(std::string_view executablePath) {
    std::string_view name = executablePath.substr(executablePath.find_last_of('/') + 1);
    const std::size_t dot = name.find_last_of('.');
    if (dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
    return name;
}

std::string runningExecutable() {
    char path[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path);
    // Without /proc the program still has a sensible settings file.
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof path) return "wayquill";
    std::string executable(path, static_cast<std::size_t>(length));
    // An executable replaced while it runs (an upgrade) keeps its settings file.
    constexpr std::string_view deleted = " (deleted)";
    if (executable.ends_with(deleted)) executable.resize(executable.size() - deleted.size());
    return executable;
}

}  // namespace

std::string settingsFileName(std::optional<std::string_view> home,
                             std::string_view executablePath) {
    std::string name(home.value_or(""));
    if (name.empty() || name.back() != '/') name += '/';
    name += '.';
    name += programName(executablePath);
    return name;
}

std::string settingsFileName() {
    const char* home = std::getenv("HOME");
    return settingsFileName(home ? std::optional<std::string_view>(home) : std::nullopt,
                            runningExecutable());
}

}  // namespace wayquill
