// The calendar panel of the control board: moving a milestone to a new date or hour.
#include "projects/frmProjectControl.h"

#include "core/GridWheel.h"
#include "core/Settings.h"
#include "core/SharedState.h"
#include "core/Utilities.h"
#include "platform/Clock.h"
#include "platform/FlexGrid.h"
#include "platform/MessageBox.h"
#include "platform/RegionalFormat.h"
#include "projects/BoardControls.h"
#include "scheduling/LoadedProjects.h"
#include "scheduling/TeamDayStore.h"

#include <QCalendarWidget>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

bool IsFree(const QString& text)
{
    // An empty slot or NoEventScheduled counts as free, the same rule the scheduling code uses.
    return text.isEmpty() || text == NoEventScheduled;
}

void AlarmBeep()
{
    // Sounds only while the AlarmsOn setting is on.
    if (Settings().AlarmsOn)
        Beep();
}

} // namespace

// Builds the left column, with the action titles, the milestone name, the calendar, the reschedule
// or complete hint, the administrative note and Hide. The right side holds the Starting Time hour
// grid with Reschedule and Cancel. SetupCalendarPanel chooses which parts show.
QWidget* frmProjectControl::BuildCalendarPanel()
{
    fraMSCal = new QGroupBox(QStringLiteral("Milestone Calendar"), this);
    fraMSCal->setToolTip(QStringLiteral("Rescheduling Calendar"));
    auto* layout = new QHBoxLayout(fraMSCal);
    auto* left = new QVBoxLayout;
    // lblAction[1] titles rescheduling and lblAction[0] titles completing; SetupCalendarPanel
    // shows one of them by mode.
    lblAction[1] = new QLabel(QStringLiteral("Reschedule Miletone Event"), fraMSCal);
    lblAction[0] = new QLabel(QStringLiteral("Complete Miletone Event"), fraMSCal);
    for (QLabel* action : lblAction) {
        QFont font = action->font();
        font.setBold(true);
        font.setPointSize(font.pointSize() + 2);
        action->setFont(font);
        left->addWidget(action);
    }
    lblMilestone = new QLabel(fraMSCal);
    lblMilestone->setWordWrap(true);
    left->addWidget(lblMilestone);
    MSCal = new QCalendarWidget(fraMSCal);
    MSCal->setGridVisible(true);
    // All six weeks stay in view when the summary panel below takes its share of the window.
    MSCal->setMinimumHeight(MSCal->sizeHint().height() + 2 * MSCal->fontMetrics().height());
    left->addWidget(MSCal);
    fraReschedule = new QGroupBox(fraMSCal);
    auto* reschedule = new QVBoxLayout(fraReschedule);
    Label1[0] = new QLabel(QStringLiteral("Click the Calendar to select a new date for this Milestone"), fraReschedule);
    Label1[1] = new QLabel(QStringLiteral("If the Milestone is in hours, then the Hours grid will be displayed"), fraReschedule);
    reschedule->addWidget(Label1[0]);
    reschedule->addWidget(Label1[1]);
    left->addWidget(fraReschedule);
    fraComplete = new QGroupBox(fraMSCal);
    auto* complete = new QVBoxLayout(fraComplete);
    complete->addWidget(new QLabel(QStringLiteral("Click the Calendar to select the date this Milestone was completed"), fraComplete));
    left->addWidget(fraComplete);
    Label1[2] = new QLabel(QStringLiteral("This Milestone is an Administrative Function No time slot allocation is required."), fraMSCal);
    Label1[2]->setWordWrap(true);
    left->addWidget(Label1[2]);
    auto* hide = new QHBoxLayout;
    hide->addStretch();
    cmdCalButtons[0] = new QPushButton(QStringLiteral("&Hide"), fraMSCal);
    hide->addWidget(cmdCalButtons[0]);
    left->addLayout(hide);
    left->addStretch();
    layout->addLayout(left);

    fraTime = new QGroupBox(QStringLiteral("Starting Time"), fraMSCal);
    fraTime->setToolTip(QStringLiteral("Rescheduling Start Time"));
    auto* time = new QVBoxLayout(fraTime);
    lblSelectDate = new QLabel(fraTime);
    lblSelectDate->setAlignment(Qt::AlignCenter);
    time->addWidget(lblSelectDate);
    fgPJHours = NewBoardGrid(fraTime, {QStringLiteral("Time"), QStringLiteral("Event")}, {0}, 1);
    fgPJHours->setToolTip(QStringLiteral("Displays Scheduled Events for this Date, this Team"));
    // One header row and twelve hour rows, where TextMatrix row r is table row r-1, so slot
    // numbers 1 to 12 are rows 1 to 12.
    fgPJHours->SetRows(13);
    fgPJHours->setMinimumWidth(380);
    // Exactly the twelve hours of a day, no empty space below them.
    fgPJHours->setFixedHeight(fgPJHours->horizontalHeader()->sizeHint().height() +
                              12 * fgPJHours->verticalHeader()->defaultSectionSize() + 2 * fgPJHours->frameWidth());
    time->addWidget(fgPJHours);
    time->addWidget(new QLabel(QStringLiteral("Click on the Time of Day where this Event should begin"), fraTime));
    auto* buttons = new QHBoxLayout;
    cmdReschedule[0] = new QPushButton(QStringLiteral("Reschedule"), fraTime);
    cmdReschedule[0]->setToolTip(QStringLiteral("Event will be rescheduled this date"));
    cmdReschedule[1] = new QPushButton(QStringLiteral("Cancel"), fraTime);
    cmdReschedule[1]->setToolTip(QStringLiteral("Event will NOT be rescheduled"));
    buttons->addStretch();
    buttons->addWidget(cmdReschedule[0]);
    buttons->addWidget(cmdReschedule[1]);
    time->addLayout(buttons);
    time->addStretch();
    layout->addWidget(fraTime, 1);
    return fraMSCal;
}

