#pragma once

#include <QHash>
#include <QTableWidget>

// A list grid in the manner of the original's grid control: row 0 is the heading row (shown as
// the column headings), rows 1 to Rows() - 1 are data rows; TopRow is the first data row in
// view. Sizes are in twips.
class FlexGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit FlexGrid(QWidget* parent = nullptr);

    int Rows() const;
    void SetRows(int rows);
    int Cols() const;
    void SetCols(int cols);

    QString TextMatrix(int row, int col) const;
    void SetTextMatrix(int row, int col, const QString& text);

    int TopRow() const;
    void SetTopRow(int row);

    double HeightTwips() const;
    double RowHeightTwips(int row) const;

    // A column as wide as `characters` characters of text in the grid's font, with a cell's margin.
    void SetColWidthInCharacters(int col, int characters);

    // The alignment of a column's data cells, those there and those to come.
    void SetColAlignment(int col, Qt::Alignment alignment);

signals:
    // The Menu key or Shift+F10 on the grid, with a data row current: its menu goes at `place`
    // (global coordinates), on that row. A right click opens the same menu through the mouse.
    void RowMenuKey(const QPoint& place);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    // The grid that has the focus shows it plainly: its chosen row in the selection colour with
    // a frame around the current row (around the whole list when no row is current); without
    // the focus the chosen row is grey and unframed.
    void initViewItemOption(QStyleOptionViewItem* option) const override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    QHash<int, Qt::Alignment> colAlignment_;
};
