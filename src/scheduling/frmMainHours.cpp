// The scheduling screen's hour grid and day window: the loaded team day hour by hour, a click
// that books an hours milestone or opens a booked hour, and who is booked where.
#include "scheduling/frmMain.h"

#include "core/FileAccess.h"
#include "core/Settings.h"
#include "core/SharedState.h"
#include "platform/FlexGrid.h"
#include "platform/MessageBox.h"
#include "platform/TextBox.h"
#include "core/Navigation.h"
#include "scheduling/LoadedProjects.h"
#include "scheduling/DayPurge.h"
#include "scheduling/EventRecords.h"
#include "scheduling/TeamDayStore.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

// Beeps only when the AlarmsOn setting is on; otherwise a refused click passes silently.
void AlarmBeep()
{
    if (Settings().AlarmsOn)
        Beep();
}

} // namespace

// Builds the hour grid: a header row and rows 1 to 12, one per hour. Column 1 starts as
// NoEventScheduled until ShowDaySlots copies in a loaded day.
QWidget* frmMain::BuildHourFrame()
{
    fraHours = new QGroupBox(this);
    auto* layout = new QVBoxLayout(fraHours);
    lblDateTime = new QLabel(fraHours);
    layout->addWidget(lblDateTime);
    fgHours = new FlexGrid(fraHours);
    fgHours->SetCols(2);
    fgHours->SetRows(13);
    fgHours->SetTextMatrix(0, 0, QStringLiteral("Time"));
    fgHours->SetTextMatrix(0, 1, QStringLiteral("Scheduled"));
    fgHours->horizontalHeader()->setStretchLastSection(true);
    fgHours->setColumnWidth(0, 80);
    fgHours->setMinimumWidth(300);
    for (int row = 1; row <= 12; ++row)
        fgHours->SetTextMatrix(row, 1, NoEventScheduled);
    layout->addWidget(fgHours, 1);
    cmdShowCal = new QPushButton(QStringLiteral("Show Calendar"), fraHours);
    layout->addWidget(cmdShowCal);
    return fraHours;
}

// Builds the day window of 12 hour labels and read-only boxes, hidden until shown. The labels take
// TimeSlotLabels 1 to 12, and the filter routes their clicks to Label2_Click.
QWidget* frmMain::BuildDayFrame()
{
    fraDay = new QGroupBox(this);
    fraDay->setAutoFillBackground(true);
    auto* layout = new QGridLayout(fraDay);
    layout->setSpacing(3);
    for (int i = 0; i < 12; ++i) {
        auto* label = new QLabel(Shared().TimeSlotLabels.value(i + 1), fraDay);
        label->setAlignment(Qt::AlignRight | Qt::AlignTop);
        label->installEventFilter(this);
        Label2[size_t(i)] = label;
        auto* box = new MultiLineTextBox(fraDay);
        box->setReadOnly(true);
        box->setMinimumHeight(78);
        box->setLineWrapMode(QPlainTextEdit::NoWrap);
        txtHourSlot[size_t(i)] = box;
        // Two columns of six hours.
        const int column = (i / 6) * 2;
        layout->addWidget(label, i % 6, column);
        layout->addWidget(box, i % 6, column + 1);
    }
    layout->setColumnStretch(1, 1);
    layout->setColumnStretch(3, 1);
    cmdHideSchedule = new QPushButton(QStringLiteral("Hide Schedule"), fraDay);
    layout->addWidget(cmdHideSchedule, 6, 3, Qt::AlignRight);
    fraDay->hide();
    return fraDay;
}

// DaySlotsShown from the team-day store redraws the grid whenever slots are published. The +1
// turns the clicked view row into the 1-based slot number that fgHours_Click checks.
void frmMain::ConnectHours()
{
    connect(&TeamDayEvents::Instance(), &TeamDayEvents::DaySlotsShown, this, [this] { ShowDaySlots(); });
    connect(fgHours, &QTableWidget::cellClicked, this, [this](int row, int) { fgHours_Click(row + 1); });
    // From the keyboard: the arrow keys go to an hour and Space clicks it.
    auto* pick = new QShortcut(QKeySequence(Qt::Key_Space), fgHours, nullptr, nullptr, Qt::WidgetShortcut);
    connect(pick, &QShortcut::activated, this, [this] { fgHours_Click(fgHours->currentRow() + 1); });
    connect(cmdHideSchedule, &QPushButton::clicked, this, [this] { cmdHideSchedule_Click(); });
    connect(cmdCancelPrint, &QPushButton::clicked, this, [this] { cmdCancelPrint_Click(); });
}

void frmMain::ShowDaySlots()
{
    for (int row = 1; row <= 12; ++row)
        fgHours->SetTextMatrix(row, 1, TeamDay().DaySlots[size_t(row)]);
}

void frmMain::WriteSlots()
{
    for (int row = 1; row <= 12; ++row)
        TeamDay().DaySlots[size_t(row)] = fgHours->TextMatrix(row, 1);
}

// Checks rows start to start + hours - 1; for example, start 11 with 2 hours checks 11 and 12. It
// stops at the first slot without "No Event", warns and returns false. Callers keep the end within
// 12.
bool frmMain::CheckforSlots(int start, int hours)
{
    for (int row = start; row <= start + hours - 1; ++row)
        if (!TeamDay().DaySlots[size_t(row)].contains(QLatin1String("No Event"))) {
            MsgBox(QStringLiteral("Event already Scheduled Here"), MsgButtons::OkOnly, MsgIcon::Exclamation,
                   QStringLiteral("Selection Error"));
            return false;
        }
    return true;
}