void frmProjectControl::ConnectCalendar()
{
    // Only the user's clicks count; dates set from code pass silently.
    connect(MSCal, &QCalendarWidget::clicked, this, [this](QDate date) { MSCal_DateClick(date); });
    // Table rows count from 0, so the click is passed on as slot number 1 to 12.
    connect(fgPJHours, &QTableWidget::cellClicked, this, [this](int row) { fgPJHours_Click(row + 1); });
    // Index 0 is Reschedule and index 1 is Cancel.
    for (int i = 0; i < 2; ++i)
        connect(cmdReschedule[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdReschedule_Click(i); });
    connect(cmdCalButtons[0], &QPushButton::clicked, this, [this] { cmdCalButtons_Click(0); });
}

void frmProjectControl::FillHourTimes()
{
    const QStringList& labels = Shared().TimeSlotLabels;
    for (int r = 1; r <= 12; ++r) {
        // Rows 1 to 6 get "am" and rows 7 to 12 get "pm". A label missing from TimeSlotLabels
        // leaves only the suffix.
        fgPJHours->SetTextMatrix(r, 0, labels.value(r) + (r <= 6 ? QStringLiteral("am") : QStringLiteral("pm")));
        fgPJHours->item(r - 1, 0)->setTextAlignment(Qt::AlignCenter);
    }
}

void frmProjectControl::mnuRescheduleMilestone_Click()
{
    fraMSDetails->hide();
    SetupCalendarPanel(QStringLiteral("Reschedule"));
}

