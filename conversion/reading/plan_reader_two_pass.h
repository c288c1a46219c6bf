// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

#include "memory/text_buffer.h"

namespace wayquill {

// The plan reader's way for texts whose values would take more room than the text itself (plans
// of millions of tiny values), where one pass would need that room twice: a first pass counts the
// elements of every container, and the values after the text are laid out so that each
// container's block gets exactly its room, its head first, the blocks in the order in which their
// containers open, after the root's one value. The second pass, the reader's grammar, then fills
// each block in place. `block` holds the text and its padding up to `valuesStart` (a NUL first);
// throws std::bad_alloc when the values would not fit a document.
void layOutCountedBlocks(TextBuffer& block, std::size_t textSize, std::size_t valuesStart);

}  // namespace wayquill
