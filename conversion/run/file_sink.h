// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "conversion/text/text_sink.h"
#include "files/direct_file.h"
#include "files/file_replacement.h"

namespace wayquill {

// A text streamed into a new file as it is made, which replaces the file of that name whole or not
// at all (files/file_replacement.h): nothing is named until commit, and a sink dropped without
// commit, or a run killed on the way, leaves nothing behind. An output that exists and is not a
// regular file (a FIFO, /dev/null, /dev/stdout to a pipe) cannot be replaced: the text goes
// straight into it as it is made (files/direct_file.h).
class FileSink final : public TextSink {
  public:
    explicit FileSink(const std::string& fileName);

    // The file could be begun: the folder allows it and the old file, if any, may be replaced, or
    // the output that is no regular file could be opened.
    bool opened() const { return file_.has_value() || (direct_ && direct_->opened()); }
    // Takes the bytes on; after a failure (a full disk) it takes nothing more and commit fails.
    void write(std::string_view bytes) override;
    // Puts the text in place; false when the file could not be written whole (the old file, if
    // any, then stays as it was).
    bool commit();

  private:
    std::optional<FileReplacement> file_;
    std::optional<DirectFile> direct_;
    bool failed_ = false;
};

}  // namespace wayquill