void frmProjectControl::SetupCalendarPanel(const QString& action)
{
    // Without a milestone row picked, the panel does not open.
    if (!MilestoneRowSelected())
        return;
    // The grid row is 0-based and milestone numbers are 1-based.
    SelectedMilestone = fgMilestones->currentRow() + 1;
    // Recorded so that later panel clicks act on this milestone whatever the selection becomes;
    // CloseCalendarPanel clears them.
    panelProject_ = SelectedProject;
    panelMilestone_ = SelectedMilestone;
    const MilestoneRecord& m = LoadedMilestone(SelectedProject, SelectedMilestone);
    // The hour grid and the bookings that follow use this team.
    TeamDay().CurrentTeam = MilestoneTeam(m);
    fraMSCal->show();
    // A click on another milestone would leave the panel naming one and moving another.
    fgMilestones->setEnabled(false);
    // Greyed, the list cannot be scrolled: it keeps a few whole rows, the panel's among them.
    const int rows = std::min(int(LoadedProjects().Projects.at(SelectedProject).Milestones.size()), 4);
    // A project of two milestones keeps two rows' height, and one of six keeps four.
    fgMilestones->setMinimumHeight(GreyedListHeight(rows));
    fgMilestones->scrollTo(fgMilestones->model()->index(SelectedMilestone - 1, 0));
    // The hour grid stays hidden until a day of an hours milestone is loaded.
    fraTime->hide();
    const bool completing = action == QLatin1String("Complete");
    fraReschedule->setVisible(!completing);
    fraComplete->setVisible(completing);
    lblAction[1]->setVisible(!completing);
    lblAction[0]->setVisible(completing);
    if (completing) {
        // Mode 1 starts on today's date and shows the name without a date.
        CalendarMode = 1;
        lblMilestone->setText(m.MilestoneName);
        MSCal->setSelectedDate(Clock::Today());
        Label1[2]->hide();
        return;
    }
    // Mode 2 starts on the milestone's current date and, for a technical hours milestone, shows
    // that day's hours at once.
    CalendarMode = 2;
    const QString dateText = ShortDateText(m.ScheduledDate);
    MSCal->setSelectedDate(m.ScheduledDate);
    lblMilestone->setText(m.MilestoneName + QStringLiteral(" scheduled for ") + dateText);
    lblSelectDate->setText(dateText);
    // The administrative note shows only for milestones that book no team days.
    Label1[2]->setVisible(!IsTechnical(m));
    if (IsTechnical(m) && m.Unit == QLatin1String("Hours"))
        ShowHoursOf(m.ScheduledDate, TeamDay().CurrentTeam);
}

bool frmProjectControl::ShowHoursOf(const QDate& day, const QString& team)
{
    // Recorded so that cmdReschedule_Click writes to the day and team shown.
    hoursDay_ = day;
    hoursTeam_ = team;
    // A file that cannot be read, or a folder in its place, would show as a free day.
    if (MakeDayFolderAndCheckAccess(day, team) == DayAccess::Unreadable) {
        // Its hours are not known: none are shown, and none can be picked on it.
        hoursDay_ = QDate();
        fraTime->hide();
        ShowUnreadableDay(day, team);
        return false;
    }
    // The loaded TeamDay gives LoadHoursGrid its slots and its base.
    LoadTeamDay(day, team);
    fraTime->show();
    LoadHoursGrid();
    return true;
}

void frmProjectControl::MSCal_DateClick(const QDate& date)
{
    // A box at the end names this action's write faults, never one left by earlier work.
    NoteWriteFailure(0);
    // Each click starts out moving dependants; only a No to one of the questions below turns that
    // off.
    RescheduleDependants = true;
    // A click with no panel milestone does nothing.
    if (!TakePanelMilestone())
        return;
    // The clicked date stays selected because ScheduleMilestone and UpdateMilestoneDate read it
    // from the calendar.
    MSCal->setSelectedDate(date);
    if (CalendarMode == 1) {
        CompleteDateClick(date);
        return;
    }
    // Any other mode ignores clicks.
    if (CalendarMode != 2)
        return;
    const QDate today = Clock::Today();
    // A past date cannot be booked, so the click beeps and the selection goes back to today.
    if (date < today) {
        AlarmBeep();
        MSCal->setSelectedDate(today);
        return;
    }
    const int i = SelectedProject;
    const int j = SelectedMilestone;
    const MilestoneRecord& m = LoadedMilestone(i, j);
    // Only a date before the current one asks. A later date always moves dependants unless a
    // question below says otherwise.
    if (date < m.ScheduledDate &&
        MsgBox(QStringLiteral("Your Date Selection is prior to the Milestones's Current Scheduled Date\n"
                              "You may Reschedule all subsequent Milestones or leave them as Scheduled\n"
                              "   Click Yes to Reschedule subsequent Milestones"),
               MsgButtons::YesNo, MsgIcon::Question, QStringLiteral("Rescheduling Option")) == MsgAnswer::No)
        RescheduleDependants = false;

    // An administrative milestone is dated from the calendar at once. With Yes its dependants move
    // and the panel closes. With No it goes on below, where ScheduleMilestone dates it again and
    // leaves the dependants alone.
    if (!IsTechnical(m)) {
        UpdateMilestoneDate();
        if (RescheduleDependants) {
            if (MsgBox(QStringLiteral("                 This Event is an Administrative Function\n"
                                      "You may Reshedule all subsequent Milestones or leave them as Scheduled\n"
                                      "   Click Yes to Reschedule subsequent Milestones"),
                       MsgButtons::YesNo, MsgIcon::Question, QStringLiteral("Rescheduling Option")) == MsgAnswer::No) {
                RescheduleDependants = false;
            } else {
                RescheduleNextMilestone();
                CloseCalendarPanel();
                return;
            }
        }
    }
    // Days milestones and administrative ones are freed and booked from the date here. An hours
    // milestone instead shows that day's hour grid, so the user can pick a start.
    if (m.Unit != QLatin1String("Hours") || !IsTechnical(m)) {
        // A day that cannot be freed stops the move before anything changed.
        if (!ClearjDayEvents(i, j))
            return;
        ScheduleMilestone();
        return;
    }
    lblSelectDate->setText(ShortDateText(date));
    TeamDay().CurrentTeam = MilestoneTeam(m);
    // A day that cannot be read leaves the summary and the list as they were.
    if (!ShowHoursOf(date, TeamDay().CurrentTeam))
        return;
    fraProjectSummary->hide();
    UnhookFlexGrid();
}

