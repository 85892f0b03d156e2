// The project list and the past-due list of the control board.
#include "projects/frmProjectControl.h"

#include "core/GridWheel.h"
#include "core/Utilities.h"
#include "platform/Clock.h"
#include "platform/Controls.h"
#include "platform/FlexGrid.h"
#include "platform/MessageBox.h"
#include "platform/RegionalFormat.h"
#include "projects/BoardControls.h"
#include "scheduling/LoadedProjects.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Column indexes of fgProjects shown centred: Project, Account No and Telephone. NewBoardGrid
// receives them when the grid is built, and FillProjectLists applies them again through
// CentreColumns after each fill.
const QList<int> ProjectsCentred{0, 2, 4};
// Centred columns of the past-due grid: Project No and Date.
const QList<int> PastDueCentred{0, 3};
} // namespace

// Builds the project list panel. The five-column grid takes the layout's stretch, and a hint row
// sits under it. The dialler picture in that row starts hidden.
QWidget* frmProjectControl::BuildProjectsPanel()
{
    fraProjects = new QGroupBox(QStringLiteral("Construction Projects"), this);
    auto* layout = new QVBoxLayout(fraProjects);
    fgProjects = NewBoardGrid(fraProjects,
                              {QStringLiteral("Project"), QStringLiteral("Project Name"), QStringLiteral("Account No"),
                               QStringLiteral("Customer Name"), QStringLiteral("Telephone")},
                              ProjectsCentred, 1);
    layout->addWidget(fgProjects, 1);
    auto* hints = new QHBoxLayout;
    imgDialer = new PictureBox(fraProjects);
    imgDialer->setToolTip(QStringLiteral("Click No in grid, then click to Call Customer"));
    imgDialer->hide();
    hints->addWidget(imgDialer);
    Label3 = new QLabel(QStringLiteral("Click on a Project to Select it   Then Right Click for Options"), fraProjects);
    hints->addWidget(Label3);
    hints->addStretch();
    layout->addLayout(hints);
    return fraProjects;
}

