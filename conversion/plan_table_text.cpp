// SPDX-License-Identifier: GPL-3.0-or-later
// The whole-table copy texts: plain text for ordinary pasting, HTML for office programs.
#include "conversion/plan_table_text.h"

#include <cstring>
#include <string_view>

namespace wayquill {
namespace {

// A tab, line feed or carriage return: a cell holding one is put in quotes. One comparison a byte
// for nearly every byte, as the tables are megabytes of text.
bool needsQuotes(std::string_view cell) {
    for (const char c : cell) {
        if (static_cast<unsigned char>(c) <= '\r' && (c == '\t' || c == '\n' || c == '\r'))
            return true;
    }
    return false;
}

// The cell in quotes, its quotes doubled.
std::string quotedCell(std::string_view cell) {
    std::string quoted = "\"";
    for (char c : cell) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

// Appends to a string through a cursor into room made ahead: the tables are hundreds of thousands
// of small cells, and the string's own appends would check and mark its end for each.
class TextCursor {
  public:
    TextCursor(std::string& out, std::size_t room) : out_(out), size_(out.size()) {
        out_.resize(size_ + room);
    }
    ~TextCursor() { out_.resize(size_); }
    TextCursor(const TextCursor&) = delete;
    TextCursor& operator=(const TextCursor&) = delete;

    void put(std::string_view text) {
        if (out_.size() - size_ < text.size()) out_.resize(2 * out_.size() + text.size());
        if (!text.empty()) std::memcpy(out_.data() + size_, text.data(), text.size());
        size_ += text.size();
    }
    void put(char c) {
        if (out_.size() == size_) out_.resize(2 * out_.size() + 1);
        out_[size_++] = c;
    }

  private:
    std::string& out_;
    std::size_t size_;
};

void appendHtmlCell(std::string& out, std::string_view cell) {
    for (std::size_t i = 0; i < cell.size(); ++i) {
        switch (const char c = cell[i]) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\r':
                out += "<br>";
                break;
            case '\n':
                // A carriage return and line feed pair is one line break.
                if (i == 0 || cell[i - 1] != '\r') out += "<br>";
                break;
            default:
                out += c;
        }
    }
}

}  // namespace

std::string plainText(const PlanTable& table) {
    std::string out;
    // Room for the texts, a tab or line feed after each cell and the header row; only cells put in
    // quotes may need more.
    std::size_t header = 0;
    for (std::size_t column = 0; column < table.columnCount(); ++column)
        header += table.cell(column, 0).size();
    {
        TextCursor cursor(out, table.textBytes() + header + table.rowCount() * table.columnCount());
        for (std::size_t row = 0; row < table.rowCount(); ++row) {
            for (std::size_t column = 0; column < table.columnCount(); ++column) {
                if (column > 0) cursor.put('\t');
                const std::string_view cell = table.cell(column, row);
                if (needsQuotes(cell))
                    cursor.put(quotedCell(cell));
                else
                    cursor.put(cell);
            }
            cursor.put('\n');
        }
    }
    return out;
}

std::string htmlText(const PlanTable& table) {
    std::string out = "<html><body><table>";
    for (std::size_t row = 0; row < table.rowCount(); ++row) {
        out += "<tr>";
        for (std::size_t column = 0; column < table.columnCount(); ++column) {
            out += "<td>";
            appendHtmlCell(out, table.cell(column, row));
            out += "</td>";
        }
        out += "</tr>";
    }
    out += "</table></body></html>";
    return out;
}

}  // namespace wayquill