void frmProjectControl::LoadHoursGrid()
{
    // The shown slots start as the loaded day. The base keeps the day as its file held it, so the
    // save writes only the slots that differ.
    preparedSlots_ = TeamDay().DaySlots;
    preparedBase_ = TeamDay().LoadedSlots;
    // No hour counts as picked until a row is clicked.
    pickedSlot_ = 0;
    for (int r = 1; r <= 12; ++r)
        fgPJHours->SetTextMatrix(r, 1, preparedSlots_[size_t(r)]);
}

void frmProjectControl::fgPJHours_Click(int row)
{
    // Rows outside 1 to 12 are ignored, and so is any click when there is no panel milestone.
    if (row < 1 || row > 12 || !TakePanelMilestone())
        return;
    const MilestoneRecord& m = LoadedMilestone(SelectedProject, SelectedMilestone);
    const QString key = MilestoneKey(SelectedProject, SelectedMilestone);
    // As in BookHours, a Duration below 1, or one that is not a number, takes one hour.
    const int hours = std::max(1, m.Duration.trimmed().toInt());
    // The milestone's key is first taken out of every slot, so a new pick moves its run instead of
    // adding a second one, and its old hours count as free below.
    for (int s = 1; s <= 12; ++s)
        if (fgPJHours->TextMatrix(s, 1) == key) {
            fgPJHours->SetTextMatrix(s, 1, NoEventScheduled);
            preparedSlots_[size_t(s)] = NoEventScheduled;
        }
    // Both the grid text and the prepared slot must be free.
    if (!IsFree(fgPJHours->TextMatrix(row, 1)) || !IsFree(preparedSlots_[size_t(row)])) {
        MsgBox(QStringLiteral("This Time Slot is not Available"), MsgButtons::OkOnly, MsgIcon::Information,
               QStringLiteral("Event aready Scheduled Here"));
        return;
    }
    if (hours != 1) {
        // With 3 hours, row 10 uses slots 10 to 12 and fits, while row 11 would need slot 13 and
        // is refused.
        if (row + hours - 1 > 12) {
            MsgBox(QStringLiteral("There is not enough Time left in this day\n    for this Event to begin at ") +
                       fgPJHours->TextMatrix(row, 0) + QStringLiteral("\n          ") + m.Duration +
                       QStringLiteral(" Hours are Required"),
                   MsgButtons::OkOnly, MsgIcon::Information, QStringLiteral("Not Enough Time"));
            return;
        }
        // The start slot was checked above, so only the next hours-1 slots are checked here.
        for (int s = row + 1; s < row + hours; ++s)
            if (!IsFree(fgPJHours->TextMatrix(s, 1)) || !IsFree(preparedSlots_[size_t(s)])) {
                MsgBox(QStringLiteral("A Previously Scheduled Event occurs at one\n"
                                      "of the Times Required to Complete this Milestone\n"
                                      "Select a Different Start Time or Date"),
                       MsgButtons::OkOnly, MsgIcon::Information, QStringLiteral("Event Conflict"));
                return;
            }
    }
    // The run is marked in both the grid and the prepared day; nothing is written until
    // Reschedule.
    for (int s = row; s < row + hours; ++s) {
        fgPJHours->SetTextMatrix(s, 1, key);
        preparedSlots_[size_t(s)] = key;
    }
    // Becomes the stored start slot only when the move is saved.
    pickedSlot_ = row;
}

