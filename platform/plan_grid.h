// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTableView>
#include <cstddef>
#include <vector>

#include "conversion/text/plan_tables.h"

namespace wayquill {

class Clipboard;
class PlanTableModel;

// A read-only grid over one plan table, which its model holds: the header row fixed on top,
// optionally the first column fixed on the left, cell or range selection, and its own copy of the
// selected cells. Columns are addressed by their table column numbers, the fixed one included.
class PlanGrid : public QTableView {
    Q_OBJECT

  public:
    PlanGrid(PlanTable table, int fixedColumns, Clipboard& clipboard, QWidget* parent);

    const PlanTable& table() const;
    // Shows a new table in place of the old one: one reset of the grid's model.
    void setTable(PlanTable table);
    std::size_t columnCount() const;

    int defaultColumnWidth() const;
    int tableColumnWidth(std::size_t column) const;
    void setTableColumnWidth(std::size_t column, int width_px);
    // Fits a column to its texts (title font for the header row, the grid's font for the rest).
    void fitColumn(std::size_t column);
    void fitColumns();

    // Puts the selected rectangle on the clipboard, as text and as HTML.
    void copySelection();

  signals:
    // A key released while the grid has the focus, with the modifiers held at that moment.
    void keyReleased(int key, Qt::KeyboardModifiers modifiers);
    // A double-click anywhere in the grid except on a column border of the header row.
    void gridDoubleClicked();
    // The current cell changed to this table cell (row 1 or more).
    void cellSelected(int column, int row);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void setUpHeaders();
    void paintCorner(QWidget& corner) const;

    PlanTableModel* model_;  // owned by this grid (Qt parent)
    Clipboard& clipboard_;
    QWidget* corner_ = nullptr;  // the view's corner button, drawn as the fixed column's header
};

}  // namespace wayquill
