// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/main_window.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>
#include <utility>

#include "app/button_pictures.h"
#include "app/plan_drops.h"
#include "app/window_background.h"
#include "conversion/output/program_version.h"
#include "conversion/run/conversion_run.h"
#include "platform/open_dialog.h"
#include "platform/plan_grid.h"
#include "platform/qt_text.h"
#include "platform/run_progress.h"
#include "platform/status_line.h"

namespace wayquill {
namespace {

// The layout as designed, in pixels at 96 per inch.
constexpr int kDesignedDpi = 96;
constexpr int kClientWidth = 750;
constexpr int kClientHeight = 546;
constexpr int kMinimumWidth = 640;
constexpr int kMinimumHeight = 480;
constexpr QRect kOpenButton(8, 8, 123, 30);
constexpr QRect kCloseButton(613, 8, 123, 30);  // keeps its distance to the right edge
constexpr QPoint kCheckBox(144, 14);
constexpr int kCheckBoxHeight = 19;
constexpr QRect kRateField(264, 12, 63, 23);
constexpr QPoint kRateLabel(336, 14);
constexpr int kRateLabelHeight = 15;
constexpr int kCaptionGap = 6;  // at least between the check box's caption and the rate field
constexpr int kPagesTop = 48;
constexpr int kPagesBottomGap = 26;  // from the page control's bottom edge to the window's
constexpr int kStatusBarHeight = 23;
constexpr int kStatusPanelWidth = 50;
constexpr int kPointGridWidth = 308;
constexpr int kGridGap = 6;
constexpr int kOpenPicture = 16;
constexpr int kClosePicture = 20;
constexpr int kRateMinimum = 1;
constexpr int kRateMaximum = 100;
constexpr int kRateDesigned = 10;

const std::vector<int> kMetaWidths{193, 206};
const std::vector<int> kPointWidths{143, 147};
constexpr int kWaypointNumberWidth = 48;
constexpr int kWaypointWidth = 64;

template <typename Widget>
Widget* named(Widget* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

}  // namespace

TForm1::TForm1(const PlatformServices& services, QWidget* parent)
    : QMainWindow(parent), services_(services), XMLPropStorage1(services.settingsFileName) {
    setObjectName(QStringLiteral("Form1"));
    scale_ = logicalDpiY() > 0 ? static_cast<double>(logicalDpiY()) / kDesignedDpi : 1.0;
    createComponents();
    connectHandlers();
    new PlanDrops(*this, [this](const QStringList& files) { openPlans(files); });  // a child
    setMinimumSize(scaled(kMinimumWidth), scaled(kMinimumHeight));
    resize(scaled(kClientWidth), scaled(kClientHeight));
    FormCreate();
    restoreSettings();  // after the creation handler, before the window is shown
}

TForm1::~TForm1() {
    // Without a close (Abort in the error dialog) the settings are saved here, while the
    // components still exist.
    stopRuns();  // no run outlives the window
    saveSettingsOnDestruction();
}

int TForm1::scaled(int designed_px) const {
    return static_cast<int>(std::lround(designed_px * scale_));
}

void TForm1::createComponents() {
    // The focus moves with Tab in the order the components are created here: btnOpen, btnClose,
    // the pages (POIgrid before MetaGrid), cbTrkpt, speRate. (Reordering later with setTabOrder
    // breaks the focus chain of the compound widgets in this Qt version.)
    background_ = new WindowBackground(this);
    setCentralWidget(background_);

    btnOpen = named(new QPushButton(background_), "btnOpen");
    btnOpen->setAutoDefault(true);  // Enter clicks the focused button, as Space does
    btnOpen->setIcon(folderPicture(scaled(kOpenPicture)));
    btnOpen->setIconSize(QSize(scaled(kOpenPicture), scaled(kOpenPicture)));

    btnClose = named(new QPushButton(background_), "btnClose");
    btnClose->setAutoDefault(true);
    btnClose->setIcon(crossPicture(scaled(kClosePicture)));
    btnClose->setIconSize(QSize(scaled(kClosePicture), scaled(kClosePicture)));

    PageControl1 = named(new QTabWidget(background_), "PageControl1");
    pMeta = named(new QWidget, "pMeta");
    pWaypoints = named(new QWidget, "pWaypoints");
    PageControl1->addTab(pMeta, tr("Info"));
    PageControl1->addTab(pWaypoints, tr("Waypoints"));
    PageControl1->setCurrentWidget(pMeta);

    // Until the first run the grids show the header rows and four empty rows.
    PlanTables tables(tableHeaders(strings_));
    POIgrid =
        named(new PlanGrid(std::move(tables.points), 0, services_.clipboard, pMeta), "POIgrid");
    POIgrid->setFixedWidth(scaled(kPointGridWidth));
    MetaGrid =
        named(new PlanGrid(std::move(tables.meta), 0, services_.clipboard, pMeta), "MetaGrid");
    auto* metaLayout = new QHBoxLayout(pMeta);
    metaLayout->setContentsMargins(0, 0, 0, 0);
    metaLayout->setSpacing(scaled(kGridGap));
    metaLayout->addWidget(MetaGrid, 1);  // takes up width changes
    metaLayout->addWidget(POIgrid, 0);   // keeps its width at the right edge

    WPgrid = named(new PlanGrid(std::move(tables.waypoints), 1, services_.clipboard, pWaypoints),
                   "WPgrid");
    auto* waypointLayout = new QVBoxLayout(pWaypoints);
    waypointLayout->setContentsMargins(0, 0, 0, 0);
    waypointLayout->addWidget(WPgrid);

    createFlightPage(
        std::move(tables.flightSummary));  // its controls follow WPgrid in the focus chain

    for (std::size_t column = 0; column < kMetaWidths.size(); ++column) {
        MetaGrid->setTableColumnWidth(column, scaled(kMetaWidths[column]));
        POIgrid->setTableColumnWidth(column, scaled(kPointWidths[column]));
    }
    WPgrid->setTableColumnWidth(0, scaled(kWaypointNumberWidth));
    for (std::size_t column = 1; column < WPgrid->columnCount(); ++column)
        WPgrid->setTableColumnWidth(column, scaled(kWaypointWidth));

    cbTrkpt = named(new QCheckBox(background_), "cbTrkpt");

    speRate = named(new QSpinBox(background_), "speRate");
    speRate->setRange(kRateMinimum, kRateMaximum);
    speRate->setSingleStep(1);
    speRate->setValue(kRateDesigned);

    lblRate = named(new QLabel(background_), "lblRate");

    StatusBar1 = named(new StatusLine(scaled(kStatusPanelWidth), this), "StatusBar1");
    StatusBar1->setFixedHeight(scaled(kStatusBarHeight));
    setStatusBar(StatusBar1);
    createRunWork();

    OpenDialog1 = named(new OpenDialog(services_.dialogs, this), "OpenDialog1");
    // "JSON plan file|*.JSON|all files|*.*", the names in the window's language.
    OpenDialog1->setFilter(tr("JSON plan file") + QStringLiteral("|*.JSON|") + tr("all files") +
                           QStringLiteral("|*.*"));
    OpenDialog1->setTitle(tr("Open existing file"));
}

void TForm1::connectHandlers() {
    connect(btnOpen, &QPushButton::clicked, this, &TForm1::btnOpenClick);
    connect(btnClose, &QPushButton::clicked, this, &TForm1::btnCloseClick);
    connect(cbTrkpt, &QCheckBox::toggled, this, &TForm1::cbTrkptClick);
    connect(MetaGrid, &PlanGrid::keyReleased, this, &TForm1::MetaGridKeyUp);
    connect(POIgrid, &PlanGrid::keyReleased, this, &TForm1::POIgridKeyUp);
    connect(WPgrid, &PlanGrid::keyReleased, this, &TForm1::WPgridKeyUp);
    connect(FlightGrid, &PlanGrid::keyReleased, this, &TForm1::FlightGridKeyUp);
    connect(btnSavePicture, &QPushButton::clicked, this, &TForm1::btnSavePictureClick);
    connect(POIgrid, &PlanGrid::gridDoubleClicked, this, &TForm1::POIgridDblClick);
    connect(WPgrid, &PlanGrid::gridDoubleClicked, this, &TForm1::WPgridDblClick);
    connect(WPgrid, &PlanGrid::cellSelected, this, &TForm1::WPgridSelection);
    connect(StatusBar1, &StatusLine::doubleClicked, this, &TForm1::StatusBar1DblClick);
    connect(background_, &WindowBackground::doubleClicked, this, &TForm1::FormDblClick);
    connectTerrainHandlers();
}

void TForm1::FormCreate() {
    setWindowTitle(QString::fromLatin1(kProgramCaption));

    auto text = [this](std::string_view id) { return toQString(strings_.text(id)); };
    btnOpen->setText(text(text_id::kCapOpen));
    btnOpen->setToolTip(text(text_id::kHntOpen));
    btnClose->setText(text(text_id::kCapClose));
    btnClose->setToolTip(text(text_id::kHntClose));
    cbTrkpt->setText(text(text_id::kCapTrkpt));
    cbTrkpt->setToolTip(text(text_id::kHntTrkpt));
    speRate->setToolTip(text(text_id::kHntRate));
    lblRate->setText(text(text_id::kCapRate));
    lblRate->setToolTip(text(text_id::kHntRate));
    MetaGrid->setToolTip(text(text_id::kHntMetaGrid));
    POIgrid->setToolTip(text(text_id::kHntPoiGrid));
    WPgrid->setToolTip(text(text_id::kHntWpGrid));
    setFlightPageTexts();
    pbRuns->setCancelText(tr("Cancel"));

    StatusBar1->setPanelText(1, ".GPX");
    placeComponents();
}

void TForm1::placeComponents() {
    // Positions are the designed ones; the check box and the label take the width of their captions
    // (and at least the height their font needs).
    auto at = [this](QWidget* widget, int left, int top, int width, int height) {
        widget->setGeometry(scaled(left), scaled(top), width, height);
    };
    at(btnOpen, kOpenButton.left(), kOpenButton.top(), scaled(kOpenButton.width()),
       scaled(kOpenButton.height()));
    at(cbTrkpt, kCheckBox.x(), kCheckBox.y(), cbTrkpt->sizeHint().width(),
       std::max(scaled(kCheckBoxHeight), cbTrkpt->sizeHint().height()));
    // A caption longer than the designed room (French, German) moves the rate field and its
    // label to the right rather than run under them.
    const int shift_px =
        std::max(0, cbTrkpt->geometry().right() + scaled(kCaptionGap) - scaled(kRateField.left()));
    speRate->setGeometry(scaled(kRateField.left()) + shift_px, scaled(kRateField.top()),
                         scaled(kRateField.width()), scaled(kRateField.height()));
    lblRate->setGeometry(scaled(kRateLabel.x()) + shift_px, scaled(kRateLabel.y()),
                         lblRate->sizeHint().width(),
                         std::max(scaled(kRateLabelHeight), lblRate->sizeHint().height()));
    btnClose->setGeometry(width() - scaled(kClientWidth - kCloseButton.left()),
                          scaled(kCloseButton.top()), scaled(kCloseButton.width()),
                          scaled(kCloseButton.height()));
    PageControl1->setGeometry(0, scaled(kPagesTop), width(),
                              std::max(0, height() - scaled(kPagesTop) - scaled(kPagesBottomGap)));
}

void TForm1::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    placeComponents();
}

}  // namespace wayquill
