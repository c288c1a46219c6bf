// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractTableModel>

#include "conversion/text/plan_tables.h"

namespace wayquill {

// Shows one plan table, its own, to a QTableView. Row 0 of the table (its header row) becomes the
// horizontal header; the first `fixedColumns` columns (0 or 1) become the vertical header, so they
// stay in place while the view scrolls sideways and can never be selected.
class PlanTableModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    PlanTableModel(PlanTable table, int fixedColumns, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    int fixedColumns() const { return fixedColumns_; }
    const PlanTable& table() const { return table_; }
    // A new table in place of the old one: one model reset.
    void setTable(PlanTable table);
    // Model and table coordinates: a model cell (row, column) is table cell
    // (column + fixedColumns, row + 1).
    std::size_t tableColumn(int modelColumn) const;
    std::size_t tableRow(int modelRow) const;

  private:
    PlanTable table_;
    int fixedColumns_;
};

}  // namespace wayquill