void frmProjectControl::cmdReschedule_Click(int Index)
{
    // A box at the end names this action's write faults, never one left by earlier work.
    NoteWriteFailure(0);
    // Cancel, a closed panel or a day whose hours could not be read goes back to the project list
    // without writing.
    if (Index != 0 || !TakePanelMilestone() || !hoursDay_.isValid()) {
        ShowPanel(2);
        return;
    }
    const int i = SelectedProject;
    const int j = SelectedMilestone;
    MilestoneRecord& m = LoadedMilestone(i, j);
    // The prepared grid is that team's day and no other.
    const QString team = hoursTeam_;
    TeamDay().CurrentTeam = team;
    // When the new day is the scheduled one, the pick already freed the old hours in the prepared
    // slots, so only the write is needed.
    const bool otherDay = hoursDay_ != m.ScheduledDate;
    // The old days are looked at before anything is written: one that cannot be freed stops
    // the move.
    DayFault fault;
    if (otherDay && !CheckMilestoneDays(i, j, fault)) {
        ShowDayFault(fault);
        return;
    }
    // Writes what the pick changed from the day as loaded. A conflict, an unreadable day and any
    // other failure are each told apart below.
    if (!WriteDayChanges(hoursDay_, team, preparedBase_, preparedSlots_)) {
        if (TeamDay().LastDayWrite == DayWrite::Conflict) {
            // Another program booked one of the hours since the grid was shown: show the day now.
            ShowSlotTaken();
            LoadHoursGrid();
            return;
        }
        if (TeamDay().LastDayWrite == DayWrite::Unreadable) {
            ShowDayFault({DayFault::Unreadable, hoursDay_, team, {}, {}});
            return;
        }
        // Any other failure is shown with its write cause and names the milestone's key.
        ShowWriteFailure(QStringLiteral("The team day of ") + MilestoneKey(i, j) + QStringLiteral(" could not be written."));
        return;
    }
    // On the same day the prepared hours already replace the old ones.
    if (otherDay) {
        lastFreed_.clear();
        // The old day is freed only after the new hours are written, so a failure in between never
        // leaves the milestone unbooked.
        if (!FreeMilestoneDays(i, j, lastFreed_, &fault)) {
            // The new hours go again, so the milestone stays where it was; only those still
            // holding its key, so what another program wrote since stays.
            if (!PutBackDayChanges(hoursDay_, team, preparedBase_, preparedSlots_))
                fault.NotTakenBack.append({team, hoursDay_});
            ShowDayFault(fault);
            // FreeMilestoneDays set CurrentTeam to the milestone's team, so it is set back to the
            // grid's team before the day is reloaded and shown again.
            TeamDay().CurrentTeam = team;
            LoadTeamDay(hoursDay_, team);
            LoadHoursGrid();
            return;
        }
    }
    // With no hour picked, the stored start slot stays.
    if (pickedSlot_ > 0)
        m.StartSlot = QString::number(pickedSlot_);
    // UpdateMilestoneDate reads the date from the calendar, so the calendar is set to the grid's
    // day first.
    MSCal->setSelectedDate(hoursDay_);
    UpdateMilestoneDate();
    if (RescheduleDependants)
        RescheduleNextMilestone();
    ShowPanel(2);
}

void frmProjectControl::cmdCalButtons_Click(int Index)
{
    // There is only one such button, so Index is not used.
    Q_UNUSED(Index);
    ShowPanel(2);
}

// Frees through FreeMilestoneDays and keeps what it gave back in lastFreed_, which
// ScheduleMilestone books again if the new booking fails.
bool frmProjectControl::ClearjDayEvents(int project, int milestone)
{
    const QString key = MilestoneKey(project, milestone);
    lastFreed_.clear();
    DayFault fault;
    const bool written = FreeMilestoneDays(project, milestone, lastFreed_, &fault);
    if (!written) {
        ShowDayFault(fault);
        return false;
    }
    // The freed key is also cleared from the hour grid's rows.
    for (int s = 1; s <= 12; ++s)
        if (fgPJHours->TextMatrix(s, 1) == key)
            fgPJHours->SetTextMatrix(s, 1, NoEventScheduled);
    return true;
}

