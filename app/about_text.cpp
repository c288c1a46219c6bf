// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/about_text.h"

#include "conversion/output/program_version.h"

namespace wayquill {

std::string aboutText(std::string_view contactLabel, std::string_view contactAddress) {
    std::string text = "Wayquill\nVersion: ";
    text.append(kProgramVersion).append("\n\nBuild: ").append(kBuildDate).append("\n\n");
    text.append(contactLabel).append(": ").append(contactAddress);
    text.append("\n\nLicence: GNU GPL version 3 or later");
    return text;
}

}  // namespace wayquill
