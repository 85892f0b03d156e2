// The scheduling screen's calendar: the date picker, the month calendar of booked hours,
// stepping by workdays and teams, and the time unit of the current milestone.
#include "scheduling/frmMain.h"

#include "core/Settings.h"
#include "core/SharedState.h"
#include "platform/Clock.h"
#include "platform/Controls.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "platform/RegionalFormat.h"
#include "platform/TextBox.h"
#include "core/DataUpkeep.h"
#include "scheduling/ProjectWizard.h"
#include "scheduling/TeamDayStore.h"

#include <QCalendarWidget>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Builds a "#rrggbb" colour string with two lowercase hex digits per channel, zero-padded; for
// example, (0xFF, 0, 0) gives "#ff0000" and (0xC0, 0xC0, 0xFF) gives "#c0c0ff".
QString Rgb(int red, int green, int blue)
{
    return QStringLiteral("#%1%2%3").arg(red, 2, 16, QLatin1Char('0')).arg(green, 2, 16, QLatin1Char('0')).arg(blue, 2, 16, QLatin1Char('0'));
}

// For example, Sunday is 7, and 7 % 7 + 1 gives 1; Monday is 1, which gives 2; Saturday is 6,
// which gives 7.
QString WeekdayName(const QDate& date)
{
    // Qt counts Monday 1 to Sunday 7; the program's names start on Sunday.
    return Shared().WeekdayNames.value(date.dayOfWeek() % 7 + 1);
}

// Every date-range refusal on this screen goes through this one OK-only warning box, with the same
// title and a caller-supplied prompt.
void InvalidDate(const QString& prompt)
{
    MsgBox(prompt, MsgButtons::OkOnly, MsgIcon::Exclamation, QStringLiteral("Invalid date"));
}

} // namespace

// Builds the left column: a group holding the month calendar, the bold day-name and date labels,
// and the day stepper, with the team month calendar below it. The trailing stretch keeps both
// groups at the top of the column.
QWidget* frmMain::BuildCalendarFrames()
{
    auto* column = new QWidget(this);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);

    fraCalendar = new QGroupBox(column);
    auto* calendar = new QGridLayout(fraCalendar);
    MonthView1 = new QCalendarWidget(fraCalendar);
    MonthView1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // Starts the week on Sunday, which lines the calendar up with the Sun-to-Sat headings of the
    // team calendar built below.
    MonthView1->setFirstDayOfWeek(Qt::Sunday);
    calendar->addWidget(MonthView1, 0, 0, 1, 3);
    lblDay = new QLabel(fraCalendar);
    lblDate = new QLabel(fraCalendar);
    QFont bold = lblDay->font();
    bold.setBold(true);
    lblDay->setFont(bold);
    lblDate->setFont(bold);
    UpDown1 = new UpDown(fraCalendar, Qt::Horizontal);
    UpDown1->setToolTip(QStringLiteral("Up/Down Day"));
    UpDown1->SetRange(0, 2);
    UpDown1->SetValue(1);
    calendar->addWidget(lblDay, 1, 0);
    calendar->addWidget(lblDate, 1, 1);
    calendar->addWidget(UpDown1, 1, 2);
    // Only the last label of the array shows anything here; a label made and not laid out
    // would sit over the calendar's back-month arrow and take its clicks.
    Label3[2] = new QLabel(fraCalendar);
    calendar->addWidget(Label3[2], 2, 0, 1, 3);
    // The handler for this button is connected in ConnectCalendar. SetDaysMode disables the button
    // and SetHoursMode enables it.
    cmdHourly = new QPushButton(QStringLiteral("Show Hourly"), fraCalendar);
    calendar->addWidget(cmdHourly, 3, 0, 1, 3);
    layout->addWidget(fraCalendar);
    layout->addWidget(BuildTeamCalendarFrame());
    layout->addStretch();
    return column;
}

