// SPDX-License-Identifier: GPL-3.0-or-later
#include "conversion/file_sink.h"

namespace wayquill {

FileSink::FileSink(const std::string& fileName) : file_(FileReplacement::begin(fileName)) {}

void FileSink::write(std::string_view bytes) {
    // After one failed write, no later bytes reach the file.
    if (file_ && !failed_ && !file_->write(bytes)) failed_ = true;
}

// Committing is tried only when the file opened and every write succeeded.
bool FileSink::commit() { return file_ && !failed_ && file_->commit(); }

}  // namespace wayquill
