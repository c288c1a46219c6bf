// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

namespace wayquill {

// Maps the memory pages of [start, start + length) for writing in one call, ahead of writing
// them: each page that is first written otherwise costs a page fault of its own. The bytes stay
// as they are; the range must lie in memory the caller owns. Where the kernel cannot do it, the
// pages are faulted one by one as without this call.
void prefaultForWriting(const void* start, std::size_t length);

}  // namespace wayquill
