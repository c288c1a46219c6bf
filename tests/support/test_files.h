// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// File helpers shared by the test programs: temporary folders, whole-file reads and writes,
// shell commands, and the GPX checks with xmllint.
#include <filesystem>
#include <string>
#include <string_view>

namespace wayquill::testing {

// A fresh folder below the system's temporary folder, removed with everything in it.
class TemporaryFolder {
  public:
    TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder();
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

// Changes the working folder for as long as it lives.
class WorkingFolder {
  public:
    explicit WorkingFolder(const std::filesystem::path& folder);
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;
    ~WorkingFolder();

  private:
    std::filesystem::path previous_;
};

std::string readFile(const std::filesystem::path& file);
void writeFile(const std::filesystem::path& file, std::string_view bytes);

// A shell command's exit status (-1 when it did not exit) and what it printed, standard output and
// standard error together.
struct CommandResult {
    int status = -1;
    std::string output;
};
CommandResult runCommand(const std::string& command);
// The path as one word of a shell command.
std::string shellQuoted(const std::filesystem::path& path);

// xmllint's verdict on a file: empty when it is fine, else what xmllint said. A missing schema
// file or xmllint is reported as a problem, never passed over.
std::string xmlWellFormedProblems(const std::filesystem::path& file);
std::string gpxSchemaProblems(const std::filesystem::path& file, std::string_view schema);

}  // namespace wayquill::testing
