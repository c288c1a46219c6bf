// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace wayquill {

// The settings file's full path: HOME, a "/" added when it does not end with one, then "." and the
// executable's file name without its folder and extension. With HOME unset or empty the file lies
// in the root folder ("/.wayquill").
std::string settingsFileName(std::optional<std::string_view> home, std::string_view executablePath);

// The same for this process: HOME from the environment, the executable from /proc/self/exe.
std::string settingsFileName();

}  // namespace wayquill
