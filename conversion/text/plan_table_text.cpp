// SPDX-License-Identifier: GPL-3.0-or-later
// The whole-table copy texts: plain text for ordinary pasting, HTML for office programs.
#include "conversion/text/plan_table_text.h"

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

void appendPlainRows(std::string& out, const PlanTable& table, std::size_t first, std::size_t end) {
    for (std::size_t row = first; row < end && row < table.rowCount(); ++row) {
        for (std::size_t column = 0; column < table.columnCount(); ++column) {
            if (column > 0) out += '\t';
            const std::string_view cell = table.cell(column, row);
            if (needsQuotes(cell))
                out += quotedCell(cell);
            else
                out += cell;
        }
        out += '\n';
    }
}

std::string plainText(const PlanTable& table) {
    std::string out;
    // Room for the texts, a tab or line feed after each cell and the header row; only cells put in
    // quotes may need more.
    std::size_t header = 0;
    for (std::size_t column = 0; column < table.columnCount(); ++column)
        header += table.cell(column, 0).size();
    out.reserve(table.textBytes() + header + table.rowCount() * table.columnCount());
    appendPlainRows(out, table, 0, table.rowCount());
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
