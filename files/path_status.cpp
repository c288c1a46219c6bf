#include "files/path_status.h"

#include <sys/stat.h>

namespace wayquill {

bool namesSameFile(const std::string& first, const std::string& second) {
    if (first == second) return true;
    struct stat a {
    }, b{};
    return ::stat(first.c_str(), &a) == 0 && ::stat(second.c_str(), &b) == 0 &&
           a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool existsAsNonFolder(const std::string& fileName) {
    struct stat status {};
    return ::stat(fileName.c_str(), &status) == 0 && !S_ISDIR(status.st_mode);
}

}  // namespace wayquill
