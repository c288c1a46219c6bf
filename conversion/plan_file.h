#pragma once

#include <string>

namespace wayquill {

// The plan file, open for reading under a shared advisory lock for as long as the object lives.
class PlanFile {
public:
    // Throws ConversionError "Unable to open file \"NAME\"" when the file cannot be opened, is not
    // a regular file, or another process holds an exclusive lock on it.
    explicit PlanFile(const std::string& fileName);
    PlanFile(const PlanFile&) = delete;
    PlanFile& operator=(const PlanFile&) = delete;
    ~PlanFile();

    // The whole content; throws ConversionError when reading fails.
    std::string readAll() const;
    // Closes the file, releasing its lock (also done by the destructor).
    void close();

private:
    std::string fileName_;
    int descriptor_ = -1;
};

}  // namespace wayquill
