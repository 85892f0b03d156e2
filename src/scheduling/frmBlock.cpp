/*
 * Runs the screen for reserving or restoring team workdays. It holds a reason list, a
 * reserve/restore choice, a team list that ends in "All Assignments", a calendar with a day count,
 * and a blocked-days grid that takes the instructions' place. The constructor builds the widgets
 * and connects each signal to a handler method. Form_Load fills the reason and team lists, while
 * activation and Cancel reset the inputs through Initform. Every date the user picks passes
 * through TakeYear, which may make that year's folders and points TeamFolderPrefix at the picked
 * year.
 */
#include "scheduling/frmBlock.h"

#include "core/DataUpkeep.h"
#include "core/GridWheel.h"
#include "core/Navigation.h"
#include "core/SharedState.h"
#include "core/Shutdown.h"
#include "platform/Clock.h"
#include "platform/Controls.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "platform/MonthCalendar.h"
#include "platform/ProgramFolder.h"
#include "platform/TextBox.h"
#include "scheduling/BlockedDays.h"
#include "scheduling/TeamDayStore.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// Upper bound of the day spinner; a click on the count box also stops stepping once it reaches
// this.
constexpr int MaxBlockDays = 30;
// The calendar offers today through two years ahead.
constexpr int CalendarDays = 730;

// Lines that keep their width: a wrapped label's height would depend on the window's width,
// and the window could then be too short for the grid.
QLabel* InstructionLabel(const QString& text, QWidget* parent)
{
    return new QLabel(text, parent);
}

} // namespace