// Builds the team month calendar: a "Month Year" line, seven day headings, a 6-by-7 grid of
// clickable day cells, and a note and Close button in the last row. BuildTeamCalendar fills the
// cells later.
QWidget* frmMain::BuildTeamCalendarFrame()
{
    fraTeamCal = new QGroupBox(QStringLiteral("Schedule for "), this);
    auto* layout = new QGridLayout(fraTeamCal);
    layout->setSpacing(2);
    txtCurrentDate = new QLabel(fraTeamCal);
    txtCurrentDate->setAlignment(Qt::AlignCenter);
    layout->addWidget(txtCurrentDate, 0, 0, 1, 7);
    const char* days[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    for (int c = 0; c < 7; ++c) {
        auto* heading = new QLabel(QString::fromLatin1(days[c]), fraTeamCal);
        heading->setAlignment(Qt::AlignCenter);
        layout->addWidget(heading, 1, c);
    }
    // The 42 cells cover six weeks. Cell i goes to grid row 2 + i / 7 and column i % 7; for
    // example, i = 15 lands in row 4, column 1 (Mon).
    for (int i = 0; i < 42; ++i) {
        auto* cell = new QLabel(fraTeamCal);
        cell->setAlignment(Qt::AlignCenter);
        cell->setMinimumSize(30, 24);
        cell->setFrameShape(QFrame::Box);
        cell->setToolTip(QStringLiteral("Shows Availability of days this Month"));
        // Clicks on a plain label only reach this screen through the filter: eventFilter maps the
        // release back to the cell's index and calls Text1_Click.
        cell->installEventFilter(this);
        Text1[size_t(i)] = cell;
        layout->addWidget(cell, 2 + i / 7, i % 7);
    }
    auto* note = new QLabel(QStringLiteral("Red numbers are Hours Already Scheduled"), fraTeamCal);
    layout->addWidget(note, 8, 0, 1, 5);
    cmdHide = new QPushButton(QStringLiteral("Close"), fraTeamCal);
    layout->addWidget(cmdHide, 8, 5, 1, 2);
    return fraTeamCal;
}

// Wires the calendar, steppers, team list, mode buttons and time box to their handlers. It needs
// the widgets from BuildCalendarFrames and the other frames to exist already, since it
// dereferences each of them.
void frmMain::ConnectCalendar()
{
    // Both user picks and SetCalendarDate's setSelectedDate arrive here, so every change of date
    // goes through MonthView1_Change.
    connect(MonthView1, &QCalendarWidget::selectionChanged, this, [this] { MonthView1_Change(); });
    // The month shown follows the pick; a page turn alone picks nothing.
    if (auto* view = MonthView1->findChild<QTableView*>()) {
        view->setMouseTracking(true);
        monthViewport_ = view->viewport();
        monthViewport_->installEventFilter(this);
    }
    connect(UpDown1, &UpDown::UpClick, this, [this] { NextScheduleDay(); });
    connect(UpDown1, &UpDown::DownClick, this, [this] { PrevScheduleDay(); });
    connect(UpDnTeam, &UpDown::UpClick, this, [this] { UpDnTeam_UpClick(); });
    connect(UpDnTeam, &UpDown::DownClick, this, [this] { UpDnTeam_DownClick(); });
    connect(lstTeam, &QListWidget::currentRowChanged, this, [this] { lstTeam_Click(); });
    for (int i = 0; i < 2; ++i)
        connect(optSelect[size_t(i)], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                optSelect_Click(i);
        });
    connect(tgTime, &QPushButton::clicked, this, [this] { tgTime_Click(); });
    // The spin steps the count within its unit's range; what is typed stays as typed.
    connect(UpDnTime, &UpDown::UpClick, this, [this] { txtTime->setText(QString::number(UpDnTime->Value())); });
    connect(UpDnTime, &UpDown::DownClick, this, [this] { txtTime->setText(QString::number(UpDnTime->Value())); });
    // A parsed number becomes the spinner's value, so the next arrow click steps from what was
    // typed. Empty or unparsable text leaves the spinner where it was.
    connect(txtTime, &QLineEdit::textChanged, this, [this](const QString& text) {
        bool ok = false;
        const int value = text.toInt(&ok);
        if (ok)
            UpDnTime->SetValue(value);
    });
    // Only backspace (key 8) and the digits 0 to 9 are accepted, so the box holds digits or
    // nothing.
    txtTime->SetKeyRule([](int key, const QString&) { return key == 8 || (key >= '0' && key <= '9'); });
    connect(cmdHourly, &QPushButton::clicked, this, [this] { cmdHourly_Click(); });
    connect(cmdShowCal, &QPushButton::clicked, this, [this] { cmdShowCal_Click(); });
    connect(cmdHide, &QPushButton::clicked, this, [this] { cmdHide_Click(); });
}

