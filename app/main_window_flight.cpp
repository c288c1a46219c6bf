// SPDX-License-Identifier: GPL-3.0-or-later
// The Flight page: the flight summary grid on the left with the terrain and file options under it,
// the route and the altitude profile on the right, and the command that saves both pictures as
// one file.
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <optional>
#include <utility>

#include "app/failure_words.h"
#include "app/main_window.h"
#include "platform/dialogs.h"
#include "platform/file_filters.h"
#include "platform/flight_picture_file.h"
#include "platform/flight_view.h"
#include "platform/open_dialog.h"
#include "platform/plan_grid.h"
#include "platform/qt_text.h"

namespace wayquill {
namespace {

// Designed sizes, in pixels at 96 per inch, like the rest of the layout.
// Wide enough for the summary's longest parameter and value ("683.2 (ground at waypoint 1)") and
// for the terrain folder's field.
constexpr int kFlightGridWidth = 372;
constexpr int kFlightColumnWidth = 150;
constexpr int kPageGap = 6;
constexpr QSize kSaveButton(123, 30);
// A saved picture is this large whatever the window's size: both pictures side by side.
constexpr QSize kPictureFileSize(1200, 600);

// The picture's name as the dialog first offers it: the plan's, with ".png" for its extension.
QString presetPictureName(const QString& planFileName) {
    if (planFileName.isEmpty()) return {};
    const QFileInfo plan(planFileName);
    return plan.path() + u'/' + plan.completeBaseName() + QStringLiteral(".png");
}

}  // namespace

QString TForm1::pictureFilter() {
    // "PNG picture|*.png|SVG picture|*.svg", the names in the window's language.
    return tr("PNG picture") + QStringLiteral("|*.png|") + tr("SVG picture") +
           QStringLiteral("|*.svg");
}

void TForm1::createFlightPage(PlanTable flightSummary) {
    pFlight = new QWidget;
    pFlight->setObjectName(QStringLiteral("pFlight"));
    PageControl1->addTab(pFlight, QString());  // its caption is a localisable string

    FlightGrid = new PlanGrid(std::move(flightSummary), 0, services_.clipboard, pFlight);
    FlightGrid->setObjectName(QStringLiteral("FlightGrid"));
    for (std::size_t column = 0; column < FlightGrid->columnCount(); ++column)
        FlightGrid->setTableColumnWidth(column, scaled(kFlightColumnWidth));

    QGridLayout* terrainControls = createTerrainControls(pFlight);

    btnSavePicture = new QPushButton(pFlight);
    btnSavePicture->setObjectName(QStringLiteral("btnSavePicture"));
    btnSavePicture->setAutoDefault(true);  // Enter clicks it while focused, as Space does
    btnSavePicture->setMinimumSize(scaled(kSaveButton.width()), scaled(kSaveButton.height()));
    btnFollowTerrain = new QPushButton(pFlight);
    btnFollowTerrain->setObjectName(QStringLiteral("btnFollowTerrain"));
    btnFollowTerrain->setAutoDefault(true);
    btnFollowTerrain->setMinimumSize(scaled(kSaveButton.width()), scaled(kSaveButton.height()));

    pbFlight = new FlightView(pFlight);
    pbFlight->setObjectName(QStringLiteral("pbFlight"));

    auto* left = new QVBoxLayout;
    left->setContentsMargins(0, 0, 0, 0);
    left->setSpacing(scaled(kPageGap));
    left->addWidget(FlightGrid, 1);
    left->addLayout(terrainControls, 0);
    // The two commands of the page side by side: the pictures' and the new plan's.
    auto* commands = new QHBoxLayout;
    commands->setSpacing(scaled(kPageGap));
    commands->addWidget(btnSavePicture, 0);
    commands->addWidget(btnFollowTerrain, 0);
    commands->addStretch(1);
    left->addLayout(commands, 0);
    auto* leftColumn = new QWidget(pFlight);
    leftColumn->setLayout(left);
    leftColumn->setFixedWidth(scaled(kFlightGridWidth));

    auto* page = new QHBoxLayout(pFlight);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(scaled(kPageGap));
    page->addWidget(leftColumn, 0);  // keeps its width at the left edge
    page->addWidget(pbFlight, 1);    // the pictures take up width changes
}

void TForm1::setFlightPageTexts() {
    auto text = [this](std::string_view id) { return toQString(strings_.text(id)); };
    PageControl1->setTabText(PageControl1->indexOf(pFlight), text(text_id::kCapFlight));
    FlightGrid->setToolTip(text(text_id::kHntFlightGrid));
    pbFlight->setToolTip(text(text_id::kHntFlightPictures));
    btnSavePicture->setText(text(text_id::kCapSavePicture));
    btnSavePicture->setToolTip(text(text_id::kHntSavePicture));
    pbFlight->setTexts({.routeTitle = text(text_id::kCapRoute),
                        .profileTitle = text(text_id::kCapProfile),
                        .noWaypoints = text(text_id::kCapNoWaypoints),
                        .north = text(text_id::kCapNorth),
                        .metres = text(text_id::kCapMetres),
                        .altitudeAxis = text(text_id::kCapAltitudeAxis),
                        .seaLevelAxis = text(text_id::kCapSeaLevelAxis),
                        .distanceAxis = text(text_id::kCapDistanceAxis),
                        .groundLegend = text(text_id::kCapGroundLegend),
                        .limitLegend = text(text_id::kCapLimitLegend)},
                       text(text_id::kHntWaypointMarker));
    setTerrainTexts();
}

void TForm1::btnSavePictureClick() {
    const FileDialogRequest request{.title = btnSavePicture->text().remove(u'&'),
                                    .nameFilters = qtNameFilters(toStdString(pictureFilter())),
                                    .preset = presetPictureName(OpenDialog1->fileName())};
    const std::optional<QString> chosen = services_.dialogs.chooseSaveFile(this, request);
    if (!chosen) return;
    // The pictures of the last run, as on screen but at the file's own size.
    if (const std::optional<Failure> failure =
            saveFlightPictures(*chosen, pbFlight->route(), kPictureFileSize, pbFlight->palette(),
                               pbFlight->font(), pbFlight->texts(), pbFlight->ground())) {
        showFailure(toStdString(failureWords(*failure)));
    }
}

}  // namespace wayquill