// Lays out three columns (choices, dates, buttons) above the instruction panel and the hidden grid
// panel, then wires each control to its handler.
frmBlock::frmBlock()
{
    setWindowTitle(QStringLiteral("Holiday and Vacation Days"));
    auto* layout = new QVBoxLayout(this);
    auto* menuBar = new QMenuBar(this);
    layout->setMenuBar(menuBar);
    mnuBlocked = menuBar->addAction(QStringLiteral("Toggle Blocked Days Grid"));

    auto* top = new QHBoxLayout;
    auto* choices = new QVBoxLayout;
    choices->addWidget(new QLabel(QStringLiteral("Reason"), this));
    lstReason = new QComboBox(this);
    choices->addWidget(lstReason);
    // Index 0 is reserving and index 1 is restoring; Reserving() reads button 0, and
    // optAction_Click takes the same index.
    optAction[0] = new QRadioButton(QStringLiteral("Reserve Days (Prevents work Scheduling)"), this);
    optAction[1] = new QRadioButton(QStringLiteral("Restore Days (Clears previous Blocks)"), this);
    choices->addWidget(optAction[0]);
    choices->addWidget(optAction[1]);
    choices->addWidget(new QLabel(QStringLiteral("Assignment (s)"), this));
    lstAssignto = new QListWidget(this);
    lstAssignto->setMinimumWidth(200);
    // Stretch 1 gives the team list the column's spare height.
    choices->addWidget(lstAssignto, 1);
    top->addLayout(choices);

    auto* dates = new QVBoxLayout;
    Calender = new MonthCalendar(this);
    dates->addWidget(Calender);
    auto* days = new QGroupBox(QStringLiteral("Days"), this);
    auto* daysRow = new QHBoxLayout(days);
    txtTimeReq = new TextBox(days);
    // The count changes through the spinner or a click, so the box shows what a request uses.
    txtTimeReq->setReadOnly(true);
    txtTimeReq->setMaximumWidth(48);
    txtTimeReq->setAlignment(Qt::AlignCenter);
    sldTimeReq = new UpDown(days);
    // The spinner's value reaches the read-only box only through its ValueShown signal, connected
    // below.
    sldTimeReq->SetRange(1, MaxBlockDays);
    daysRow->addWidget(txtTimeReq);
    daysRow->addWidget(sldTimeReq);
    daysRow->addStretch();
    dates->addWidget(days);
    top->addLayout(dates);

    auto* buttons = new QVBoxLayout;
    cmdAccept = new QPushButton(QStringLiteral("&Accept"), this);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdExit = new QPushButton(QStringLiteral("&Menu"), this);
    for (QPushButton* button : {cmdAccept, cmdCancel, cmdExit})
        buttons->addWidget(button);
    buttons->addStretch();
    top->addLayout(buttons);
    layout->addLayout(top);

    fraInstructions = new QGroupBox(QStringLiteral("Reserving / Restoring Days"), this);
    auto* instructions = new QVBoxLayout(fraInstructions);
    instructions->addWidget(new QLabel(QStringLiteral("<b>Reserving</b>"), fraInstructions));
    for (const char* line : {"Click  the 1st day from the calendar where work will not be performed",
                             "Select a single assignment or all assignments from the list",
                             "Select an Action button, Reserve Days or Restore Days",
                             "Enter the number of Workdays to Reserve in the Days Box",
                             "Select a Reason for Reserving Days from the drop down Reason Box.", "Click Accept"})
        instructions->addWidget(InstructionLabel(QString::fromUtf8(line), fraInstructions));
    instructions->addWidget(new QLabel(QStringLiteral("<b>Restoring</b>"), fraInstructions));
    instructions->addWidget(InstructionLabel(
        QStringLiteral("The Restoring procedure is identical to Reserving. Select the Restore Button and proceed as above."),
        fraInstructions));
    layout->addWidget(fraInstructions);

    fraBlockedDays = new QGroupBox(QStringLiteral("Blocked Days"), this);
    auto* blocked = new QGridLayout(fraBlockedDays);
    FGBlocked = new FlexGrid(fraBlockedDays);
    FGBlocked->SetCols(3);
    FGBlocked->SetTextMatrix(0, 0, QStringLiteral("Team"));
    FGBlocked->SetTextMatrix(0, 1, QStringLiteral("Date"));
    FGBlocked->SetTextMatrix(0, 2, QStringLiteral("Reason"));
    FGBlocked->SetColAlignment(1, Qt::AlignCenter);
    FGBlocked->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // A few rows at the least; the grid scrolls through the rest.
    FGBlocked->setMinimumHeight(FGBlocked->horizontalHeader()->sizeHint().height() +
                                6 * FGBlocked->verticalHeader()->defaultSectionSize() + 2 * FGBlocked->frameWidth());
    blocked->addWidget(FGBlocked, 0, 0, 1, 4);
    blocked->addWidget(new QLabel(QStringLiteral("Select a Search Start Date"), fraBlockedDays), 1, 0);
    DTStartSearch = new DatePicker(fraBlockedDays);
    blocked->addWidget(DTStartSearch, 1, 1);
    blocked->addWidget(new QLabel(QStringLiteral("Select a Search End Date"), fraBlockedDays), 2, 0);
    DTEndSearch = new DatePicker(fraBlockedDays);
    blocked->addWidget(DTEndSearch, 2, 1);
    cmdSearch = new QPushButton(QStringLiteral("&Load Grid"), fraBlockedDays);
    cmdClearGrid = new QPushButton(QStringLiteral("Clea&r Grid"), fraBlockedDays);
    cmdHideGrid = new QPushButton(QStringLiteral("&Hide Grid"), fraBlockedDays);
    blocked->addWidget(cmdSearch, 1, 2);
    blocked->addWidget(cmdClearGrid, 2, 2);
    blocked->addWidget(cmdHideGrid, 1, 3);
    blocked->setColumnStretch(1, 1);
    fraBlockedDays->hide();
    layout->addWidget(fraBlockedDays, 1);
    // The grid takes the instructions' place, so the window keeps one size.
    SetAlternatePanels({fraInstructions, fraBlockedDays});

    // A toggle fires for the button turning on and for the one turning off; only the checked one
    // calls optAction_Click, so each switch runs it once with the chosen index.
    for (int i = 0; i < 2; ++i)
        connect(optAction[size_t(i)], &QRadioButton::toggled, this, [this, i](bool checked) {
            if (checked)
                optAction_Click(i);
        });
    connect(lstReason, &QComboBox::activated, this, [this] { cmdAccept->setFocus(); });
    connect(sldTimeReq, &UpDown::ValueShown, this, [this](int value) { txtTimeReq->setText(QString::number(value)); });
    connect(sldTimeReq, &UpDown::UpClick, this, [this] { cmdAccept->setFocus(); });
    connect(sldTimeReq, &UpDown::DownClick, this, [this] { cmdAccept->setFocus(); });
    connect(Calender, &MonthCalendar::DateClick, this, [this](const QDate& date) { Calender_DateClick(date); });
    connect(cmdAccept, &QPushButton::clicked, this, [this] { cmdAccept_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
    connect(cmdSearch, &QPushButton::clicked, this, [this] { cmdSearch_Click(); });
    connect(cmdClearGrid, &QPushButton::clicked, this, [this] { cmdClearGrid_Click(); });
    connect(cmdHideGrid, &QPushButton::clicked, this, [this] { cmdHideGrid_Click(); });
    connect(mnuBlocked, &QAction::triggered, this, [this] { mnuBlocked_Click(); });
    connect(DTStartSearch, &DatePicker::DateClick, this, [this] { DTStartSearch_Click(); });
    connect(DTEndSearch, &DatePicker::DateClick, this, [this] { DTEndSearch_Click(); });
    // A press on the read-only count box steps the count up, and a press on the grid's viewport
    // hooks the grid; both are handled in eventFilter.
    txtTimeReq->installEventFilter(this);
    FGBlocked->viewport()->installEventFilter(this);
}

void frmBlock::Form_Load()
{
    {
        // Keeps the reason box's signals quiet while it is emptied and refilled.
        const QSignalBlocker blocker(lstReason);
        lstReason->clear();
        lstReason->addItems(BlockReasons);
    }
    SetDateLimits();
    // The list ends with "All Assignments" even before start-up fills it, and without teams.
    FillAssignments();
}

void frmBlock::Form_Activate()
{
    Initform();
}

void frmBlock::Form_Deactivate()
{
    UnhookFlexGrid();
}

// The cancel flag is never set, so unloading always goes on; only a close by the user ends the
// whole program, while other unload modes just unhook the grid.
void frmBlock::Form_QueryUnload(int unloadMode, bool& cancel)
{
    Q_UNUSED(cancel);
    UnhookFlexGrid();
    if (unloadMode == UserClosed)
        EndProgram();
}

bool frmBlock::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == txtTimeReq)
            txtTimeReq_Click();
        else if (watched == FGBlocked->viewport())
            HookFlexGrid(this, FGBlocked);
    }
    // The press is passed on to the base filter, so the widget still receives it.
    return Screen::eventFilter(watched, event);
}