QDate frmMain::CalendarDate() const
{
    return MonthView1->selectedDate();
}

// Clamps the date into the calendar's range; for example, a wanted date after the maximum becomes
// the maximum. When that date is already selected, setSelectedDate would emit no selectionChanged,
// so MonthView1_Change is called directly to refresh the labels and the team day anyway.
void frmMain::SetCalendarDate(const QDate& wanted)
{
    const QDate date = std::clamp(wanted, MonthView1->minimumDate(), MonthView1->maximumDate());
    if (MonthView1->selectedDate() == date) {
        MonthView1_Change();
        return;
    }
    MonthView1->setSelectedDate(date);
}

// Publishes the selected date to Shared().CurrentDate, refreshes the day labels and the team
// month, and then, unless SetScheduleDate is in progress, loads the current team's file for that
// date.
void frmMain::MonthView1_Change()
{
    const QDate date = CalendarDate();
    Shared().CurrentDate = date;
    lblDay->setText(WeekdayName(date));
    lblDate->setText(ShortDateText(date));
    BuildTeamCalendar();
    // SetScheduleDate sets this flag around its own SetCalendarDate call and then loads the team
    // day itself. Returning here keeps the day from being loaded for a date that is not yet
    // settled.
    if (settingDate_)
        return;
    // The shown team's day follows the date.
    const QString team = TeamDay().CurrentTeam;
    // A team number of 0 means there is no team to load a day for.
    if (TeamNumberOf(team) == 0)
        return;
    LoadTeamDay(date, team);
    if (!IsScheduleView())
        DropLostPick();
    // In the schedule view, View is enabled only when at least one of hours 1 to 12 holds
    // something other than NoEventScheduled. Index 0 of DaySlots is not read.
    if (IsScheduleView()) {
        bool booked = false;
        for (int slot = 1; slot <= 12; ++slot)
            booked = booked || TeamDay().DaySlots[size_t(slot)] != NoEventScheduled;
        cmdView->setEnabled(booked);
        cmdClear->setEnabled(true);
    }
}

// Titles the team calendar with the month in English and the team name. It asks BuildMonthCells
// for 42 cells of the shown month, passing today and a counter of booked lines read from each
// day's team file. Booked days get red text, others blue; the current cell gets a light blue
// background, others pale yellow.
void frmMain::BuildTeamCalendar()
{
    const QDate shown = CalendarDate();
    txtCurrentDate->setText(QLocale(QLocale::English).monthName(shown.month()) + QLatin1Char(' ') + QString::number(shown.year()));
    fraTeamCal->setTitle(QStringLiteral("Schedule for ") + txtCurrentTeam->text());
    const int team = TeamNumberOf(TeamDay().CurrentTeam);
    const auto cells = BuildMonthCells(shown, Clock::Today(), [team](const QDate& day) {
        // With no team number, every day counts 0 booked lines.
        if (team == 0)
            return 0;
        // Each day's file is found from its year, the team number and the day of the year, inside
        // the program folder.
        return CountBookedLines(AppPath(TeamDayFilePath(QString::number(day.year()), team, day.dayOfYear())));
    });
    for (int i = 0; i < 42; ++i) {
        const MonthCell& cell = cells[size_t(i)];
        QLabel* box = Text1[size_t(i)];
        box->setText(cell.Text);
        box->setStyleSheet(QStringLiteral("color: %1; background: %2;")
                               .arg(cell.Booked ? Rgb(0xFF, 0, 0) : Rgb(0, 0, 0xFF),
                                    cell.Current ? Rgb(0xC0, 0xC0, 0xFF) : Rgb(0xFF, 0xFF, 0x80)));
        box->setProperty("Booked", cell.Booked);
    }
}

