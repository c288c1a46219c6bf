// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "conversion/text_sink.h"
#include "files/text_buffer.h"

namespace wayquill {

// A text on its way into a file that it replaces whole or not at all (files/whole_file_writer.h):
// nothing is named until commit, and a sink dropped without commit leaves nothing behind.
class FileSink final : public TextSink {
  public:
    explicit FileSink(std::string fileName);

    void write(std::string_view bytes) override;
    // Takes `spare` for the text when it has more room than the text has.
    void offerMemory(TextBuffer&& spare) override;
    // Puts the text in place; false when the file could not be written whole (the old file, if
    // any, then stays as it was).
    bool commit();

  private:
    std::string fileName_;
    TextBuffer text_;
};

}  // namespace wayquill
