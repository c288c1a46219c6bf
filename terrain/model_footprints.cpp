// SPDX-License-Identifier: GPL-3.0-or-later
#include "terrain/model_footprints.h"

#include <sys/stat.h>

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <system_error>

#include "files/file_error.h"
#include "files/mapped_file.h"
#include "files/whole_file_writer.h"

namespace wayquill {
namespace {

// The version line: a file that does not start with exactly this line is ignored as a whole.
constexpr std::string_view kFirstLine = "wayquill model footprints 1\n";
// Written in place of the seven footprint numbers for a model that cannot be read or placed.
constexpr std::string_view kUnreadable = "unreadable";

// `folder` + "/" + `below`, with one slash between them however `folder` ends.
std::string joined(std::string_view folder, std::string_view below) {
    while (!folder.empty() && folder.back() == '/') folder.remove_suffix(1);
    return std::string(folder) + "/" + std::string(below);
}

template <typename Number>
void append(std::string& text, Number value) {
    // std::to_chars without a format writes the shortest text that reads back to the same value,
    // well within 64 characters for any integer or double.
    char digits[64];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    text.append(digits, end);
    text += ' ';
}

// Reads the number that starts `text` and the space after it, or fails.
template <typename Number>
bool take(std::string_view& text, Number& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Every number must be followed by a space, so a line that ends right after a number fails;
    // the path always comes after the numbers.
    if (error != std::errc() || end == text.data() + text.size() || *end != ' ') return false;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()) + 1);
    // std::from_chars accepts "inf" and "nan", which are refused here.
    if constexpr (std::is_floating_point_v<Number>) return std::isfinite(value);
    return true;
}

std::optional<ModelFootprint> readFootprint(std::string_view& text) {
    ModelFootprint footprint;
    if (!take(text, footprint.columns) || !take(text, footprint.rows) ||
        !take(text, footprint.west_deg) || !take(text, footprint.south_deg) ||
        !take(text, footprint.east_deg) || !take(text, footprint.north_deg) ||
        !take(text, footprint.pixel_m))
        return std::nullopt;
    // A footprint needs at least one column and one row, a positive pixel size and bounds in order
    // (west not past east, south not past north).
    if (footprint.columns < 1 || footprint.rows < 1 || !(footprint.pixel_m > 0) ||
        footprint.west_deg > footprint.east_deg || footprint.south_deg > footprint.north_deg)
        return std::nullopt;
    return footprint;
}

}  // namespace

// For example XDG_CACHE_HOME "/x/" gives "/x/wayquill/model-footprints"; a relative value such as
// "cache" falls through to HOME, where "/h" gives "/h/.cache/wayquill/model-footprints".
std::string defaultFootprintCacheFile(const char* xdgCacheHome, const char* home) {
    // Relative values are to be ignored, as the XDG base directory rules say.
    if (xdgCacheHome && xdgCacheHome[0] == '/')
        return joined(xdgCacheHome, "wayquill/model-footprints");
    if (home && home[0] != '\0') return joined(home, ".cache/wayquill/model-footprints");
    return {};
}

std::string footprintCacheFileOfEnvironment() {
    return defaultFootprintCacheFile(std::getenv("XDG_CACHE_HOME"), std::getenv("HOME"));
}

std::string resolvedFolder(const std::string& folder) {
    // realpath with a null buffer returns memory from malloc, which std::free releases here.
    const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(folder.c_str(), nullptr),
                                                               &std::free);
    return resolved ? std::string(resolved.get()) : folder;
}

FootprintCache::FootprintCache(std::string file) : file_(std::move(file)) {
    if (file_.empty()) return;
    try {
        // Both a missing or unreadable file (FileError) and text that does not parse leave noted_
        // empty.
        const MappedFile mapped(file_);
        const std::span<const std::byte> bytes = mapped.bytes();
        const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        if (std::optional<std::map<std::string, NotedModel>> noted = read(text))
            noted_ = std::move(*noted);
    } catch (const FileError&) {
        // No cache yet, or none that can be read: every model is opened once.
    }
}

const NotedModel* FootprintCache::find(const std::string& path, std::uintmax_t size,
                                       std::int64_t modified_ns) const {
    const auto found = noted_.find(path);
    // A file whose size or time of change differs is treated as unknown; the caller opens it
    // again, and note() replaces the old entry.
    if (found == noted_.end() || found->second.size != size ||
        found->second.modified_ns != modified_ns)
        return nullptr;
    return &found->second;
}

void FootprintCache::note(const std::string& path, NotedModel noted) {
    // A name with a line break cannot be written in a line: not noted.
    if (path.find('\n') != std::string::npos || path.empty()) return;
    noted_.insert_or_assign(path, std::move(noted));
    changed_ = true;
}

void FootprintCache::save() {
    if (!changed_ || file_.empty()) return;
    // Cleared before writing, so a second save with nothing new does not write again, even after a
    // failed write.
    changed_ = false;
    // The cache's folders, made when missing; a failure shows in the writing.
    const std::size_t slash = file_.find_last_of('/');
    const std::string folder = file_.substr(0, slash);
    ::mkdir(folder.substr(0, folder.find_last_of('/')).c_str(), 0700);
    ::mkdir(folder.c_str(), 0700);
    writeFileWhole(file_, textOf(noted_));
}

std::string FootprintCache::textOf(const std::map<std::string, NotedModel>& noted) {
    // Each line holds the size, the time, then either seven footprint numbers or the unreadable
    // word, each followed by a space, and the path last, so spaces in a path need no escaping.
    std::string text(kFirstLine);
    for (const auto& [path, model] : noted) {
        append(text, model.size);
        append(text, model.modified_ns);
        if (const std::optional<ModelFootprint>& footprint = model.footprint) {
            append(text, footprint->columns);
            append(text, footprint->rows);
            append(text, footprint->west_deg);
            append(text, footprint->south_deg);
            append(text, footprint->east_deg);
            append(text, footprint->north_deg);
            append(text, footprint->pixel_m);
        } else {
            text += kUnreadable;
            text += ' ';
        }
        text += path;
        text += '\n';
    }
    return text;
}

std::optional<std::map<std::string, NotedModel>> FootprintCache::read(std::string_view text) {
    if (!text.starts_with(kFirstLine)) return std::nullopt;
    text.remove_prefix(kFirstLine.size());
    std::map<std::string, NotedModel> noted;
    while (!text.empty()) {
        const std::size_t lineEnd = text.find('\n');
        // A last line without its end: the file was cut short.
        if (lineEnd == std::string_view::npos) return std::nullopt;
        std::string_view line = text.substr(0, lineEnd);
        text.remove_prefix(lineEnd + 1);
        NotedModel model;
        if (!take(line, model.size) || !take(line, model.modified_ns)) return std::nullopt;
        // The size check makes sure the space after the word exists before it is tested.
        if (line.starts_with(kUnreadable) && line.size() > kUnreadable.size() &&
            line[kUnreadable.size()] == ' ') {
            line.remove_prefix(kUnreadable.size() + 1);
        } else {
            model.footprint = readFootprint(line);
            if (!model.footprint) return std::nullopt;
        }
        // Only absolute paths are accepted; an empty path or a relative one makes the whole file
        // ignored.
        if (line.empty() || line.front() != '/') return std::nullopt;
        // When a path appears twice, the later line wins.
        noted.insert_or_assign(std::string(line), std::move(model));
    }
    return noted;
}

}  // namespace wayquill
