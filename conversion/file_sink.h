// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "conversion/text_sink.h"
#include "files/file_replacement.h"

namespace wayquill {

// A text streamed into a new file as it is made, which replaces the file of that name whole or not
// at all (files/file_replacement.h): nothing is named until commit, and a sink dropped without
// commit, or a run killed on the way, leaves nothing behind.
class FileSink final : public TextSink {
  public:
    explicit FileSink(const std::string& fileName);

    // The file could be begun: the folder allows it and the old file, if any, may be replaced.
    bool opened() const { return file_.has_value(); }
    // Takes the bytes on; after a failure (a full disk) it takes nothing more and commit fails.
    void write(std::string_view bytes) override;
    // Puts the text in place; false when the file could not be written whole (the old file, if
    // any, then stays as it was).
    bool commit();

  private:
    std::optional<FileReplacement> file_;
    bool failed_ = false;
};

}  // namespace wayquill
