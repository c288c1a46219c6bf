// SPDX-License-Identifier: GPL-3.0-or-later
// The window's commands: each handler reads the widgets, calls the core or the platform layer and
// shows the result. A handler that can fail shows its failure itself (convertPlan, closeEvent):
// no exception leaves a handler into Qt's signal and event code.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QSpinBox>

#include "app/about_text.h"
#include "app/build_settings.h"
#include "app/main_window.h"
#include "app/map_link.h"
#include "app/plan_folder.h"
#include "conversion/text/plan_table_text.h"
#include "platform/clipboard.h"
#include "platform/desktop_opener.h"
#include "platform/dialogs.h"
#include "platform/flight_view.h"
#include "platform/open_dialog.h"
#include "platform/plan_grid.h"
#include "platform/qt_text.h"

namespace wayquill {

void TForm1::btnOpenClick() {
    if (OpenDialog1->execute(this)) convertPlan();
}

void TForm1::previewKeyRelease(const QKeyEvent& event) {
    if (event.isAutoRepeat()) return;  // a held key converts once
    FormKeyUp(event.key(), event.modifiers());
}

void TForm1::FormKeyUp(int key, Qt::KeyboardModifiers /*shift*/) {
    if (key == Qt::Key_F5) convertPlan();  // with any modifiers
}

void TForm1::btnCloseClick() { close(); }

void TForm1::copyTable(const PlanTable& table, int key, Qt::KeyboardModifiers shift) {
    if (key != Qt::Key_C || !shift.testFlag(Qt::ControlModifier)) return;
    services_.clipboard.setTexts(plainText(table), htmlText(table));
}

void TForm1::MetaGridKeyUp(int key, Qt::KeyboardModifiers shift) {
    copyTable(MetaGrid->table(), key, shift);
}
void TForm1::POIgridKeyUp(int key, Qt::KeyboardModifiers shift) {
    copyTable(POIgrid->table(), key, shift);
}
void TForm1::WPgridKeyUp(int key, Qt::KeyboardModifiers shift) {
    copyTable(WPgrid->table(), key, shift);
}
void TForm1::FlightGridKeyUp(int key, Qt::KeyboardModifiers shift) {
    copyTable(FlightGrid->table(), key, shift);
}

void TForm1::POIgridDblClick() {
    for (const std::string& link : pointLinks(model_, kMapHost))
        services_.opener.open(toQString(link));
}

void TForm1::WPgridSelection(int /*column*/, int row) {
    selectedWaypointRow_ = row;
    // Waypoint row r is waypoint r of the route (index r - 1) as far as its position was read.
    pbFlight->setHighlighted(row > 0 ? std::optional(static_cast<std::size_t>(row) - 1)
                                     : std::nullopt);
}

void TForm1::WPgridDblClick() {
    const auto row = static_cast<std::size_t>(std::max(selectedWaypointRow_, 0));
    if (row == 0) return;
    services_.opener.open(toQString(waypointLink(model_, row, kMapHost)));
}

void TForm1::StatusBar1DblClick() {
    const QString folder = toQString(planFolder(toStdString(OpenDialog1->fileName())));
    // Only an absolute path to a folder that exists reaches the opener: a relative or odd name
    // would be the opener's to interpret.
    if (folder.isEmpty() || !QDir::isAbsolutePath(folder) || !QFileInfo(folder).isDir()) return;
    services_.opener.open(folder);
}

void TForm1::FormDblClick() {
    const std::string text = aboutText(strings_.text(text_id::kRsContact), kContactAddress);
    services_.dialogs.showInformation(this, tr("Information"), toQString(text));
}

void TForm1::cbTrkptClick() { speRate->setEnabled(cbTrkpt->isChecked()); }

}  // namespace wayquill
