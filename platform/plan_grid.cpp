// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/plan_grid.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionHeader>
#include <algorithm>
#include <utility>

#include "conversion/text/plan_table_text.h"
#include "platform/clipboard.h"
#include "platform/column_sizing.h"
#include "platform/plan_table_model.h"
#include "platform/qt_text.h"

namespace wayquill {
namespace {

// The background of the cells, set as the palette's Base colour in the constructor.
constexpr QColor kCream(255, 251, 240);
constexpr int kDefaultColumnWidth_px = 64;
// Added to the font's line height to give each row its fixed height.
constexpr int kRowPadding_px = 6;

bool isCtrlOnly(Qt::KeyboardModifiers modifiers) {
    // The keypad flag is masked off; any other modifier besides Ctrl, such as Shift, makes this
    // false.
    return (modifiers & ~Qt::KeypadModifier) == Qt::ControlModifier;
}

}  // namespace

PlanGrid::PlanGrid(PlanTable table, int fixedColumns, Clipboard& clipboard, QWidget* parent)
    : QTableView(parent),
      model_(new PlanTableModel(std::move(table), fixedColumns, this)),
      clipboard_(clipboard) {
    // The model must be set before the selection model is used below, since the view only has one
    // after setModel.
    setModel(model_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Contiguous selection keeps the selection one rectangle, which copySelection relies on.
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setTabKeyNavigation(false);  // Tab moves the focus on to the next control
    setCornerButtonEnabled(false);
    setShowGrid(true);
    setWordWrap(false);

    QPalette colours = palette();
    colours.setColor(QPalette::Base, kCream);
    setPalette(colours);

    setUpHeaders();

    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (!current.isValid()) return;
                // Model coordinates are turned into table ones: with one fixed column, model cell
                // row 0, column 0 is reported as table column 1, row 1.
                emit cellSelected(static_cast<int>(model_->tableColumn(current.column())),
                                  static_cast<int>(model_->tableRow(current.row())));
            });
}

void PlanGrid::setUpHeaders() {
    QHeaderView* top = horizontalHeader();
    top->setSectionsClickable(false);  // a click on the header selects nothing
    top->setSectionsMovable(false);
    top->setHighlightSections(false);
    top->setSectionResizeMode(QHeaderView::Interactive);
    top->setDefaultSectionSize(kDefaultColumnWidth_px);
    top->setMinimumSectionSize(kColumnPadding_px);
    // The view fits a column through every row it has; this grid measures each cell once instead.
    disconnect(top, &QHeaderView::sectionHandleDoubleClicked, nullptr, nullptr);
    // The header's section is a model column; it is turned into a table column before fitting.
    connect(top, &QHeaderView::sectionHandleDoubleClicked, this,
            [this](int section) { fitColumn(model_->tableColumn(section)); });
    // A double-click on a header title counts as a grid double-click; one on a column border only
    // fits that column.
    connect(top, &QHeaderView::sectionDoubleClicked, this, &PlanGrid::gridDoubleClicked);

    QHeaderView* side = verticalHeader();
    side->setSectionsClickable(false);
    side->setHighlightSections(false);
    side->setSectionResizeMode(QHeaderView::Fixed);
    // Rows keep one height, set from the font at construction.
    const int rowHeight_px = fontMetrics().height() + kRowPadding_px;
    side->setMinimumSectionSize(rowHeight_px);
    side->setDefaultSectionSize(rowHeight_px);
    side->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    connect(side, &QHeaderView::sectionDoubleClicked, this, &PlanGrid::gridDoubleClicked);

    // Without a fixed column there is no side header to show and no corner to draw.
    if (model_->fixedColumns() == 0) {
        side->hide();
        return;
    }
    // The side header's width stands for the fixed column's width.
    side->setFixedWidth(kDefaultColumnWidth_px);
    corner_ = findChild<QAbstractButton*>();
    // The corner button is looked up among the view's children; if none is found the corner keeps
    // its usual drawing.
    if (corner_ != nullptr) corner_->installEventFilter(this);
}

const PlanTable& PlanGrid::table() const { return model_->table(); }

void PlanGrid::setTable(PlanTable table) { model_->setTable(std::move(table)); }

std::size_t PlanGrid::columnCount() const { return model_->table().columnCount(); }

int PlanGrid::defaultColumnWidth() const { return horizontalHeader()->defaultSectionSize(); }

int PlanGrid::tableColumnWidth(std::size_t column) const {
    const auto fixed = static_cast<std::size_t>(model_->fixedColumns());
    // The side header was given a fixed width, so its minimum width is that width.
    if (column < fixed) return verticalHeader()->minimumWidth();  // fixed width: minimum == maximum
    return columnWidth(static_cast<int>(column - fixed));
}

