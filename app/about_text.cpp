#include "app/about_text.h"

namespace wayquill {

std::string aboutText(std::string_view contactLabel, std::string_view contactAddress) {
    std::string text = "Wayquill\nVersion: 1.0\n\nBuild: 2020-03-07\n\n";
    text.append(contactLabel).append(": ").append(contactAddress);
    return text;
}

}  // namespace wayquill
