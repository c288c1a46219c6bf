// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace wayquill {

// A try for a non-blocking exclusive advisory lock on an existing file, held while the object
// lives: a file is only replaced while no reader holds its shared lock.
class ExclusiveLock {
  public:
    explicit ExclusiveLock(const std::string& fileName);
    ExclusiveLock(const ExclusiveLock&) = delete;
    ExclusiveLock& operator=(const ExclusiveLock&) = delete;
    ~ExclusiveLock();

    // The file exists and another open file holds a lock on it.
    bool heldByOther() const { return heldByOther_; }

  private:
    int descriptor_ = -1;
    bool heldByOther_ = false;
};

}  // namespace wayquill