// Builds the past-due panel: the grid, four fixed word-wrapped notes, and a right-aligned row of
// Print, CompleteAll and Close buttons.
QWidget* frmProjectControl::BuildPastDuePanel()
{
    fraCompleteMS = new QGroupBox(QStringLiteral("Milestones Past Completion Date"), this);
    auto* layout = new QVBoxLayout(fraCompleteMS);
    fgCompleted = NewBoardGrid(fraCompleteMS,
                               {QStringLiteral("Project No"), QStringLiteral("Project Name"), QStringLiteral("Milestone"),
                                QStringLiteral("Date")},
                               PastDueCentred, 2);
    layout->addWidget(fgCompleted, 1);
    for (const char* text : {"These Milestones should have been Completed prior to today You can post them as "
                             "Completed as of today by clicking the CompleteAll Button.",
                             "If you require more accurate Completion Dates,",
                             "Close this window and post individual completion data",
                             "Click Print to Print Milestones Past Completion Date Summary"}) {
        auto* label = new QLabel(QString::fromUtf8(text), fraCompleteMS);
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdPrintPastCompletion = new QPushButton(QStringLiteral("Print"), fraCompleteMS);
    cmdCompleteAll = new QPushButton(QStringLiteral("CompleteAll"), fraCompleteMS);
    cmdGotoProjects = new QPushButton(QStringLiteral("Close"), fraCompleteMS);
    for (QPushButton* button : {cmdPrintPastCompletion, cmdCompleteAll, cmdGotoProjects})
        buttons->addWidget(button);
    layout->addLayout(buttons);
    return fraCompleteMS;
}

void frmProjectControl::ConnectLists()
{
    // In a QTableWidget, mouse events on the cells go to the viewport, so the filter is installed
    // there rather than on the grid.
    fgProjects->viewport()->installEventFilter(this);
    connect(fgProjects, &QTableWidget::cellDoubleClicked, this, [this] { fgProjects_DblClick(); });
    // fgProjects_Click runs before the menu opens so that SelectedProject follows the row the menu
    // key was pressed on.
    connect(fgProjects, &FlexGrid::RowMenuKey, this, [this](const QPoint& place) {
        fgProjects_Click();
        ShowProjectsMenu(place);
    });
    connect(cmdGotoProjects, &QPushButton::clicked, this, [this] { cmdGotoProjects_Click(); });
}

// The :: prefix calls the free LoadProjects that reads the project files, not this method again.
// The grids are refilled before any unread files are reported.
void frmProjectControl::LoadProjects()
{
    ::LoadProjects();
    FillProjectLists();
    const QStringList damaged = TakeUnreportedDamagedFiles();
    // An empty list shows no message. Otherwise the names are listed through FewLines.
    if (!damaged.isEmpty())
        MsgBox(QStringLiteral("These Project Files could not be read\n") + FewLines(damaged) +
                   QStringLiteral("\nThey are not listed and have not been changed"),
               MsgButtons::OkOnly, MsgIcon::Exclamation);
}

// Resets first: the three menus are disabled, and both grids are cut to a header plus one blank
// row. When nothing is loaded or the count is zero, it returns with empty lists and no project
// actions. Example: 3 projects with 2 past-due milestones gives fgProjects 4 rows (header plus
// rows 1 to 3) and fgCompleted 4 rows (header, 2 filled, 1 blank).
void frmProjectControl::FillProjectLists()
{
    const LoadedProjectsState& state = LoadedProjects();
    mnuPastDue->setEnabled(false);
    mnuClearAll->setEnabled(false);
    mnuPrintAll->setEnabled(false);
    ClearProjectGrid();
    fgCompleted->SetRows(2);
    for (int col = 0; col < fgCompleted->Cols(); ++col)
        fgCompleted->SetTextMatrix(1, col, QString());
    fgCompleted->setCurrentCell(0, 0);
    if (!state.ProjectsLoaded || state.ProjectCount == 0)
        return;

    mnuClearAll->setEnabled(true);
    mnuPrintAll->setEnabled(true);
    // One row per project after the header. Grid row i shows state.Projects.at(i), so Projects is
    // read from index 1 to ProjectCount.
    fgProjects->SetRows(state.ProjectCount + 1);
    for (int i = 1; i <= state.ProjectCount; ++i) {
        const ProjectHeader& h = state.Projects.at(i).Header;
        const QString cells[5] = {h.ProjectNo, h.ProjectName, h.AccountNo, h.CustomerName, h.Telephone};
        for (int col = 0; col < 5; ++col)
            fgProjects->SetTextMatrix(i, col, cells[col]);
    }
    CentreColumns(fgProjects, ProjectsCentred);
    fgProjects->setCurrentCell(0, 0);

    // Each MilestoneRef holds a 1-based project index and a 1-based milestone number, which is why
    // the milestone number is reduced by one before indexing.
    const QList<MilestoneRef> pastDue = PastDueMilestones();
    // Two extra rows: the header and a trailing blank row that is cleared below.
    fgCompleted->SetRows(int(pastDue.size()) + 2);
    for (int r = 1; r <= pastDue.size(); ++r) {
        const MilestoneRef& ref = pastDue.at(r - 1);
        const LoadedProject& project = state.Projects.at(ref.Project);
        const MilestoneRecord& m = project.Milestones.at(ref.Milestone - 1);
        fgCompleted->SetTextMatrix(r, 0, project.Header.ProjectNo);
        fgCompleted->SetTextMatrix(r, 1, project.Header.ProjectName);
        fgCompleted->SetTextMatrix(r, 2, m.MilestoneName);
        fgCompleted->SetTextMatrix(r, 3, ShortDateText(m.ScheduledDate));
    }
    for (int col = 0; col < fgCompleted->Cols(); ++col)
        fgCompleted->SetTextMatrix(fgCompleted->Rows() - 1, col, QString());
    CentreColumns(fgCompleted, PastDueCentred);
    // Past Due stays disabled when no milestone is past due.
    mnuPastDue->setEnabled(!pastDue.isEmpty());
}

void frmProjectControl::ClearProjectGrid()
{
    fgProjects->SetRows(2);
    for (int col = 0; col < 5; ++col)
        fgProjects->SetTextMatrix(1, col, QString());
    fgProjects->setCurrentCell(0, 0);
}

// currentRow() counts from the first data row, while TextMatrix and Rows count the header as row
// 0, so current row 0 means project 1. The bounds reject three cases: no current row (-1 becomes
// 0), a row beyond the loaded count, and a row the grid lacks, such as the blank row left when no
// projects are loaded.
bool frmProjectControl::ProjectRowSelected() const
{
    const int row = fgProjects->currentRow() + 1;
    return row >= 1 && row <= LoadedProjects().ProjectCount && row < fgProjects->Rows();
}

// SelectedProject keeps its previous value when no real row is current.
void frmProjectControl::fgProjects_Click()
{
    if (ProjectRowSelected())
        SelectedProject = fgProjects->currentRow() + 1;
}

// Releasing either button updates the selection. Only the right button opens the menu, at the
// cursor.
void frmProjectControl::fgProjects_MouseUp(Qt::MouseButton button)
{
    fgProjects_Click();
    if (button == Qt::RightButton)
        ShowProjectsMenu(QCursor::pos());
}

// Returns at once when no project row is current, so the menu is never opened on the blank row.
void frmProjectControl::ShowProjectsMenu(const QPoint& place)
{
    if (!ProjectRowSelected())
        return;
    // The menu's actions work on the summary of the row it was opened on.
    ShowProjectSummary();
    mnuProjects->popup(place);
}

// Acts as choosing Project Summary from the menu: it selects the row, fills the summary, then
// switches to it.
void frmProjectControl::fgProjects_DblClick()
{
    if (!ProjectRowSelected())
        return;
    fgProjects_Click();
    ShowProjectSummary();
    mnuProjectSummary_Click();
}

// Also guarded by the row check, so the summary panel is never shown for a missing project. Focus
// goes to the summary's Close button.
void frmProjectControl::mnuProjectSummary_Click()
{
    if (!ProjectRowSelected())
        return;
    ShowPanel(4);
    cmdPJSHide->setFocus();
}

// The past-due frame is shown directly after HidePanels, not switched through ShowPanel.
void frmProjectControl::mnuPastDue_Click()
{
    HidePanels();
    fraCompleteMS->show();
}

// Close on the past-due panel makes the same ShowPanel(2) call as the summary's Close.
void frmProjectControl::cmdGotoProjects_Click()
{
    ShowPanel(2);
}