// Ignores indexes outside 0 to 41 and blank cells, then maps the cell to a date of the shown month
// through CellDate. An early date warns and jumps to today; a late date warns and stays put.
// Otherwise the date is selected and SetScheduleDate settles it.
void frmMain::Text1_Click(int Index)
{
    if (Index < 0 || Index > 41 || Text1[size_t(Index)]->text().isEmpty())
        return;
    const QDate date = CellDate(CalendarDate(), Index);
    if (!date.isValid())
        return;
    if (date < MonthView1->minimumDate()) {
        InvalidDate(QStringLiteral("Date cannot be before Today"));
        SetCalendarDate(Clock::Today());
        return;
    }
    if (date > MonthView1->maximumDate()) {
        InvalidDate(QStringLiteral("Date cannot be more than Two Years"));
        return;
    }
    SetCalendarDate(date);
    SetScheduleDate();
}

// StepScheduleDay moves forward by the WorkWeek setting's days. A step past the calendar's maximum
// is refused with a warning, and the date stays where it was.
void frmMain::NextScheduleDay()
{
    const QDate next = StepScheduleDay(CalendarDate(), true, Settings().WorkWeek);
    if (next > MonthView1->maximumDate()) {
        InvalidDate(QStringLiteral("Date cannot be more than Two Years"));
        return;
    }
    SetCalendarDate(next);
}

void frmMain::PrevScheduleDay()
{
    const QDate previous = StepScheduleDay(CalendarDate(), false, Settings().WorkWeek);
    if (previous < MonthView1->minimumDate()) {
        InvalidDate(QStringLiteral("Date cannot be before Today"));
        return;
    }
    SetCalendarDate(previous);
}

// Wraps around the team list; for example, with 3 teams, row 2 or no row goes to 0, and row 0 goes
// to 1. setCurrentRow emits currentRowChanged, which runs lstTeam_Click.
void frmMain::UpDnTeam_UpClick()
{
    const int teams = Shared().TeamCount();
    if (teams < 1)
        return;
    const int row = lstTeam->currentRow();
    lstTeam->setCurrentRow(row + 1 >= teams || row < 0 ? 0 : row + 1);
}

// Wraps backwards; for example, with 3 teams, row 0 or no row goes to row 2, and row 2 goes to 1.
void frmMain::UpDnTeam_DownClick()
{
    const int teams = Shared().TeamCount();
    if (teams < 1)
        return;
    const int row = lstTeam->currentRow();
    lstTeam->setCurrentRow(row <= 0 || row >= teams ? teams - 1 : row - 1);
}

// Index 0 is the hours button and 1 the days button. Only the label changes here; the spinner's
// range is set by SetDaysMode and SetHoursMode.
void frmMain::optSelect_Click(int Index)
{
    lblMode->setText(Index == 0 ? QStringLiteral("Hours") : QStringLiteral("Days"));
}

// The label text decides the mode: "Hours" switches to days and colours the time box and toggle
// green; anything else switches to hours and clears the colour.
void frmMain::tgTime_Click()
{
    const bool toDays = lblMode->text() == QLatin1String("Hours");
    if (toDays)
        SetDaysMode();
    else
        SetHoursMode();
    SetTimeColour(toDays);
}