// Frees every hour holding the current pick's text, redraws the grid and forgets the pick.
void frmMain::ClearSelectedSlot()
{
    for (int row = 1; row <= 12; ++row)
        if (TeamDay().DaySlots[size_t(row)] == SelectedSlotText)
            TeamDay().DaySlots[size_t(row)] = NoEventScheduled;
    ShowDaySlots();
    SelectedSlotText = QStringLiteral("No Slot Selected");
    // The hour is given up: the step asks for one again instead of "Click Continue".
    lblDateTime->setText(QStringLiteral("Click a Starting Hour"));
}

// Does nothing when there is no pick, or when any loaded slot still holds its text.
void frmMain::DropLostPick()
{
    if (SelectedSlotText == QLatin1String("No Slot Selected"))
        return;
    for (int row = 1; row <= 12; ++row)
        if (TeamDay().DaySlots[size_t(row)] == SelectedSlotText)
            return;
    // Another team's or day's file was loaded over the pick: the step needs an hour again, and
    // the row clicked for it is no longer marked.
    SelectedSlotText = QStringLiteral("No Slot Selected");
    lblDateTime->setText(QStringLiteral("Click a Starting Hour"));
    fgHours->setCurrentIndex(QModelIndex());
    fgHours->clearSelection();
}

// In the schedule view, the click records the hour's entry, beeps on an empty hour, and opens
// frmSlip modally when SlotEntryKind finds it in an existing record file. Otherwise booking
// requires Clear to be enabled. The booking uses the project number and event count as the key and
// the time box as the hour count.
void frmMain::fgHours_Click(int row)
{
    if (row < 1 || row > 12)
        return;
    const QString text = TeamDay().DaySlots[size_t(row)];
    if (IsScheduleView()) {
        Shared().SelectedEntry = text;
        if (text.contains(QLatin1String("No Event "))) {
            AlarmBeep();
            return;
        }
        const int kind = SlotEntryKind(text, FileExists(SlipsPath), FileExists(MeetingsPath), FileExists(ProjectRecordsPath));
        if (kind != 0) {
            Shared().EntryKind = kind;
            Shared().EntryTeam = lstTeam->currentItem() ? lstTeam->currentItem()->text() : QString();
            ShowModalFromHere(QStringLiteral("frmSlip"));
            return;
        }
        // Nothing to show for it: the booking checks below refuse the taken hour.
    } else if (!cmdClear->isEnabled()) {
        AlarmBeep();
        return;
    }

    const QString key = lblProjectNo->text() + QLatin1Char('-') + txtConEvents->text();
    // toInt gives 0 for empty text, so a cleared box books nothing.
    const int hours = txtTime->text().toInt();
    if (hours < 1)
        return;
    // For example, row 10 with 4 hours would end at 13, past the 12th hour, and is refused.
    if (row + hours - 1 > 12) {
        MsgBox(QStringLiteral("Hours Requested exceed Hours Remaining this Date"), MsgButtons::OkOnly,
               MsgIcon::Exclamation, QStringLiteral("Selection Error"));
        return;
    }
    // Outside the schedule view, a key may be booked only once per loaded day; clicking again
    // while it is anywhere in the day only beeps.
    if (!IsScheduleView())
        for (int r = 1; r <= 12; ++r)
            if (TeamDay().DaySlots[size_t(r)] == key) {
                AlarmBeep();
                return;
            }
    if (!CheckforSlots(row, hours))
        return;
    SelectedSlotText = key;
    for (int r = row; r <= row + hours - 1; ++r)
        fgHours->SetTextMatrix(r, 1, key);
    lblDateTime->setText(QStringLiteral("Click Continue"));
    // The grid is written first and then copied back as a whole, which keeps DaySlots and the grid
    // equal.
    WriteSlots();
}

// Gathers the date, team, the 12 slots, the records of the three event files and the regional date
// style, so BuildDayWindow can lay out the 12 boxes.
void frmMain::FillDayWindow()
{
    DayWindowInput input;
    input.Date = CalendarDate();
    input.Team = TeamDay().CurrentTeam;
    for (int slot = 1; slot <= 12; ++slot)
        input.Slots[size_t(slot - 1)] = TeamDay().DaySlots[size_t(slot)];
    const QString files[3] = {SlipsPath, MeetingsPath, ProjectRecordsPath};
    for (int k = 0; k < 3; ++k)
        input.Records[size_t(k)] = ReadEventRecords(files[k]);
    input.UsaStyle = Live().IsUsaStyle();
    // Projects load only when BuildDayWindow calls this and they are not loaded yet.
    input.Projects = []() -> const LoadedProjectsState* {
        if (!LoadedProjects().ProjectsLoaded)
            LoadProjects();
        return &LoadedProjects();
    };
    ShowDayBoxes(BuildDayWindow(input));
}

// Each hour's box shows its text, green when booked and white otherwise. Its tooltips are also
// kept as the "Tag" property, and its event text and account info are stored per hour for later
// use.
void frmMain::ShowDayBoxes(const std::array<DayWindowBox, 12>& boxes)
{
    for (size_t i = 0; i < 12; ++i) {
        const DayWindowBox& box = boxes[i];
        txtHourSlot[i]->setPlainText(box.Text);
        txtHourSlot[i]->setStyleSheet(box.Booked ? QStringLiteral("background: #00ff00;") : QStringLiteral("background: white;"));
        txtHourSlot[i]->setToolTip(box.ToolTip);
        txtHourSlot[i]->setProperty("Tag", box.ToolTip);
        Label2[i]->setToolTip(box.LabelToolTip);
        Label2[i]->setProperty("Tag", box.LabelToolTip);
        SlotEventText[i] = box.EventText;
        SlotAccountInfo[i] = box.AccountInfo;
    }
}