void PlanGrid::setTableColumnWidth(std::size_t column, int width_px) {
    const auto fixed = static_cast<std::size_t>(model_->fixedColumns());
    if (column < fixed) {
        verticalHeader()->setFixedWidth(width_px);
        return;
    }
    // Other columns are model columns, shifted by the number of fixed ones.
    setColumnWidth(static_cast<int>(column - fixed), width_px);
}

void PlanGrid::fitColumn(std::size_t column) {
    const QFontMetrics titleFont(horizontalHeader()->font());
    const QFontMetrics normalFont(font());
    // The header row is measured in the header's font and the other rows in the grid's own font,
    // with the default width also handed in.
    setTableColumnWidth(column, fittedColumnWidth(model_->table(), column, titleFont, normalFont,
                                                  defaultColumnWidth()));
}

void PlanGrid::fitColumns() {
    // Every table column is fitted, the fixed one included.
    for (std::size_t column = 0; column < columnCount(); ++column) fitColumn(column);
}

void PlanGrid::copySelection() {
    const QModelIndexList cells = selectionModel()->selectedIndexes();
    // With nothing selected the clipboard is left as it was.
    if (cells.isEmpty()) return;
    // The bounding rectangle of the selected cells is found in model rows and columns.
    int top = cells.front().row(), bottom = top, left = cells.front().column(), right = left;
    for (const QModelIndex& cell : cells) {
        top = std::min(top, cell.row());
        bottom = std::max(bottom, cell.row());
        left = std::min(left, cell.column());
        right = std::max(right, cell.column());
    }
    // The rectangle as a table of its own, its first row taking the place of the header row.
    const PlanTable& source = model_->table();
    auto rowTexts = [&](int row) {
        std::vector<std::string> texts;
        for (int column = left; column <= right; ++column)
            texts.emplace_back(source.cell(model_->tableColumn(column), model_->tableRow(row)));
        return texts;
    };
    // The top row of the rectangle becomes the new table's row 0; each further row is then added
    // and filled cell by cell.
    PlanTable selected(rowTexts(top));
    selected.clear();
    for (int row = top + 1; row <= bottom; ++row) {
        selected.addRow();
        std::vector<std::string> texts = rowTexts(row);
        for (std::size_t column = 0; column < texts.size(); ++column)
            selected.setCell(column, selected.lastRow(), std::move(texts[column]));
    }
    // Both forms go to the clipboard together, so a paste can take either plain text or HTML.
    clipboard_.setTexts(plainText(selected), htmlText(selected));
}

void PlanGrid::keyPressEvent(QKeyEvent* event) {
    // Ctrl+C is checked directly as well as the platform's Copy key sequence, so either one copies
    // the whole rectangle.
    if ((event->key() == Qt::Key_C && isCtrlOnly(event->modifiers())) ||
        event->matches(QKeySequence::Copy)) {
        copySelection();  // instead of the view's own copy of the current cell only
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void PlanGrid::keyReleaseEvent(QKeyEvent* event) {
    // Auto-repeated releases are left out, so each physical release emits once.
    if (!event->isAutoRepeat()) emit keyReleased(event->key(), event->modifiers());
    QTableView::keyReleaseEvent(event);
}

void PlanGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    // The view handles the click first, then the event is accepted so it does not pass on to the
    // parent.
    QTableView::mouseDoubleClickEvent(event);
    event->accept();
    emit gridDoubleClicked();
}

bool PlanGrid::eventFilter(QObject* watched, QEvent* event) {
    // Returning true stops the corner button's own painting, so only the header look drawn here
    // shows.
    if (watched == corner_ && event->type() == QEvent::Paint) {
        paintCorner(*corner_);
        return true;
    }
    return QTableView::eventFilter(watched, event);
}

void PlanGrid::paintCorner(QWidget& corner) const {
    QStyleOptionHeader option;
    option.initFrom(&corner);
    // The button itself is disabled (a click must not select the whole grid); draw it as enabled.
    option.state |= QStyle::State_Enabled | QStyle::State_Raised;
    option.palette.setCurrentColorGroup(QPalette::Active);
    option.rect = corner.rect();
    option.position = QStyleOptionHeader::OnlyOneSection;
    option.orientation = Qt::Horizontal;
    option.textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    // The corner shows table cell (0, 0), the header row's text for the fixed column.
    option.text = toQString(model_->table().cell(0, 0));
    QPainter painter(&corner);
    corner.style()->drawControl(QStyle::CE_Header, &option, &painter, &corner);
}

}  // namespace wayquill
