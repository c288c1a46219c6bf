// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/plan_table_model.h"

#include <utility>

#include "platform/qt_text.h"

namespace wayquill {

PlanTableModel::PlanTableModel(PlanTable table, int fixedColumns, QObject* parent)
    : QAbstractTableModel(parent), table_(std::move(table)), fixedColumns_(fixedColumns) {}

// The reset between begin and end makes views drop their old indices and selections.
void PlanTableModel::setTable(PlanTable table) {
    beginResetModel();
    table_ = std::move(table);
    endResetModel();
}

int PlanTableModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    // The header row is not a model row: a table of a header and 4 data rows gives 4 rows.
    return static_cast<int>(table_.rowCount()) - 1;
}

int PlanTableModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    // Fixed columns are not model columns: 6 table columns with one fixed gives 5.
    return static_cast<int>(table_.columnCount()) - fixedColumns_;
}

std::size_t PlanTableModel::tableColumn(int modelColumn) const {
    return static_cast<std::size_t>(modelColumn + fixedColumns_);
}

std::size_t PlanTableModel::tableRow(int modelRow) const {
    return static_cast<std::size_t>(modelRow + 1);
}

QVariant PlanTableModel::data(const QModelIndex& index, int role) const {
    // Only display text is given; every other role is empty.
    if (!index.isValid() || role != Qt::DisplayRole) return {};
    return toQString(table_.cell(tableColumn(index.column()), tableRow(index.row())));
}

QVariant PlanTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || section < 0) return {};
    // A column's title is its cell in table row 0.
    if (orientation == Qt::Horizontal) return toQString(table_.cell(tableColumn(section), 0));
    // With a fixed column, a row's side header is that column's cell, e.g. section 0 shows table
    // cell (0, 1).
    if (fixedColumns_ > 0) return toQString(table_.cell(0, tableRow(section)));
    return {};
}

Qt::ItemFlags PlanTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    // Cells can be selected and copied but offer no edit flag.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;  // never editable
}

}  // namespace wayquill