// Resets the count to 1 and limits the spinner to 1 to MaxScheduleDays. The hourly button is
// disabled in this mode.
void frmMain::SetDaysMode()
{
    txtTime->setText(QStringLiteral("1"));
    lblMode->setText(QStringLiteral("Days"));
    UpDnTime->SetRange(1, MaxScheduleDays);
    UpDnTime->SetValue(1);
    UpDnTime->setToolTip(QStringLiteral("Add or Subtract Days needed"));
    cmdHourly->setEnabled(false);
}

void frmMain::SetHoursMode()
{
    txtTime->setText(QStringLiteral("1"));
    lblMode->setText(QStringLiteral("Hours"));
    // 12 is the number of hour slots in a day, so an hours count can fill at most a whole day.
    UpDnTime->SetRange(1, 12);
    UpDnTime->SetValue(1);
    UpDnTime->setToolTip(QStringLiteral("Add or Subtract Hours needed"));
    cmdHourly->setEnabled(true);
}

void frmMain::SetTimeColour(bool flag)
{
    const QString style = flag ? QStringLiteral("background: %1;").arg(Rgb(0x80, 0xFF, 0x80)) : QString();
    txtTime->setStyleSheet(style);
    tgTime->setStyleSheet(style);
}

// Showing the frame re-derives the unit label from the first option button, since tgTime may have
// left the label out of step with it.
void frmMain::SetTimeFrame(bool show)
{
    if (show) {
        fraTime->show();
        lblMode->setText(optSelect[0]->isChecked() ? QStringLiteral("Hours") : QStringLiteral("Days"));
    } else {
        fraTime->hide();
    }
}

// SettleScheduleDate adjusts the picked date against the current time, the calendar's maximum and
// the work week. The settled date is selected while settingDate_ is set, so MonthView1_Change only
// refreshes the labels. The team day is then loaded once, through lstTeam_Click when the team
// frame is visible or MonthView1_Change otherwise.
void frmMain::SetScheduleDate()
{
    settingDate_ = true;
    QDate date = SettleScheduleDate(CalendarDate(), Clock::Now(), MonthView1->maximumDate(), Settings().WorkWeek);
    int year = date.year();
    CheckScheduleYear(year);
    SetCalendarDate(date);
    settingDate_ = false;
    Shared().CurrentDate = date;
    lblDate->setText(ShortDateText(date));
    // This overwrites the day label that MonthView1_Change set from WeekdayName, using the English
    // locale's full day name.
    lblDay->setText(QLocale(QLocale::English).toString(date, QStringLiteral("dddd")));
    if (fraTeam->isVisible())
        lstTeam_Click();
    else
        MonthView1_Change();
    if (cmdContinue->isEnabled() && cmdContinue->isVisible())
        cmdContinue->setFocus();
}

// Toggles the team calendar. It is rebuilt before each show so its month and booked counts match
// the current date and team, and raised or lowered to match its visibility.
void frmMain::mnuTeamCal_Click()
{
    if (fraTeamCal->isVisible()) {
        fraTeamCal->hide();
        fraTeamCal->lower();
    } else {
        BuildTeamCalendar();
        fraTeamCal->show();
        fraTeamCal->raise();
    }
}

// A mouse release on one of the 42 day cells or the 12 hour labels is routed to its click handler
// by index and consumed. Moving over the month view shows the weekday of the selected date, not of
// the date under the pointer. All other events go on to Screen::eventFilter.
bool frmMain::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        for (int i = 0; i < 42; ++i)
            if (watched == Text1[size_t(i)]) {
                Text1_Click(i);
                return true;
            }
        for (int i = 0; i < 12; ++i)
            if (watched == Label2[size_t(i)]) {
                Label2_Click(i);
                return true;
            }
    } else if (event->type() == QEvent::MouseMove && watched == monthViewport_) {
        MonthView1->setToolTip(WeekdayName(CalendarDate()));
    }
    return Screen::eventFilter(watched, event);
}
