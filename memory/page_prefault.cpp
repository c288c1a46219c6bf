// SPDX-License-Identifier: GPL-3.0-or-later
#include "memory/page_prefault.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace wayquill {

void prefaultForWriting(const void* start, std::size_t length) {
    if (length == 0) return;
    static const auto pageSize = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    // madvise wants a page-aligned start; the page that holds `start` is the caller's too.
    const auto first = reinterpret_cast<std::uintptr_t>(start) & ~(pageSize - 1);
    const auto last = reinterpret_cast<std::uintptr_t>(start) + length;
    ::madvise(reinterpret_cast<void*>(first), last - first, MADV_POPULATE_WRITE);
}

}  // namespace wayquill
