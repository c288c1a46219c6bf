// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "conversion/text_sink.h"
#include "files/file_replacement.h"

namespace wayquill {

// A text streamed into a new file as it is made, which replaces the file of that name whole or not
// at all (files/file_replacement.h): nothing is named until commit, and a sink dropped without
// commit, or a run killed on the way, leaves nothing behind.
//
// From the second piece handed over on, the pieces are written by a thread of the sink's own, so
// that the kernel's copy of one piece into the file overlaps the making of the next. At most two
// pieces wait or are being written at a time (the memory of a written piece comes back for the
// next one), so the text is never held whole. Bytes given to write, and a last short piece, are
// written by the caller once the pieces before them are.
class FileSink final : public TextSink {
  public:
    explicit FileSink(const std::string& fileName);
    FileSink(const FileSink&) = delete;
    FileSink& operator=(const FileSink&) = delete;
    // Without commit the new file is abandoned, once the piece being written is done.
    ~FileSink() override;

    // The file could be begun: the folder allows it and the old file, if any, may be replaced.
    bool opened() const { return file_.has_value(); }
    // Takes the bytes on; after a failure (a full disk) it takes nothing more and commit fails.
    void write(std::string_view bytes) override;
    std::unique_ptr<char[]> handOver(std::unique_ptr<char[]> piece, std::size_t size,
                                     std::size_t capacity) override;
    // Puts the text in place once every piece is written; false when the file could not be
    // written whole (the old file, if any, then stays as it was).
    bool commit();

  private:
    struct Piece {
        std::unique_ptr<char[]> bytes;
        std::size_t size = 0;
    };

    bool startWriter();
    void writePieces();
    void writeHere(std::string_view bytes);
    void waitUntilWritten();
    void stopWriter();

    std::optional<FileReplacement> file_;
    std::size_t piecesTaken_ = 0;
    std::size_t piecesMade_ = 0;  // memory made for pieces beyond the caller's own

    // Shared with the writer thread while it runs.
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Piece> waiting_;
    std::vector<std::unique_ptr<char[]>> written_;  // memory of written pieces, for the next ones
    bool writing_ = false;
    bool failed_ = false;
    bool stopping_ = false;
    std::thread writer_;
};

}  // namespace wayquill
