// SPDX-License-Identifier: GPL-3.0-or-later
#include "conversion/file_sink.h"

#include <new>
#include <system_error>
#include <utility>

namespace wayquill {
namespace {

// Pieces waiting or being written at a time, besides the one the caller fills: two keep the writer
// busy while the caller makes the next, and the memory small.
constexpr std::size_t kPiecesInFlight = 2;

}  // namespace

FileSink::FileSink(const std::string& fileName) : file_(FileReplacement::begin(fileName)) {}

FileSink::~FileSink() {
    if (!writer_.joinable()) return;
    {
        // Not committed: what waits is abandoned with the file.
        const std::lock_guard lock(mutex_);
        failed_ = true;
    }
    stopWriter();
}

void FileSink::write(std::string_view bytes) {
    waitUntilWritten();
    writeHere(bytes);
}

std::unique_ptr<char[]> FileSink::handOver(std::unique_ptr<char[]> piece, std::size_t size,
                                           std::size_t capacity) {
    // The first piece, and a last short one, are written here: a text of one piece needs no
    // thread, and the end of a text has nothing left to overlap with.
    const bool firstPiece = piecesTaken_++ == 0;
    if (firstPiece || size < capacity / 2 || !file_ || !startWriter()) {
        write(std::string_view(piece.get(), size));
        return piece;
    }
    std::unique_lock lock(mutex_);
    if (failed_) return piece;
    std::unique_ptr<char[]> next;
    if (written_.empty() && piecesMade_ < kPiecesInFlight) {
        // Made before the piece is queued: without memory for the next piece, this one is
        // written here and kept.
        next.reset(new (std::nothrow) char[capacity]);
        if (next) ++piecesMade_;
    }
    if (!next && written_.empty() && waiting_.empty() && !writing_) {
        lock.unlock();
        writeHere(std::string_view(piece.get(), size));
        return piece;
    }
    waiting_.push_back({std::move(piece), size});
    changed_.notify_all();
    if (!next) {
        changed_.wait(lock, [&] { return !written_.empty(); });
        next = std::move(written_.back());
        written_.pop_back();
    }
    return next;
}

bool FileSink::commit() {
    stopWriter();
    return file_ && !failed_ && file_->commit();
}

// Starts the writer thread once; false where the system refuses a thread (the pieces are then
// written by the caller).
bool FileSink::startWriter() {
    if (writer_.joinable()) return true;
    try {
        writer_ = std::thread([this] { writePieces(); });
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}

// The writer thread: each waiting piece in turn, until the sink stops it. After a failure the
// pieces are only taken back.
void FileSink::writePieces() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return stopping_ || !waiting_.empty(); });
        if (waiting_.empty()) return;
        Piece piece = std::move(waiting_.front());
        waiting_.pop_front();
        writing_ = true;
        const bool skip = failed_;
        lock.unlock();
        const bool written = skip || file_->write(std::string_view(piece.bytes.get(), piece.size));
        lock.lock();
        writing_ = false;
        if (!written) failed_ = true;
        written_.push_back(std::move(piece.bytes));
        changed_.notify_all();
    }
}

// Only while no piece waits or is being written.
void FileSink::writeHere(std::string_view bytes) {
    if (file_ && !failed_ && !file_->write(bytes)) failed_ = true;
}

void FileSink::waitUntilWritten() {
    if (!writer_.joinable()) return;
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return waiting_.empty() && !writing_; });
}

// Lets the writer write what waits and end.
void FileSink::stopWriter() {
    if (!writer_.joinable()) return;
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    writer_.join();
}

}  // namespace wayquill
