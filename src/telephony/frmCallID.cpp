/*
 * Builds the caller-ID monitor screen and runs a timer-driven watch over the shared modem port.
 * Activating the screen or clicking the logo reloads the display from the call log, opens the
 * port, clears its input and sends the caller-ID-on command. The first tick, at the answer
 * interval, looks for an "OK" line and then switches the timer to the monitor interval. Each
 * monitor tick blinks the phone picture, reads all waiting input and passes a long enough report
 * to ParseCallerID, which re-arms the timer through ResumeMonitoring. Watching gates all of this:
 * a silent answer, the port's Lost signal or leaving the screen clears it, and the timer is
 * re-enabled only while it holds.
 */
#include "telephony/frmCallID.h"

#include "accounts/CustomerRecords.h"
#include "core/GridWheel.h"
#include "core/Navigation.h"
#include "core/Shutdown.h"
#include "platform/CodePage.h"
#include "platform/Controls.h"
#include "platform/FlexGrid.h"
#include "platform/MessageBox.h"
#include "platform/SerialPort.h"
#include "platform/TickTimer.h"
#include "telephony/CallLog.h"
#include "telephony/Modem.h"
#include "telephony/PhoneSettings.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

// The builders must run before the connections below, because updnCalls and Image1 are created
// only inside them.
frmCallID::frmCallID()
{
    setWindowTitle(QStringLiteral("Unattended Call Monitoring"));
    auto* layout = new QVBoxLayout(this);
    auto* menuBar = new QMenuBar(this);
    layout->setMenuBar(menuBar);
    mnuSummary = menuBar->addAction(QStringLiteral("Toggle View"));

    auto* top = new QHBoxLayout;
    top->addWidget(BuildCallShown(), 1);
    imgLogo = new PictureBox(this);
    imgLogo->setPixmap(ProductLogo(72));
    imgLogo->setToolTip(QStringLiteral("Click on the LOGO to Reset this Form"));
    top->addWidget(imgLogo, 0, Qt::AlignTop);
    layout->addLayout(top);

    auto* middle = new QHBoxLayout;
    fraSummary = new QGroupBox(QStringLiteral("Calls List"), this);
    auto* summary = new QHBoxLayout(fraSummary);
    fgCallSummary = new FlexGrid(fraSummary);
    fgCallSummary->SetCols(3);
    const char* headings[3] = {"Time", "Number", "Name"};
    for (int col = 0; col < 3; ++col)
        fgCallSummary->SetTextMatrix(0, col, QString::fromLatin1(headings[col]));
    // The time and number columns are sized to a sample value plus 16 pixels of padding; the name
    // column takes the rest through the stretched last section.
    const QFontMetrics metrics(fgCallSummary->font());
    fgCallSummary->setColumnWidth(0, metrics.horizontalAdvance(QStringLiteral("00:00 pm")) + 16);
    fgCallSummary->setColumnWidth(1, metrics.horizontalAdvance(QStringLiteral("000-000-0000")) + 16);
    fgCallSummary->horizontalHeader()->setStretchLastSection(true);
    summary->addWidget(fgCallSummary, 1);
    middle->addWidget(fraSummary, 3);
    middle->addWidget(BuildCounters(), 0);
    layout->addLayout(middle, 1);

    layout->addWidget(BuildCustomerLists());

    auto* buttons = new QHBoxLayout;
    cmdDial = new QPushButton(QStringLiteral("&Dial"), this);
    cmdDial->setToolTip(QStringLiteral("Call Selected Number"));
    cmdClear = new QPushButton(QStringLiteral("&Clear All Calls"), this);
    cmdClear->setToolTip(QStringLiteral("Deletes all Stored Calls"));
    cmdExit = new QPushButton(QStringLiteral(" &Main Menu"), this);
    cmdExit->setToolTip(QStringLiteral("Return to Main menu"));
    buttons->addWidget(cmdDial);
    buttons->addWidget(cmdClear);
    buttons->addStretch();
    buttons->addWidget(cmdExit);
    layout->addLayout(buttons);

    tmrMain = new TickTimer(this);
    connect(tmrMain, &TickTimer::Tick, this, [this] { tmrMain_Timer(); });
    connect(updnCalls, &UpDown::UpClick, this, [this] { updnCalls_Click(); });
    connect(updnCalls, &UpDown::DownClick, this, [this] { updnCalls_Click(); });
    connect(Image1, &PictureBox::clicked, this, [this] { Image1_Click(); });
    connect(imgLogo, &PictureBox::clicked, this, [this] { imgLogo_Click(); });
    connect(cmdDial, &QPushButton::clicked, this, [this] { cmdDial_Click(); });
    connect(cmdClear, &QPushButton::clicked, this, [this] { cmdClear_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
    connect(mnuSummary, &QAction::triggered, this, [this] { mnuSummary_Click(); });
    // The port's Lost signal can arrive at any time; ModemGone ignores it unless Watching is set.
    connect(&MSComm1(), &SerialPort::Lost, this, [this] { ModemGone(); });
    resize(720, 560);
}

QWidget* frmCallID::BuildCallShown()
{
    auto* frame = new QGroupBox(this);
    auto* layout = new QHBoxLayout(frame);
    Image1 = new PictureBox(frame);
    Image1->setPixmap(PhonePicture(56));
    Image1->setToolTip(QStringLiteral("Click to Return Calls"));
    // Blinking must not move the labels beside it.
    QSizePolicy policy = Image1->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    Image1->setSizePolicy(policy);
    layout->addWidget(Image1, 0, Qt::AlignTop);
    auto* labels = new QVBoxLayout;
    lblName = new QLabel(QStringLiteral("Name"), frame);
    QFont large = lblName->font();
    large.setPointSizeF(large.pointSizeF() * 1.5);
    large.setBold(true);
    lblName->setFont(large);
    lblNumber = new QLabel(QStringLiteral("Number"), frame);
    lblNumber->setFont(large);
    lblTime = new QLabel(QStringLiteral("Time Recv'd"), frame);
    for (QLabel* label : {lblName, lblNumber, lblTime})
        labels->addWidget(label);
    layout->addLayout(labels, 1);
    return frame;
}

QWidget* frmCallID::BuildCounters()
{
    auto* frame = new QGroupBox(this);
    auto* layout = new QGridLayout(frame);
    // Label, counter, row; the up-down sits beside the call record it steps through.
    const std::pair<const char*, int> counters[] = {
        {"Total Calls (Old and New)", 0}, {"Customers", 1}, {"Others", 2}, {"Call Record", 3}};
    int row = 0;
    for (const auto& [caption, index] : counters) {
        layout->addWidget(new QLabel(QString::fromLatin1(caption), frame), row, 0);
        lblCount[size_t(index)] = new QLabel(QStringLiteral("0"), frame);
        lblCount[size_t(index)]->setFrameShape(QFrame::StyledPanel);
        lblCount[size_t(index)]->setMinimumWidth(48);
        lblCount[size_t(index)]->setAlignment(Qt::AlignCenter);
        layout->addWidget(lblCount[size_t(index)], row, 1);
        ++row;
    }
    updnCalls = new UpDown(frame);
    layout->addWidget(updnCalls, 3, 2);
    // After the loop row is 4, so that empty row takes the spare height and the counters stay
    // packed at the top.
    layout->setRowStretch(row, 1);
    // With the calls list hidden the counters keep their size.
    layout->setColumnStretch(3, 1);
    return frame;
}

QWidget* frmCallID::BuildCustomerLists()
{
    auto* box = new QWidget(this);
    auto* layout = new QGridLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("Land Lines"), box), 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("Cell Numbers"), box), 0, 1);
    lstCustomerTel = new QListWidget(box);
    lstCustomerCell = new QListWidget(box);
    for (QListWidget* list : {lstCustomerTel, lstCustomerCell})
        list->setMaximumHeight(90);
    layout->addWidget(lstCustomerTel, 1, 0);
    layout->addWidget(lstCustomerCell, 1, 1);
    return box;
}

