// SPDX-License-Identifier: GPL-3.0-or-later
// The window's stored settings, the six and the further ones of the Flight page: read from and
// written to the components, restored at creation and saved when the window closes or goes away.
#include <QCheckBox>
#include <QCloseEvent>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <algorithm>

#include "app/failure_words.h"
#include "app/main_window.h"
#include "platform/open_dialog.h"
#include "platform/qt_text.h"
#include "platform/radio_group.h"
#include "settings/settings_file_error.h"

namespace wayquill {
namespace {

// The error dialog's text for a failure of the stored settings: the settings file's failure
// worded from its value; anything else as it says itself.
std::string settingsFailureShown(const std::exception& failure) {
    if (const auto* fileFailure = dynamic_cast<const SettingsFileError*>(&failure))
        return toStdString(settingsFailureWords(fileFailure->failure()));
    return failure.what();
}

}  // namespace

// The size is the window's own width() and height(): its client area without the frame, in the
// pixels the window lays itself out in. Those are already scaled to the screen's density, so at
// 96 per inch an unresized window stores 750 x 546, and a restored size is applied as it is.
WindowSettings TForm1::sessionProperties() const {
    return {.addTrackpoints = cbTrkpt->isChecked(),
            .height_px = height(),
            .planFileName = toStdString(OpenDialog1->fileName()),
            .rate_m = speRate->value(),
            .width_px = width(),
            .activePage = toStdString(PageControl1->currentWidget()->objectName()),
            .terrainFolder = toStdString(edTerrainFolder->text()),
            // A text on its way to a number is not kept: the next start would refuse it.
            .takeoffElevation =
                takeoffElevationIsNumber() ? toStdString(edTakeoffElevation->text()) : "",
            .heightLimit_m = speHeightLimit->value(),
            .battery_min = speBattery->value(),
            .heights = std::max(0, rgHeights->itemIndex()),
            .alsoKml = cbKml->isChecked(),
            .followHeight_m = speFollowHeight->value(),
            .followTolerance_m = speFollowTolerance->value()};
}

void TForm1::applySessionProperties(const WindowSettings& settings) {
    cbTrkpt->setChecked(settings.addTrackpoints);  // a change runs cbTrkptClick
    resize(settings.width_px, settings.height_px);
    OpenDialog1->setFileName(toQString(settings.planFileName));
    speRate->setValue(settings.rate_m);
    for (int page = 0; page < PageControl1->count(); ++page) {
        if (PageControl1->widget(page)->objectName() == toQString(settings.activePage))
            PageControl1->setCurrentIndex(page);
    }
    edTerrainFolder->setText(toQString(settings.terrainFolder));
    edTakeoffElevation->setText(toQString(settings.takeoffElevation));
    speHeightLimit->setValue(settings.heightLimit_m);
    speBattery->setValue(settings.battery_min);
    rgHeights->setItemIndex(settings.heights);
    cbKml->setChecked(settings.alsoKml);
    speFollowHeight->setValue(settings.followHeight_m);
    speFollowTolerance->setValue(settings.followTolerance_m);
}

void TForm1::restoreSettings() {
    WindowLimits limits{
        .minimumWidth_px = minimumWidth(), .minimumHeight_px = minimumHeight(), .pageNames = {}};
    for (int page = 0; page < PageControl1->count(); ++page)
        limits.pageNames.push_back(toStdString(PageControl1->widget(page)->objectName()));
    try {
        applySessionProperties(XMLPropStorage1.restore(sessionProperties(), limits));
    } catch (const std::exception& failure) {
        // The window keeps its designed values; Abort ends the program before the window is shown.
        showFailure(settingsFailureShown(failure));
    }
}

void TForm1::closeEvent(QCloseEvent* event) {
    QMainWindow::closeEvent(event);
    // A run going on stops first: its file is left whole or untouched, and the plan converted
    // whole last is the one stored.
    stopRuns();
    if (closed_) return;  // saved once per program run
    try {
        XMLPropStorage1.save(sessionProperties());
    } catch (const std::exception& failure) {
        // The window stays open; each close tries again.
        event->ignore();
        showFailure(settingsFailureShown(failure));
        return;
    }
    closed_ = true;
    event->accept();
}

void TForm1::saveSettingsOnDestruction() noexcept {
    if (closed_) return;
    try {
        XMLPropStorage1.save(sessionProperties());
    } catch (const std::exception&) {
        // The window goes away without a close only when the program ends through Abort in the
        // error dialog: the user has chosen to end it, so no further dialog is shown.
    }
}

}  // namespace wayquill
