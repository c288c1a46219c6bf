// SPDX-License-Identifier: GPL-3.0-or-later
#include "conversion/file_sink.h"

#include <utility>

#include "files/whole_file_writer.h"

namespace wayquill {

FileSink::FileSink(std::string fileName) : fileName_(std::move(fileName)) {}

void FileSink::write(std::string_view bytes) { text_.append(bytes); }

void FileSink::offerMemory(TextBuffer&& spare) {
    if (spare.capacity() <= text_.capacity()) return;
    spare.clear();
    spare.append(text_.view());
    text_ = std::move(spare);
}

bool FileSink::commit() { return writeFileWhole(fileName_, text_.view()); }

}  // namespace wayquill
