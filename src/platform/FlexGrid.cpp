/*
 * Maps a grid whose row 0 is the heading onto a QTableWidget that holds only the data rows, so
 * data row r is table row r - 1 throughout. SetTextMatrix creates cells only when first written,
 * giving them any alignment SetColAlignment stored for their column. Focus is shown by painting:
 * initViewItemOption greys the chosen row while the grid lacks focus, and paintEvent frames the
 * current row while it has focus. Focus and current-row changes repaint the whole viewport so the
 * frame follows.
 */
#include "platform/FlexGrid.h"

#include "platform/Units.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMetaMethod>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <QScrollBar>

FlexGrid::FlexGrid(QWidget* parent) : QTableWidget(parent)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->hide();
    // Each row is one line of the font plus 6 pixels; with a 16-pixel font, rows are 22 pixels
    // tall.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    // Tab and Shift+Tab go on to the next or previous control; the arrow keys move in the grid.
    setTabKeyNavigation(false);
    // Leaves no table rows: the grid starts with only its heading row.
    SetRows(1);
}

int FlexGrid::Rows() const
{
    // The heading row is counted, so an empty table still reports 1.
    return rowCount() + 1;
}

void FlexGrid::SetRows(int rows)
{
    // Both 0 and 1 give no data rows; SetRows(5) makes 4 table rows.
    setRowCount(std::max(0, rows - 1));
}

int FlexGrid::Cols() const
{
    return columnCount();
}

void FlexGrid::SetCols(int cols)
{
    setColumnCount(cols);
}

QString FlexGrid::TextMatrix(int row, int col) const
{
    // A cell never written, heading or data, reads as an empty string.
    const QTableWidgetItem* cell = row == 0 ? horizontalHeaderItem(col) : item(row - 1, col);
    return cell ? cell->text() : QString();
}

void FlexGrid::SetTextMatrix(int row, int col, const QString& text)
{
    if (row == 0) {
        // Each call replaces the column's heading item with a new one.
        setHorizontalHeaderItem(col, new QTableWidgetItem(text));
        return;
    }
    if (QTableWidgetItem* cell = item(row - 1, col)) {
        cell->setText(text);
        return;
    }
    auto* cell = new QTableWidgetItem(text);
    // Alignment is set only on creation; rewriting an existing cell keeps the alignment it already
    // has.
    if (colAlignment_.contains(col))
        cell->setTextAlignment(colAlignment_.value(col));
    setItem(row - 1, col, cell);
}

void FlexGrid::SetColAlignment(int col, Qt::Alignment alignment)
{
    colAlignment_.insert(col, alignment);
    for (int r = 0; r < rowCount(); ++r)
        if (QTableWidgetItem* cell = item(r, col))
            cell->setTextAlignment(alignment);
}

int FlexGrid::TopRow() const
{
    const int first = rowAt(0);
    // rowAt(0) is -1 when no row is at the top of the view, as in an empty grid, which reports row
    // 1.
    return first < 0 ? 1 : first + 1;
}

void FlexGrid::SetTopRow(int row)
{
    if (rowCount() == 0)
        return;
    // With per-item scrolling the scroll bar value is the index of the top table row; out-of-range
    // rows are clamped to the first or last.
    const int index = std::clamp(row - 1, 0, rowCount() - 1);
    verticalScrollBar()->setValue(index);
}

double FlexGrid::HeightTwips() const
{
    return TwipsFromPixels(height());
}

double FlexGrid::RowHeightTwips(int row) const
{
    if (row == 0)
        return TwipsFromPixels(horizontalHeader()->height());
    // Rows past the end report the default height rather than failing.
    if (row - 1 >= rowCount())
        return TwipsFromPixels(verticalHeader()->defaultSectionSize());
    return TwipsFromPixels(rowHeight(row - 1));
}

void FlexGrid::SetColWidthInCharacters(int col, int characters)
{
    // Blanks are narrower than text: a column sized by them leaves a name cut.
    constexpr int CellMargin = 12;
    setColumnWidth(col, fontMetrics().horizontalAdvance(QString(characters, QLatin1Char('n'))) + CellMargin);
}

void FlexGrid::contextMenuEvent(QContextMenuEvent* event)
{
    // The signal replaces the default menu only when it came from the keyboard, a data row is
    // current and something is connected.
    if (event->reason() == QContextMenuEvent::Keyboard && currentRow() >= 0
        && isSignalConnected(QMetaMethod::fromSignal(&FlexGrid::RowMenuKey))) {
        event->accept();
        emit RowMenuKey(event->globalPos());
        return;
    }
    QTableWidget::contextMenuEvent(event);
}

void FlexGrid::initViewItemOption(QStyleOptionViewItem* option) const
{
    QTableWidget::initViewItemOption(option);
    if (hasFocus())
        return;
    // Halfway between the list's background and the frame's shade: plainly not the focus
    // colour, and the row's text still reads in its own colour.
    const QColor base = palette().color(QPalette::Base);
    const QColor shade = palette().color(QPalette::Mid);
    // Channels are averaged with integer division; a base of 255 and a shade of 160 give 207.
    const QColor grey((base.red() + shade.red()) / 2, (base.green() + shade.green()) / 2,
                      (base.blue() + shade.blue()) / 2);
    option->palette.setColor(QPalette::Highlight, grey);
    option->palette.setColor(QPalette::HighlightedText, palette().color(QPalette::Text));
}

void FlexGrid::paintEvent(QPaintEvent* event)
{
    QTableWidget::paintEvent(event);
    if (!hasFocus())
        return;
    const QRect area = viewport()->rect();
    QRect frame = area;
    // Spans the first to the last cell of the current row, clipped to the viewport; with no
    // current row the frame stays the whole viewport.
    if (const int row = currentRow(); row >= 0 && columnCount() > 0)
        frame = (visualRect(model()->index(row, 0)) | visualRect(model()->index(row, columnCount() - 1)))
                    .intersected(area);
    // A current row scrolled out of view clips to nothing, so no frame is drawn.
    if (frame.isEmpty())
        return;
    QPainter painter(viewport());
    painter.setPen(QPen(palette().color(QPalette::Text), 2));
    painter.setBrush(Qt::NoBrush);
    // Inset by one pixel so the 2-pixel pen falls inside the viewport.
    painter.drawRect(frame.adjusted(1, 1, -1, -1));
}

void FlexGrid::focusInEvent(QFocusEvent* event)
{
    QTableWidget::focusInEvent(event);
    // Repaints everything so the selection colour and the frame switch together.
    viewport()->update();
}

void FlexGrid::focusOutEvent(QFocusEvent* event)
{
    QTableWidget::focusOutEvent(event);
    viewport()->update();
}

void FlexGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableWidget::currentChanged(current, previous);
    // The frame goes round the whole row, not only the cell Qt repaints.
    viewport()->update();
}
