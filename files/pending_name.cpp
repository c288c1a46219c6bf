// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/pending_name.h"

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include <cstdint>
#include <ctime>

namespace wayquill {

std::string hiddenName(unsigned salt) {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::uint64_t random = 0;
    // When getrandom cannot give all eight bytes, the process ID, the times and the salt are mixed
    // instead.
    if (::getrandom(&random, sizeof random, GRND_NONBLOCK) != sizeof random) {
        random = (static_cast<std::uint64_t>(::getpid()) << 32) ^
                 static_cast<std::uint64_t>(std::time(nullptr)) ^
                 static_cast<std::uint64_t>(std::clock()) ^ (salt * 0x9E3779B97F4A7C15u);
    }
    std::string name = ".wq";
    // Each pass takes the next base-36 digit of random, giving ".wq" and eight letters.
    for (int letter = 0; letter < 8; ++letter, random /= sizeof kLetters - 1) {
        name += kLetters[random % (sizeof kLetters - 1)];
    }
    return name;
}

bool giveName(int file, int folder, const std::string& name) {
    if (::linkat(file, "", folder, name.c_str(), AT_EMPTY_PATH) == 0) return true;
    // EEXIST means the name is taken and returns false at once; any other failure tries the
    // descriptor's /proc/self/fd entry, whose errno the caller then sees.
    if (errno == EEXIST) return false;
    const std::string procEntry = "/proc/self/fd/" + std::to_string(file);
    return ::linkat(AT_FDCWD, procEntry.c_str(), folder, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

}  // namespace wayquill
