// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace wayquill {

// The clipboard, written with a plain-text and a "text/html" form together.
class Clipboard {
  public:
    virtual ~Clipboard() = default;
    // Both forms replace what the clipboard held.
    virtual void setTexts(std::string_view plain, std::string_view html) = 0;
};

// The desktop's clipboard.
class SystemClipboard final : public Clipboard {
  public:
    void setTexts(std::string_view plain, std::string_view html) override;
};

}  // namespace wayquill