void frmCallID::Form_Load()
{
    LoadCustomerNumbers();
}

void frmCallID::LoadCustomerNumbers()
{
    // Both lists are cleared first so that reloading does not duplicate numbers.
    lstCustomerTel->clear();
    lstCustomerCell->clear();
    // No customer file gives empty lists: every call is then someone else's.
    const CustomerFileSnapshot customers;
    // Each customer adds one item to each list, even when a number is blank, so row n-1 of both
    // lists belongs to customer n.
    for (int n = 1; n <= customers.Count(); ++n) {
        lstCustomerTel->addItem(customers.Field(n, &CustomerRecord::Telephone).trimmed());
        lstCustomerCell->addItem(customers.Field(n, &CustomerRecord::Cell).trimmed());
    }
}

void frmCallID::Form_Activate()
{
    // Wheel handling for the grid is hooked while the screen is active and unhooked in
    // Form_Deactivate, and monitoring restarts on every activation.
    HookFlexGrid(this, fgCallSummary);
    StartMonitoring();
}

void frmCallID::imgLogo_Click()
{
    // Clicking the logo restarts monitoring from scratch, which is how the screen resumes after
    // the modem was reported silent or gone.
    StartMonitoring();
}

void frmCallID::StartMonitoring()
{
    // ResetDisplay also disables Main Menu until the answer tick, so the user cannot leave before
    // the modem has replied or been found silent.
    ResetDisplay();
    // Watching must be set before anything is sent, so that a Lost emitted during the write
    // reaches ModemGone, which clears it again.
    Watching = true;
    SerialPort& port = MSComm1();
    // Without a port found by the probe nothing opens, and the first tick finds no answer.
    if (!port.PortOpen())
        port.SetPortOpen(true);
    // Input is cleared so the answer tick reads only the reply to the caller-ID command, and no
    // fragment of an earlier report survives.
    port.ClearInput();
    Unfinished.clear();
    port.Output(ModemCommand::CallerIdOn);
    // The answer interval of 1500 ms marks the next tick as the one that checks the reply.
    tmrMain->SetInterval(AnswerInterval);
    // A modem found gone while the command was sent has been told of already.
    tmrMain->SetEnabled(Watching);
}