// The fault is told here, so callers only check the answer.
bool frmProjectControl::FreeDaysOrSay(const QList<MilestoneRef>& milestones, QList<MilestoneFreed>& freed)
{
    DayFault fault;
    if (FreeMilestonesDays(milestones, freed, fault))
        return true;
    ShowDayFault(fault);
    return false;
}

void frmProjectControl::ShowDayFault(const DayFault& fault)
{
    const QString title = QStringLiteral("Schedule File Error");
    // A day that cannot be written says why, as every failed write does.
    if (fault.Kind == DayFault::Unwritable)
        ShowWriteFailure(fault.Cause, DayFaultText(fault), title);
    else
        MsgBox(DayFaultText(fault), MsgButtons::OkOnly, MsgIcon::Exclamation, title);
}

void frmProjectControl::ScheduleMilestone()
{
    const int i = SelectedProject;
    const int j = SelectedMilestone;
    // Books from the clicked date. The booking can land later when that date lacks room.
    const BookingResult result = BookMilestone(i, j, MSCal->selectedDate());
    if (!result.Booked()) {
        // RestoreFreedSlots reads CurrentTeam, so it is set to the milestone's team. The days that
        // cannot be booked again join the copy's NotBookedAgain for ReportBooking.
        TeamDay().CurrentTeam = MilestoneTeam(LoadedMilestone(i, j));
        BookingResult told = result;
        RestoreFreedSlots(lastFreed_, MilestoneKey(i, j), &told.Fault.NotBookedAgain);
        ReportBooking(told);
        return;
    }
    // The booked date, which can be later than the one clicked, is the date UpdateMilestoneDate
    // writes.
    MSCal->setSelectedDate(LoadedMilestone(i, j).ScheduledDate);
    UpdateMilestoneDate();
    // Dependants are moved only when a later milestone exists and the user did not decline.
    if (j < LoadedProjects().Projects.at(i).Milestones.size() && RescheduleDependants)
        RescheduleNextMilestone();
    CloseCalendarPanel();
}

bool frmProjectControl::TakePanelMilestone()
{
    const LoadedProjectsState& state = LoadedProjects();
    // Both numbers must still fit the loaded tables; when they do not, the panel acts on nothing.
    if (panelProject_ < 1 || panelProject_ > state.ProjectCount || panelMilestone_ < 1 ||
        panelMilestone_ > state.Projects.at(panelProject_).Milestones.size())
        return false;
    SelectedProject = panelProject_;
    SelectedMilestone = panelMilestone_;
    return true;
}

int frmProjectControl::GreyedListHeight(int rows) const
{
    // The header, `rows` rows and both frame edges, plus the horizontal scroll bar only while it
    // shows.
    return fgMilestones->horizontalHeader()->sizeHint().height() +
           rows * fgMilestones->verticalHeader()->defaultSectionSize() + 2 * fgMilestones->frameWidth() +
           (fgMilestones->horizontalScrollBar()->isVisible() ? fgMilestones->horizontalScrollBar()->height() : 0);
}

void frmProjectControl::SizeForTallestPanels()
{
    // Laid out once, hidden, with the calendar panel at its fullest (the hours grid and the
    // administrative note both) over the summary, whose greyed list keeps its most rows.
    ensurePolished();
    HidePanels();
    fraMSCal->show();
    fraProjectSummary->show();
    for (QWidget* part : {static_cast<QWidget*>(fraTime), static_cast<QWidget*>(fraReschedule),
                          static_cast<QWidget*>(lblAction[1]), static_cast<QWidget*>(Label1[2])})
        part->show();
    fraComplete->hide();
    lblAction[0]->hide();
    // The scroll bar's height is added because it may appear later even though it is hidden now.
    fgMilestones->setMinimumHeight(GreyedListHeight(4) + fgMilestones->horizontalScrollBar()->sizeHint().height());
    layout()->invalidate();
    // Read with every part shown, then everything is hidden again.
    const int tallest = layout()->totalMinimumSize().height();
    HidePanels();
    // The window only grows here and never shrinks.
    if (tallest > height())
        resize(width(), tallest);
}

