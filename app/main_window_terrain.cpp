// SPDX-License-Identifier: GPL-3.0-or-later
// The terrain and file options under the flight summary: the terrain folder with the count of its
// tiles, the takeoff elevation, the height limit, the battery time, the GPX heights and the KML
// check box. A run reads them as it starts, so each applies from the next run on.
#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include "app/main_window.h"
#include "platform/dialogs.h"
#include "platform/qt_text.h"
#include "platform/radio_group.h"
#include "platform/warning_colour.h"
#include "settings/window_settings.h"
#include "terrain/terrain_folder.h"

namespace wayquill {
namespace {

// Designed sizes, in pixels at 96 per inch, like the rest of the layout.
constexpr int kRowGap = 4;
// Gap between the label column and the control column, passed through scaled() like the other
// designed sizes.
constexpr int kColumnGap = 6;
// The minimum width shared by the four spin boxes, so that their left-aligned boxes line up in
// column 1.
constexpr int kSpinBoxWidth = 96;

// terrainRequest compares the group's index with this item alone, so any other index, -1 included,
// means heights above takeoff.
constexpr int kSeaLevelItem = 1;  // rgHeights: 0 above takeoff, 1 above sea level

// The number reading of the takeoff elevation: the whole text a finite number, as the settings
// file reads it ("512.3", "-4", "1e3").
std::optional<double> numberReading(const QString& text) {
    const std::string bytes = toStdString(text);
    double value = 0.0;
    // std::from_chars reads the C format whatever the window's language: "512,3" stops at the
    // comma, and a leading "+" or space is not read at all.
    const auto [end, error] = std::from_chars(bytes.data(), bytes.data() + bytes.size(), value);
    // Each case gives no reading: empty text, a failed or out-of-range parse ("1e999"), text left
    // over ("12m" ends at 'm'), or a non-finite value ("inf" parses, then isfinite refuses it).
    if (bytes.empty() || error != std::errc() || end != bytes.data() + bytes.size() ||
        !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Names the widget and hands back the same pointer with its own type, so each control is made,
// named and stored in one line without a cast.
template <typename Widget>
Widget* named(Widget* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

}  // namespace

// The widgets get parent, but the returned layout has none: the caller must add it to a layout of
// its own. Values set here are the WindowSettings defaults until stored settings are applied.
QGridLayout* TForm1::createTerrainControls(QWidget* parent) {
    // Made in the order Tab moves through them, after the summary grid.
    lblTerrainFolder = named(new QLabel(parent), "lblTerrainFolder");
    edTerrainFolder = named(new QLineEdit(parent), "edTerrainFolder");
    // Empty, the field shows the folder the runs read then.
    edTerrainFolder->setPlaceholderText(toQString(services_.defaultTerrainFolder));
    btnTerrainFolder = named(new QPushButton(parent), "btnTerrainFolder");
    // Enter clicks it while focused, as on the page's other buttons.
    btnTerrainFolder->setAutoDefault(true);
    // Has no label of its own; edTerrainFolderChange fills it and it sits under the folder field
    // in column 1.
    lblTerrainTiles = named(new QLabel(parent), "lblTerrainTiles");

    lblTakeoffElevation = named(new QLabel(parent), "lblTakeoffElevation");
    // The pattern knows only '.' as the decimal sign, so "512,3" cannot be typed; the validator is
    // owned by the field.
    edTakeoffElevation = named(new QLineEdit(parent), "edTakeoffElevation");
    // Keys that cannot make a number are refused; a text on its way to one ("-", "1e") is let
    // through and shown in the warning colour until it reads.
    edTakeoffElevation->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("-?([0-9]+([.][0-9]*)?|[.][0-9]+)([eE][-+]?[0-9]+)?")),
        edTakeoffElevation));