void frmBlock::FillAssignments()
{
    const QSignalBlocker blocker(lstAssignto);
    lstAssignto->clear();
    // Entry 0 of TeamNames is skipped, so row r names entry r+1. Accept treats the row at
    // TeamCount as all teams; with three names after entry 0, rows 0–2 are teams and row 3 is "All
    // Assignments".
    lstAssignto->addItems(Shared().TeamNames.mid(1));
    lstAssignto->addItem(QStringLiteral("All Assignments"));
}

void frmBlock::SetDateLimits()
{
    const QDate today = Clock::Today();
    // The calendar offers today through CalendarDays ahead, and the search start cannot be before
    // today; the search end gets no lower limit here.
    Calender->SetMinDate(today);
    Calender->SetMaxDate(today.addDays(CalendarDays));
    DTStartSearch->SetMinDate(today);
}

bool frmBlock::Reserving() const
{
    return optAction[0]->isChecked();
}

void frmBlock::ShowCount(int count)
{
    sldTimeReq->SetValue(count);
}

void frmBlock::Initform()
{
    // The limits follow the clock, so a screen left open past midnight offers no past day.
    SetDateLimits();
    // Called directly as well as through setChecked below, because setChecked on a button that is
    // already checked emits no toggle, and the reason list must still be reset.
    optAction_Click(0);
    // Row 0 selects the first team.
    lstAssignto->setCurrentRow(0);
    Calender->SetValue(SkipNonWorkDays(GetDefaultScheduleDate()));
    optAction[0]->setChecked(true);
    // The box shows 1 through the spinner's ValueShown signal.
    ShowCount(1);
    SetDefaultSearchRange();
    ShowGrid(false);
}

void frmBlock::optAction_Click(int Index)
{
    const QSignalBlocker blocker(lstReason);
    // The free-slot text is a reason only when restoring: reserving removes it so it cannot be
    // chosen, and restoring adds it once (only when absent, so no duplicate) and locks the box on
    // it.
    const int restoreEntry = lstReason->findText(NoEventScheduled);
    if (Index == 0) {
        if (restoreEntry >= 0)
            lstReason->removeItem(restoreEntry);
        lstReason->setEnabled(true);
        // Reserving starts on the first reason in the list.
        lstReason->setCurrentIndex(0);
    } else {
        // Restoring writes the free text; it is shown in the reason box and cannot be changed.
        if (restoreEntry < 0)
            lstReason->addItem(NoEventScheduled);
        lstReason->setCurrentIndex(lstReason->findText(NoEventScheduled));
        lstReason->setEnabled(false);
    }
}

void frmBlock::TakeYear(const QDate& date)
{
    const QString year = QString::number(date.year());
    // A later year than the running one gets its folders made before any day file is written
    // there.
    if (Shared().CurrentYear.toInt() < date.year())
        CreateYearFolders(year);
    // Team day files of the picked year are found under this prefix, the year folder followed by
    // "Team#".
    TeamFolderPrefix = AppPath(QLatin1Char('/') + year + QStringLiteral("/Team#"));
}

void frmBlock::Calender_DateClick(const QDate& date)
{
    // A past day is replaced by the default schedule date, and no year is taken for it.
    if (date < Clock::Today()) {
        Calender->SetValue(GetDefaultScheduleDate());
        return;
    }
    // A non-workday moves forward to the next workday, and the year is taken from the day actually
    // shown.
    Calender->SetValue(SkipNonWorkDays(date));
    TakeYear(Calender->Value());
}

void frmBlock::txtTimeReq_Click()
{
    const int shown = txtTimeReq->text().toInt();
    // Each click adds one while the count is between 1 and MaxBlockDays−1, so 5 becomes 6; at 30,
    // or on text that is not a number (read as 0), nothing changes.
    if (shown > 0 && shown < MaxBlockDays)
        ShowCount(sldTimeReq->Value() + 1);
}

void frmBlock::cmdCancel_Click()
{
    // Cancel clears the request back to the same state the screen has on activation.
    Initform();
}

void frmBlock::cmdExit_Click()
{
    // The screen hides before the main menu shows.
    Hide();
    ShowMainMenu();
}
