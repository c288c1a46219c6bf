// SPDX-License-Identifier: GPL-3.0-or-later
#include "conversion/run/file_sink.h"

namespace wayquill {

// Only when DirectFile::open gives nothing is a replacement begun; with neither, opened() is false
// and commit fails.
FileSink::FileSink(const std::string& fileName) : direct_(DirectFile::open(fileName)) {
    if (!direct_) file_ = FileReplacement::begin(fileName);
}

void FileSink::write(std::string_view bytes) {
    if (failed_) return;
    if (file_) {
        failed_ = !file_->write(bytes);
    } else if (direct_) {
        failed_ = !direct_->write(bytes);
    }
}

bool FileSink::commit() {
    // The close comes first, so a direct output is closed even after a failed write.
    if (direct_) return direct_->close() && !failed_;
    return file_ && !failed_ && file_->commit();
}

}  // namespace wayquill
