#include "platform/FlexGrid.h"
#include "support/UserInput.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

int Distance(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

TEST(FlexGridFocus, TheChosenRowShowsPlainlyWhetherTheGridHasTheFocus)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* grid = new FlexGrid(&window);
    grid->SetCols(2);
    grid->SetRows(4);
    for (int r = 1; r <= 3; ++r)
        grid->SetTextMatrix(r, 0, QString::number(r));
    auto* button = new QPushButton(QStringLiteral("Elsewhere"), &window);
    layout->addWidget(grid);
    layout->addWidget(button);
    window.resize(400, 300);
    ShowAtRealSize(&window);

    ClickRow(grid, 2);
    ASSERT_TRUE(grid->hasFocus());
    const QRect row = grid->visualRect(grid->model()->index(1, 1));
    // Inside the row, clear of its text and its frame; and on the frame's line.
    const QPoint inside(row.center().x(), row.top() + row.height() / 2);
    const QPoint edge(row.center().x(), row.top() + 1);
    const QImage focused = grid->viewport()->grab().toImage();
    ClickAt(button);
    ASSERT_FALSE(grid->hasFocus());
    const QImage unfocused = grid->viewport()->grab().toImage();

    // More than a shade apart: the focus colour against a plain grey.
    EXPECT_GT(Distance(focused.pixelColor(inside), unfocused.pixelColor(inside)), 120);
    // The focused row is framed in the text colour; the row without the focus is not.
    EXPECT_LT(Distance(focused.pixelColor(edge), grid->palette().color(QPalette::Text)), 60);
    EXPECT_GT(Distance(unfocused.pixelColor(edge), grid->palette().color(QPalette::Text)), 120);
}

} // namespace