void frmCallID::tmrMain_Timer()
{
    // Caller-ID reporting is recorded as on at every tick; AnswerTick and ModemGone set it off
    // again when the modem is silent or gone.
    PhoneSettings().CallerIdOn = true;
    if (tmrMain->Interval() == AnswerInterval)
        AnswerTick();
    else
        MonitorTick();
}

void frmCallID::AnswerTick()
{
    // The timer is stopped and switched to 1000 ms before the reply is checked; only
    // ResumeMonitoring starts it again, so a silent modem leaves it stopped until StartMonitoring
    // sets 1500 ms again.
    tmrMain->SetEnabled(false);
    tmrMain->SetInterval(MonitorInterval);
    SerialPort& port = MSComm1();
    const QByteArray answer = port.Input();
    Reply = FromCodePage(answer);
    cmdExit->setEnabled(true);
    // A fresh reader is used, so the answer must itself contain a complete line that is exactly
    // OK; nothing carries over from an earlier read.
    if (ModemReplyLines().Read(answer)) {
        port.ClearInput();
        ResumeMonitoring();
        return;
    }
    // The screen stays a viewer of the log until it is activated or reset again.
    Watching = false;
    PhoneSettings().CallerIdOn = false;
    TellModemSilent();
}

void frmCallID::TellModemSilent()
{
    MsgBox(NoModemText + QStringLiteral("\nCalls are not logged until it is back: check the modem and its cable, "
                                      "then click on the LOGO to monitor again."),
           MsgButtons::OkOnly, MsgIcon::Exclamation, QStringLiteral("Unattended Call Monitoring"));
}

void frmCallID::MonitorTick()
{
    // Flipping visibility on each one-second tick makes the phone picture blink while the monitor
    // waits.
    Image1->setVisible(Image1->isHidden());
    // The timer stays off while the tick works; every path ends in ResumeMonitoring, directly or
    // through ParseCallerID, which turns it back on.
    tmrMain->SetEnabled(false);
    // Everything waiting is read at once, so nothing of a report that is still coming in is
    // thrown away after it.
    const bool keptLastTick = !Unfinished.isEmpty();
    const QString chunk = Unfinished + FromCodePage(MSComm1().Input());
    Unfinished.clear();
    // A report caught halfway waits one tick for the rest of its lines.
    if (!keptLastTick && IsUnfinishedReport(chunk)) {
        Unfinished = chunk;
        ResumeMonitoring();
        return;
    }
    // A chunk of, say, 20 characters is dropped here for good, because Unfinished has already been
    // cleared.
    if (chunk.size() < ReportMinimum) {
        ResumeMonitoring();
        return;
    }
    Reply = chunk;
    // The picture is made visible whatever the blink phase was, before the call is parsed and
    // shown.
    Image1->show();
    ParseCallerID();
}

void frmCallID::ResumeMonitoring()
{
    // The tick has read everything that was waiting; what arrives from now on is the next
    // tick's. A modem that went away meanwhile stopped the monitoring.
    if (Watching)
        tmrMain->SetEnabled(true);
}

void frmCallID::ModemGone()
{
    // Once Watching is false, after a silent answer, leaving the screen or an earlier Lost, a
    // further Lost is ignored, so the message appears only once.
    if (!Watching)
        return;
    // Stopped as after a modem that does not answer, and said once: the next tick would only
    // read the closed port.
    Watching = false;
    tmrMain->SetEnabled(false);
    Unfinished.clear();
    PhoneSettings().CallerIdOn = false;
    Image1->show();
    // Main Menu is enabled here because a Lost before the answer tick would otherwise leave it
    // disabled by ResetDisplay.
    cmdExit->setEnabled(true);
    TellModemSilent();
}

void frmCallID::Form_Deactivate()
{
    // Whatever befalls the port from here is no longer the monitor's to tell.
    Watching = false;
    UnhookFlexGrid();
    SerialPort& port = MSComm1();
    if (port.PortOpen()) {
        // Caller-ID reporting is switched off and the port is closed, so the dialer and the next
        // activation open it afresh.
        port.Output(ModemCommand::CallerIdOff);
        port.ClearInput();
        port.SetPortOpen(false);
    }
    tmrMain->SetEnabled(false);
    Unfinished.clear();
}

void frmCallID::Form_QueryUnload(int unloadMode, bool& cancel)
{
    // The unload is never cancelled; a close by the user ends the whole program, and other unload
    // modes do nothing more here.
    Q_UNUSED(cancel);
    if (unloadMode == UserClosed)
        EndProgram();
}

void frmCallID::cmdExit_Click()
{
    // The timer is stopped before Unload so that no tick runs against a screen that is being left.
    tmrMain->SetEnabled(false);
    Unload();
    ShowMainMenu();
}
