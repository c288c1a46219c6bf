// SPDX-License-Identifier: GPL-3.0-or-later
// The whole-table copy texts: plain text for ordinary pasting, HTML for office programs.
#include "conversion/plan_table_text.h"

#include <string_view>

namespace wayquill {
namespace {

void appendPlainCell(std::string& out, std::string_view cell) {
    if (cell.find_first_of("\t\n\r") == std::string_view::npos) {
        out += cell;
        return;
    }
    out += '"';
    for (char c : cell) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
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

std::string plainText(const PlanTable& table) {
    std::string out;
    for (std::size_t row = 0; row < table.rowCount(); ++row) {
        for (std::size_t column = 0; column < table.columnCount(); ++column) {
            if (column > 0) out += '\t';
            appendPlainCell(out, table.cell(column, row));
        }
        out += '\n';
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
