// How the window serves a conversion run: options read from the controls, results written to the
// grids, the status line and the caption.
#include <QApplication>
#include <QCheckBox>
#include <QSpinBox>
#include <algorithm>

#include "app/main_window.h"
#include "conversion/conversion_run.h"
#include "platform/open_dialog.h"
#include "platform/plan_grid.h"
#include "platform/plan_table_model.h"
#include "platform/qt_text.h"
#include "platform/status_line.h"

namespace wayquill {

void TForm1::convertPlan() {
    // The grids look away while the run rewrites their tables, also when the run fails.
    struct RefillScope {
        TForm1& form;
        ~RefillScope() { form.endRefill(); }
    };
    beginRefill();
    const RefillScope scope{*this};
    runConversion(*this);
}

void TForm1::beginRefill() {
    columnsToSize_.clear();
    for (PlanGrid* planGrid : {MetaGrid, POIgrid, WPgrid}) planGrid->tableModel().beginRefill();
}

void TForm1::endRefill() {
    for (PlanGrid* planGrid : {MetaGrid, POIgrid, WPgrid}) planGrid->tableModel().endRefill();
    for (const TableId table : columnsToSize_) grid(table).fitColumns();
    columnsToSize_.clear();
    setBusyCursor(false);  // whatever way the run ended
}

PlanGrid& TForm1::grid(TableId table) {
    switch (table) {
        case TableId::Meta:
            return *MetaGrid;
        case TableId::Points:
            return *POIgrid;
        case TableId::Waypoints:
            break;
    }
    return *WPgrid;
}

std::string TForm1::planFileName() const { return toStdString(OpenDialog1->fileName()); }

bool TForm1::addTrackpoints() const { return cbTrkpt->isChecked(); }

int TForm1::rate_m() const { return speRate->value(); }

void TForm1::setStatusText(int panel, std::string_view text) {
    StatusBar1->setPanelText(panel, text);
}

void TForm1::setCaption(std::string_view text) { setWindowTitle(toQString(text)); }

void TForm1::setBusyCursor(bool busy) {
    if (busy == busy_) return;
    busy_ = busy;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void TForm1::sizeColumns(TableId table) {
    // The model is being reset while the run goes on; the sizing waits for the run's end.
    if (std::find(columnsToSize_.begin(), columnsToSize_.end(), table) == columnsToSize_.end())
        columnsToSize_.push_back(table);
}

}  // namespace wayquill