    lblHeightLimit = named(new QLabel(parent), "lblHeightLimit");
    speHeightLimit = named(new QSpinBox(parent), "speHeightLimit");
    // At 0, the minimum, QSpinBox shows the special value text set in setTerrainTexts instead of a
    // number.
    speHeightLimit->setRange(0, kHeightLimitMaximum_m);
    // WindowSettings{} holds the values used when nothing is stored, so the designed window and a
    // new settings file agree.
    speHeightLimit->setValue(WindowSettings{}.heightLimit_m);
    speHeightLimit->setMinimumWidth(scaled(kSpinBoxWidth));

    lblBattery = named(new QLabel(parent), "lblBattery");
    speBattery = named(new QSpinBox(parent), "speBattery");
    speBattery->setRange(0, kBatteryMaximum_min);
    // 0 is the minimum, so the box starts on its special value text.
    speBattery->setValue(0);
    speBattery->setMinimumWidth(scaled(kSpinBoxWidth));

    lblHeights = named(new QLabel(parent), "lblHeights");
    // Two items, item 0 selected; their texts come from setTerrainTexts.
    rgHeights = named(new RadioGroup(2, parent), "rgHeights");
    rgHeights->setItemIndex(0);
    cbKml = named(new QCheckBox(parent), "cbKml");

    lblFollowHeight = named(new QLabel(parent), "lblFollowHeight");
    speFollowHeight = named(new QSpinBox(parent), "speFollowHeight");
    // As with the height limit, 0 shows a special value text rather than a number.
    speFollowHeight->setRange(0, kFollowHeightMaximum_m);
    speFollowHeight->setValue(WindowSettings{}.followHeight_m);
    speFollowHeight->setMinimumWidth(scaled(kSpinBoxWidth));
    lblFollowTolerance = named(new QLabel(parent), "lblFollowTolerance");
    speFollowTolerance = named(new QSpinBox(parent), "speFollowTolerance");
    // No special value text here: the tolerance's minimum is an ordinary number.
    speFollowTolerance->setRange(kFollowToleranceMinimum_m, kFollowToleranceMaximum_m);
    speFollowTolerance->setValue(WindowSettings{}.followTolerance_m);
    speFollowTolerance->setMinimumWidth(scaled(kSpinBoxWidth));