void frmProjectControl::CloseCalendarPanel()
{
    fraMSCal->hide();
    // The list is enabled again and its greyed height is released.
    fgMilestones->setEnabled(true);
    fgMilestones->setMinimumHeight(0);
    // Zeroed so that TakePanelMilestone refuses further panel clicks; the cleared day keeps a
    // Reschedule from writing.
    panelProject_ = 0;
    panelMilestone_ = 0;
    hoursDay_ = QDate();
    hoursTeam_.clear();
}

void frmProjectControl::UpdateMilestoneDate()
{
    // Row j of fgMilestones is milestone j. Columns 2, 3 and 4 take the status, the date and the
    // completion text.
    const int j = SelectedMilestone;
    const QDate day = MSCal->selectedDate();
    fgMilestones->SetTextMatrix(j, 3, ShortDateText(day));
    fgMilestones->SetTextMatrix(j, 2, StatusScheduled);
    fgMilestones->SetTextMatrix(j, 4, QStringLiteral("Not Completed"));
    // The tables get the same date and status, then the project's figures are redrawn from them.
    DateMilestone(SelectedProject, j, day);
    RefreshMilestoneFigures(SelectedProject);
}

void frmProjectControl::RescheduleNextMilestone()
{
    // Moved holds the milestones moved before any failure, so they are shown even when the chain
    // stopped.
    const BookingResult result = RescheduleFollowing(SelectedProject, SelectedMilestone);
    ShowMovedMilestones(result.Moved);
    RefreshMilestoneFigures(SelectedProject);
    if (!result.Booked())
        ReportBooking(result);
}

void frmProjectControl::ShowMovedMilestones(const QList<int>& moved)
{
    for (int k : moved) {
        const MilestoneRecord& m = LoadedMilestone(SelectedProject, k);
        fgMilestones->SetTextMatrix(k, 3, ShortDateText(m.ScheduledDate));
        fgMilestones->SetTextMatrix(k, 2, StatusScheduled);
        fgMilestones->SetTextMatrix(k, 4, QStringLiteral("Not Completed"));
    }
}

void frmProjectControl::ReportBooking(const BookingResult& result)
{
    // Names the milestone the booking stopped on, which in a chain can be a dependant.
    lblMilestone->setText(LoadedMilestone(SelectedProject, result.Milestone).MilestoneName);
    switch (result.Outcome) {
    case BookingOutcome::NoConsecutiveDays:
        AlarmBeep();
        MsgBox(QStringLiteral("    60 Workdays have been scanned\n   ") + QString::number(result.Amount) +
                   QStringLiteral(" Consecutive Workdays are not Available\nReview the Team Schedules to find ample Days"),
               MsgButtons::OkOnly, MsgIcon::Exclamation, QStringLiteral("Not enough Consecutive Days"));
        break;
    case BookingOutcome::NoConsecutiveHours:
        AlarmBeep();
        MsgBox(QStringLiteral("    60 Workdays have been scanned\n   ") + QString::number(result.Amount) +
                   QStringLiteral(" Consecutive Hours are not Available\nReview the Team Schedules to find ample Days"),
               MsgButtons::OkOnly, MsgIcon::Exclamation, QStringLiteral("Not enough Consecutive Hours"));
        break;
    case BookingOutcome::WriteFailed:
        // WriteFailed shows the cause that was taken before any slots were put back.
        ShowWriteFailure(result.Cause, QStringLiteral("The team days of ") + MilestoneKey(SelectedProject, result.Milestone) +
                                           QStringLiteral(" could not be written."));
        break;
    case BookingOutcome::SlotTaken:
        ShowSlotTaken();
        break;
    case BookingOutcome::DayFaulted:
        ShowDayFault(result.Fault);
        break;
    case BookingOutcome::Booked:
        break;
    }
    // A fault's own box names them already.
    if (result.Outcome != BookingOutcome::DayFaulted && !result.Fault.NotBookedAgain.isEmpty())
        MsgBox(NotBookedAgainText(result.Fault.NotBookedAgain), MsgButtons::OkOnly, MsgIcon::Exclamation,
               QStringLiteral("Days Not Booked Again"));
}
