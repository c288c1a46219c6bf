// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/test_files.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace wayquill::testing {
CommandResult runCommand(const std::string& command) {
    CommandResult result;
    // " 2>&1" merges standard error into the output. If popen fails, the result keeps status -1
    // and empty output.
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return result;
    std::array<char, 4096> buffer{};
    // Reads until fread returns 0, at end of output or on an error.
    while (const std::size_t count = std::fread(buffer.data(), 1, buffer.size(), pipe)) {
        result.output.append(buffer.data(), count);
    }
    const int status = ::pclose(pipe);
    // A command ended by a signal gives -1.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::string shellQuoted(const std::filesystem::path& path) {
    std::string text = "'";
    // Each single quote becomes '\'' (close, escaped quote, reopen): it's becomes 'it'\''s'.
    for (char c : path.string()) text += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return text + "'";
}

TemporaryFolder::TemporaryFolder() {
    std::random_device seed;
    std::mt19937_64 random(seed());
    // A random 64-bit number in the name; create_directories throws if the folder cannot be made.
    path_ = std::filesystem::temp_directory_path() / ("wayquill-test-" + std::to_string(random()));
    std::filesystem::create_directories(path_);
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    // Owner permissions are restored first, so a folder a test made unreadable or unwritable can
    // still be removed. Errors are ignored because a destructor must not throw.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
}

WorkingFolder::WorkingFolder(const std::filesystem::path& folder)
    : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
}

WorkingFolder::~WorkingFolder() { std::filesystem::current_path(previous_); }

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

void writeFile(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // The stream is checked after the write, so a failed open or a failed write both throw.
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

std::string xmlWellFormedProblems(const std::filesystem::path& file) {
    const CommandResult result = runCommand("xmllint --noout " + shellQuoted(file));
    return result.status == 0 ? "" : "xmllint: " + result.output;
}

std::string gpxSchemaProblems(const std::filesystem::path& file, std::string_view schema) {
    // Never skipped: a missing schema or xmllint is a problem of its own.
    if (!std::filesystem::exists(schema)) return "no GPX schema at " + std::string(schema);
    // Checking for xmllint separately gives a clear message instead of the shell's own error
    // output.
    if (runCommand("command -v xmllint").status != 0) return "xmllint not found";
    const CommandResult result = runCommand(
        "xmllint --noout --schema " + shellQuoted(std::string(schema)) + " " + shellQuoted(file));
    return result.status == 0 ? "" : "xmllint: " + result.output;
}

}  // namespace wayquill::testing