    auto* folderRow = new QHBoxLayout;
    folderRow->setSpacing(scaled(kRowGap));
    // The field takes the row's spare width; the button keeps its own.
    folderRow->addWidget(edTerrainFolder, 1);
    folderRow->addWidget(btnTerrainFolder, 0);

    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(scaled(kColumnGap));
    grid->setVerticalSpacing(scaled(kRowGap));
    // Column 0 holds the labels and column 1 the controls; only column 1 grows, so the labels keep
    // their width.
    grid->setColumnStretch(1, 1);
    grid->addWidget(lblTerrainFolder, 0, 0);
    grid->addLayout(folderRow, 0, 1);
    grid->addWidget(lblTerrainTiles, 1, 1);
    grid->addWidget(lblTakeoffElevation, 2, 0);
    grid->addWidget(edTakeoffElevation, 2, 1);
    grid->addWidget(lblHeightLimit, 3, 0);
    grid->addWidget(speHeightLimit, 3, 1, Qt::AlignLeft);
    grid->addWidget(lblBattery, 4, 0);
    grid->addWidget(speBattery, 4, 1, Qt::AlignLeft);
    // AlignTop keeps the label level with the group's first item when the group is taller than one
    // line.
    grid->addWidget(lblHeights, 5, 0, Qt::AlignTop);
    grid->addWidget(rgHeights, 5, 1);
    grid->addWidget(cbKml, 6, 1);
    grid->addWidget(lblFollowHeight, 7, 0);
    grid->addWidget(speFollowHeight, 7, 1, Qt::AlignLeft);
    grid->addWidget(lblFollowTolerance, 8, 0);
    grid->addWidget(speFollowTolerance, 8, 1, Qt::AlignLeft);
    return grid;
}

// Called whenever the window's language is set; each label's tool tip copies its control's, so the
// copy must come after the control's own.
void TForm1::setTerrainTexts() {
    auto text = [this](std::string_view id) { return toQString(strings_.text(id)); };
    lblTerrainFolder->setText(text(text_id::kCapTerrainFolder));
    edTerrainFolder->setToolTip(
        text(text_id::kHntTerrainFolder).arg(toQString(services_.defaultTerrainFolder)));
    lblTerrainFolder->setToolTip(edTerrainFolder->toolTip());
    btnTerrainFolder->setText(text(text_id::kCapChooseFolder));
    btnTerrainFolder->setToolTip(text(text_id::kHntChooseFolder));
    lblTakeoffElevation->setText(text(text_id::kCapTakeoffElevation));
    edTakeoffElevation->setPlaceholderText(text(text_id::kCapFromTerrain));
    edTakeoffElevation->setToolTip(text(text_id::kHntTakeoffElevation));
    lblTakeoffElevation->setToolTip(edTakeoffElevation->toolTip());
    lblHeightLimit->setText(text(text_id::kCapHeightLimit));
    speHeightLimit->setSuffix(QLatin1Char(' ') + text(text_id::kCapMetres));
    speHeightLimit->setSpecialValueText(text(text_id::kCapNoCheck));
    speHeightLimit->setToolTip(text(text_id::kHntHeightLimit));
    lblHeightLimit->setToolTip(speHeightLimit->toolTip());
    lblBattery->setText(text(text_id::kCapBattery));
    speBattery->setSuffix(QLatin1Char(' ') + text(text_id::kCapMinutes));
    speBattery->setSpecialValueText(text(text_id::kCapNoBattery));
    speBattery->setToolTip(text(text_id::kHntBattery));
    lblBattery->setToolTip(speBattery->toolTip());
    lblHeights->setText(text(text_id::kCapHeights));
    rgHeights->setItemTexts({text(text_id::kCapAboveTakeoff), text(text_id::kCapAboveSeaLevel)});
    rgHeights->setToolTip(text(text_id::kHntHeights));
    lblHeights->setToolTip(rgHeights->toolTip());
    cbKml->setText(text(text_id::kCapKml));
    cbKml->setToolTip(text(text_id::kHntKml));
    lblFollowHeight->setText(text(text_id::kCapFollowHeight));
    speFollowHeight->setSuffix(QLatin1Char(' ') + text(text_id::kCapMetres));
    speFollowHeight->setSpecialValueText(text(text_id::kCapOwnHeights));
    speFollowHeight->setToolTip(text(text_id::kHntFollowHeight));
    lblFollowHeight->setToolTip(speFollowHeight->toolTip());
    lblFollowTolerance->setText(text(text_id::kCapFollowTolerance));
    speFollowTolerance->setSuffix(QLatin1Char(' ') + text(text_id::kCapMetres));
    speFollowTolerance->setToolTip(text(text_id::kHntFollowTolerance));
    lblFollowTolerance->setToolTip(speFollowTolerance->toolTip());
    btnFollowTerrain->setText(text(text_id::kCapFollowTerrain));
    btnFollowTerrain->setToolTip(text(text_id::kHntFollowTerrain));
    // The tile count line is worded in the window's language, so it is written again here.
    edTerrainFolderChange();
}

void TForm1::connectTerrainHandlers() {
    connect(btnTerrainFolder, &QPushButton::clicked, this, &TForm1::btnTerrainFolderClick);
    connect(edTerrainFolder, &QLineEdit::textChanged, this, &TForm1::edTerrainFolderChange);
    connect(edTakeoffElevation, &QLineEdit::textChanged, this, &TForm1::edTakeoffElevationChange);
    connect(btnFollowTerrain, &QPushButton::clicked, this, &TForm1::btnFollowTerrainClick);
}

std::string TForm1::terrainFolder() const {
    // Spaces alone count as empty: "  " reads the default folder.
    const QString typed = edTerrainFolder->text().trimmed();
    return typed.isEmpty() ? services_.defaultTerrainFolder : toStdString(typed);
}

bool TForm1::takeoffElevationIsNumber() const {
    // Empty text counts as a number, since the field then asks for the elevation from the terrain;
    // "-" or "1e" does not.
    return edTakeoffElevation->text().isEmpty() || numberReading(edTakeoffElevation->text());
}

TerrainRequest TForm1::terrainRequest() const {
    // typedTakeoffElevation is empty both for empty and for unreadable text; btnFollowTerrainClick
    // checks takeoffElevationIsNumber before asking for this.
    return {.folder = terrainFolder(),
            .typedTakeoffElevation_m = numberReading(edTakeoffElevation->text()),
            .heightLimit_m = static_cast<double>(speHeightLimit->value()),
            .battery_min = speBattery->value(),
            .seaLevelGpx = rgHeights->itemIndex() == kSeaLevelItem};
}

std::string TForm1::takeoffElevationFault() const {
    // The text as typed fills the message's placeholder, so "1e" shows as "1e".
    return toStdString(
        toQString(strings_.text(text_id::kRsNoTakeoffNumber)).arg(edTakeoffElevation->text()));
}

void TForm1::btnTerrainFolderClick() {
    // The dialog opens in the folder the runs read now.
    const FileDialogRequest request{
        .title = lblTerrainFolder->text(), .nameFilters = {}, .preset = toQString(terrainFolder())};
    // A cancelled dialog leaves the field as it is; a chosen folder changes its text, and
    // textChanged recounts the tiles.
    if (const std::optional<QString> chosen = services_.dialogs.chooseFolder(this, request))
        edTerrainFolder->setText(*chosen);
}

void TForm1::edTerrainFolderChange() {
    auto text = [this](std::string_view id) { return toQString(strings_.text(id)); };
    const std::string folder = terrainFolder();
    // Empty only when the default folder is empty too, since terrainFolder falls back to it.
    if (folder.empty() || !QFileInfo(toQString(folder)).isDir()) {
        lblTerrainTiles->setText(text(text_id::kCapNoSuchFolder));
        return;
    }
    const TerrainFileCount count = countTerrainFiles(folder);
    const std::size_t tiles = count.tiles;
    // Models present: "1 elevation model found" without tiles, or tiles and models in one text.
    // Without models: 0, 1 or n tiles; 3 tiles give kCapTilesFound with 3.
    if (count.models > 0) {
        // "2 terrain tiles, 1 elevation model found"; the text of tiles alone stays as it was.
        const QString models = count.models == 1 ? text(text_id::kCapOneModel)
                                                 : text(text_id::kCapModels).arg(count.models);
        if (tiles == 0) {
            lblTerrainTiles->setText(text(text_id::kCapModelsFound).arg(models));
        } else {
            lblTerrainTiles->setText(text(text_id::kCapTilesAndModelsFound)
                                         .arg(tiles == 1 ? text(text_id::kCapOneTile)
                                                         : text(text_id::kCapTiles).arg(tiles),
                                              models));
        }
    } else if (tiles == 0) {
        lblTerrainTiles->setText(text(text_id::kCapNoTilesFound));
    } else if (tiles == 1) {
        lblTerrainTiles->setText(text(text_id::kCapOneTileFound));
    } else {
        lblTerrainTiles->setText(text(text_id::kCapTilesFound).arg(tiles));
    }
}

void TForm1::edTakeoffElevationChange() {
    // Back to the window's colours once the text reads, or is empty.
    QPalette colours;
    if (!takeoffElevationIsNumber()) {
        colours = edTakeoffElevation->palette();
        colours.setColor(QPalette::Text, warningColour());
    }
    edTakeoffElevation->setPalette(colours);
}

}  // namespace wayquill
