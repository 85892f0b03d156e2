/*
 * Tests the caller ID report parser and the frmCallID monitor screen, using a FakeModem on COM3
 * and a manual TickTimer so that each Fire() runs exactly one tick. Showing the monitor sends
 * "AT#CID=1", and the first tick reads the answer. Only an OK switches the timer from
 * AnswerInterval to MonitorInterval and turns CallerIdOn on. From then on, bytes the modem sends
 * are read on the next tick. Each complete report is shown, counted and appended to TelCall.txt as
 * one 35-byte record. Further cases cover a failed probe, noise, reports split across ticks,
 * losing the modem, clearing the log, and turning caller ID off around a dial-back.
 */
#include "telephony/frmCallID.h"

#include "accounts/CustomerRecords.h"
#include "app/frmStartup.h"
#include "core/DialService.h"
#include "core/Navigation.h"
#include "platform/Controls.h"
#include "platform/FlexGrid.h"
#include "platform/SerialPort.h"
#include "platform/TickTimer.h"
#include "support/FakeModem.h"
#include "support/ScreenFixture.h"
#include "telephony/CallLog.h"
#include "telephony/Modem.h"
#include "telephony/PhoneSettings.h"
#include "telephony/frmDialer.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <optional>

namespace {

const QByteArray SmithReport = FakeModem::CallerIdReport("0321", "1405", "5551234567", "SMITH JOHN");
// Fields are a 15-character name, a 12-character number and an 8-character time: "SMITH JOHN" plus
// 5 blanks, "555-123-4567" and "02:05 pm" add up to 35 bytes. The time is 14:05, which matches
// both the report and the clock the fixture sets.
const QByteArray SmithRecord = "SMITH JOHN     555-123-456702:05 pm";

TEST(CallerIdReport, TheNameAndNumberAreTakenFromTheirLinesAndBadReportsDropped)
{
    struct Case {
        const char* name;
        QString reply;
        // std::nullopt means ParseCallerID must reject the reply.
        std::optional<CallerId> call;
    };
    // A ten-digit number becomes 3-3-4 with dashes, while seven digits are kept as they came. A
    // number that begins with 0, or that is "O", "P" or "RING", is rejected. A missing name line
    // still gives a call with an empty name, but a missing number line rejects the report.
    const Case cases[] = {
        {"standard report", QString::fromLatin1(SmithReport), CallerId{"SMITH JOHN", "555-123-4567"}},
        {"name first", "NAME = SMITH JOHN\r\nNMBR = 5551234567\r\n", CallerId{"SMITH JOHN", "555-123-4567"}},
        {"short name before the number", "NAME = BOBNMBR = 5551234567", CallerId{"BOB", "555-123-4567"}},
        {"a number beginning with 0", "NMBR = 0123456789\r\nNAME = SMITH JOHN\r\n", std::nullopt},
        {"RING inside a name", "NMBR = 5551234567\r\nNAME = SPRINGER\r\n", CallerId{"SPRINGER", "555-123-4567"}},
        {"a window into RING", "NMBR = 555\r\nRING\r\nNAME = SMITH JOHN\r\n", std::nullopt},
        {"a number that is RING", "NMBR = RING\r\nNAME = SMITH JOHN\r\n", std::nullopt},
        {"seven digits kept as received", "NMBR = 5551234\r\nNAME = SMITH JOHN\r\n", CallerId{"SMITH JOHN", "5551234"}},
        {"out of area", "NMBR = O\r\nNAME = O\r\n", std::nullopt},
        {"private", "NMBR = P\r\nNAME = P\r\n", std::nullopt},
        {"no number line", "DATE = 0321\r\nTIME = 1405\r\nNAME = SMITH JOHN\r\n", std::nullopt},
        {"no name line", "DATE = 0321\r\nTIME = 1405\r\nNMBR = 5551234567\r\n", CallerId{"", "555-123-4567"}},
        {"garbage", QString::fromLatin1("\x01\xfe~%\x7fZQ#@!\x02\x03xyzzy 12345 ;;;;.,.,=-=-+*&^%$#", 40), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<CallerId> call = ParseCallerID(c.reply);
        // Stops at the first case where presence does not match, so the fields below are compared
        // only when both sides hold a call.
        ASSERT_EQ(call.has_value(), c.call.has_value());
        if (call) {
            EXPECT_EQ(call->Name, c.call->Name);
            EXPECT_EQ(call->Number, c.call->Number);
        }
    }

    // A report whose number or name line is still coming in waits for the rest.
    EXPECT_TRUE(IsUnfinishedReport("RING\r\n\r\nDATE = 0321\r\n"));
    // Ends partway through the name value, so the report still has to wait for more bytes.
    EXPECT_TRUE(IsUnfinishedReport("DATE = 0321\r\nTIME = 1405\r\nNMBR = 5551234567\r\nNAME = SMI"));
    EXPECT_FALSE(IsUnfinishedReport(QString::fromLatin1(SmithReport)));
    // A ring alone does not count as the start of a report still being received.
    EXPECT_FALSE(IsUnfinishedReport("RING\r\n"));
    // Hour 0 shows as 12 am and hour 12 as 12 pm, not as 00.
    EXPECT_EQ(CallTimeText(QTime(0, 7)), "12:07 am");
    EXPECT_EQ(CallTimeText(QTime(12, 30)), "12:30 pm");
}

TEST(CallerIdReport, TagsSpelledWithoutBlanksAroundTheEqualsSignAreReadAlike)
{
    // As a modem with a software AT interpreter spells its report.
    const QString packed = "RING\r\n\r\nDATE=1212\r\nTIME=1911\r\nNMBR=9375551234\r\nNAME=SMITH JOHN\r\n\r\n";
    // Also checks that a name running straight into "NMBR" is split at the tag, in both spellings.
    const std::pair<QString, CallerId> cases[] = {
        {packed, {"SMITH JOHN", "937-555-1234"}},
        // A blank on one side only, or several: the value starts after them all.
        {"NMBR =9375551234\r\nNAME=  BOB\r\n", {"BOB", "937-555-1234"}},
        {"NAME=BOBNMBR=9375551234", {"BOB", "937-555-1234"}},
    };
    for (const auto& [reply, expected] : cases) {
        SCOPED_TRACE(reply.toStdString());
        const std::optional<CallerId> call = ParseCallerID(reply);
        ASSERT_TRUE(call.has_value());
        EXPECT_EQ(call->Name, expected.Name);
        EXPECT_EQ(call->Number, expected.Number);
    }
    EXPECT_TRUE(IsUnfinishedReport("RING\r\n\r\nDATE=1212\r\n"));
    EXPECT_TRUE(IsUnfinishedReport("DATE=1212\r\nTIME=1911\r\nNMBR=9375551234\r\nNAME=SMI"));
    EXPECT_FALSE(IsUnfinishedReport(packed));
}

class CallerIdTest : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        // Manual ticks run only when a test calls Fire(). The tests expect Fire() to return false
        // while monitoring is stopped.
        TickTimer::SetManual(true);
        // Lets each test see the once-only "Call Log" warning again.
        frmCallID::ResetLogWarning();
        SetToday(QDate(2026, 3, 7), QTime(14, 5));
    }
    void TearDown() override
    {
        ScreenFixture::TearDown();
        TickTimer::SetManual(false);
    }

    // A modem on COM3, found by the probe.
    void InstallModem(FakeModem& modems)
    {
        modems.Add(3);
        modems.Install();
        MSComm1().SetCommPort(3);
        // The port text matches the port the fake modem was added on.
        ModemState().ModemPortText = "3";
    }

    // Shows the monitor and lets its first tick read the modem's answer.
    static frmCallID& StartMonitor(FakeModem& modems)
    {
        // Counting the commands already sent lets this wait for exactly one new command, even when
        // a test shows the monitor again with the same modem.
        const int sent = int(modems.Commands(3).size());
        frmCallID& monitor = ScreenInstance<frmCallID>();
        monitor.Show();
        // The window system's late report of this activation must not come while a later
        // screen is up.
        EXPECT_TRUE(FakeModem::WaitUntil([&] { return QApplication::activeWindow() == &monitor; }));
        EXPECT_TRUE(modems.WaitForCommands(3, sent + 1));
        EXPECT_EQ(modems.Commands(3).last(), "AT#CID=1");
        // Six bytes is "\r\nOK\r\n", so the first tick reads a whole OK and switches the timer to
        // MonitorInterval.
        EXPECT_TRUE(MSComm1().WaitForInput(6, 2000));
        EXPECT_TRUE(monitor.tmrMain->Fire());
        EXPECT_EQ(monitor.tmrMain->Interval(), frmCallID::MonitorInterval);
        EXPECT_TRUE(monitor.tmrMain->Enabled());
        return monitor;
    }

    // The modem sends the bytes; the next tick reads them.
    static void Arrive(FakeModem& modems, frmCallID& monitor, const QByteArray& bytes)
    {
        modems.Send(3, bytes);
        // Waiting until every byte is buffered before the tick keeps that tick from reading only
        // part of the data.
        ASSERT_TRUE(MSComm1().WaitForInput(int(bytes.size()), 2000));
        ASSERT_TRUE(monitor.tmrMain->Fire());
    }

    // Columns 0 to 2 of a summary row hold time, number and name.
    static QStringList Row(const frmCallID& monitor, int row)
    {
        return {monitor.fgCallSummary->TextMatrix(row, 0), monitor.fgCallSummary->TextMatrix(row, 1),
                monitor.fgCallSummary->TextMatrix(row, 2)};
    }

    static void SeedCustomerNumbers(const QString& telephone, const QString& cell)
    {
        CustomerRecord customer;
        customer.AccountNo = "A1";
        customer.AccountName = "Smith Builders";
        customer.Telephone = telephone;
        customer.Cell = cell;
        // Appends after the customers already stored. Each call adds one more customer, all with
        // account "A1".
        ASSERT_TRUE(WriteCustomer(CustomerCount() + 1, customer));
    }
};

TEST_F(CallerIdTest, OnlyAnOkStartsMonitoringAndTheFlagFollowsTheAnswer)
{
    struct Case {
        const char* name;
        bool modem;
        ModemReply reply;
        bool monitoring;
    };
    // The "beside an error" case checks that a caller's name after ERROR does not count as a good
    // answer.
    const Case cases[] = {
        {"ok", true, {"\r\nOK\r\n"}, true},
        {"error", true, {"\r\nERROR\r\n"}, false},
        {"a caller's name beside an error", true, {"\r\nERROR\r\nNAME = BOOKS INC\r\n"}, false},
        {"silence", true, {""}, false},
        {"no port found", false, {""}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SeedCustomerNumbers("555-000-0001", "");
        FakeModem modems;
        if (c.modem) {
            modems.Add(3);
            modems.SetReply(3, "AT#CID", c.reply);
            modems.Install();
            MSComm1().SetCommPort(3);
            // The port is opened before the monitor exists, and a report is put in the buffer.
            // Because CallCount stays 0 and TelCall.txt is never created, the monitor must throw
            // this report away.
            ASSERT_TRUE(MSComm1().SetPortOpen(true));
            // Left waiting since the probe: thrown away, never logged.
            modems.Send(3, SmithReport);
            ASSERT_TRUE(MSComm1().WaitForInput(int(SmithReport.size()), 2000));
        }
        frmCallID& monitor = ScreenInstance<frmCallID>();
        monitor.Show();
        // Until the answer is read, Exit is disabled and the timer runs at AnswerInterval.
        EXPECT_FALSE(monitor.cmdExit->isEnabled());
        EXPECT_EQ(monitor.tmrMain->Interval(), frmCallID::AnswerInterval);
        if (c.modem) {
            ASSERT_TRUE(modems.WaitForCommands(3, 1));
            EXPECT_EQ(modems.Commands(3), QStringList({"AT#CID=1"}));
            if (!c.reply.Text.isEmpty()) {
                ASSERT_TRUE(MSComm1().WaitForInput(int(c.reply.Text.size()), 2000));
            }
        }
        if (!c.monitoring)
            Script().Queue(MsgAnswer::Ok);
        const qsizetype boxes = Script().Shown().size();
        ASSERT_TRUE(monitor.tmrMain->Fire());
        // A modem that does not answer, or none at all, is told of as the dialer tells it.
        ASSERT_EQ(Script().Shown().size(), boxes + (c.monitoring ? 0 : 1));
        if (!c.monitoring) {
            EXPECT_TRUE(Script().Shown().last().Prompt.startsWith("Modem Not Detected Or In Use.\n"));
            EXPECT_EQ(Script().Shown().last().Title, "Unattended Call Monitoring");
        }
        EXPECT_TRUE(monitor.cmdExit->isEnabled());
        EXPECT_EQ(PhoneSettings().CallerIdOn, c.monitoring);
        EXPECT_EQ(monitor.tmrMain->Enabled(), c.monitoring);
        EXPECT_EQ(monitor.tmrMain->Fire(), c.monitoring);
        EXPECT_EQ(monitor.CallCount, 0);
        EXPECT_FALSE(QFile::exists(FullPath("/TelCall.txt")));

        // The menu that follows offers reminder calls only while caller ID works.
        monitor.cmdExit->click();
        EXPECT_FALSE(IsScreenLoaded<frmCallID>());
        ASSERT_TRUE(IsScreenLoaded<frmStartup>());
        EXPECT_EQ(ScreenInstance<frmStartup>().optProgramRoutine[5]->isHidden(), !c.monitoring);
        EXPECT_FALSE(MSComm1().PortOpen());
        if (c.modem) {
            ASSERT_TRUE(modems.WaitForCommands(3, 2));
            EXPECT_EQ(modems.Commands(3).last(), "AT#CID=0;");
        }
        // The fixture sets up only once per TEST_F, so each case clears screens, phone settings
        // and the seeded customer itself before the next case.
        ScreenRegistry::Instance().UnloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ResetPhoneSettings();
        QFile::remove(FullPath("/CustomerData.txt"));
    }
}

TEST_F(CallerIdTest, EachReportIsShownLoggedAndCountedOnceAndNoiseLogsNothing)
{
    // The blanks around the cell number are trimmed in the cell list. Both telephone numbers are
    // listed.
    SeedCustomerNumbers("555-000-0001", " 555-123-4567 ");
    SeedCustomerNumbers("555-000-0002", "");
    FakeModem modems;
    InstallModem(modems);
    frmCallID& monitor = StartMonitor(modems);
    EXPECT_EQ(monitor.lstCustomerCell->item(0)->text(), "555-123-4567");
    EXPECT_EQ(monitor.lstCustomerTel->count(), 2);

    // A customer's cell.
    Arrive(modems, monitor, SmithReport);
    EXPECT_EQ(monitor.lblName->text(), "SMITH JOHN");
    EXPECT_EQ(monitor.lblNumber->text(), "555-123-4567");
    EXPECT_EQ(monitor.lblTime->text(), "02:05 pm");
    EXPECT_EQ(Row(monitor, 1), QStringList({"02:05 pm", "555-123-4567", "SMITH JOHN"}));
    EXPECT_EQ(ReadFile("/TelCall.txt"), SmithRecord);
    // Smith's number matches the first customer's cell. Later, the unknown number 5551234 moves
    // lblCount[2] from 0 to 1.
    EXPECT_EQ(monitor.lblCount[1]->text(), "1");
    EXPECT_EQ(monitor.lblCount[2]->text(), "0");
    EXPECT_TRUE(monitor.Image1->isVisible());
    EXPECT_TRUE(monitor.tmrMain->Enabled());

    // Noise: a ring, a modem answer, garbage, and a complete report of 27 characters.
    for (const QByteArray& noise : {QByteArray("RING\r\n"), QByteArray("\r\nOK\r\n"),
                                    QByteArray("\x01\xfe~%\x7fZQ#@!\x02\x03xyzzy 12345 ;;;;.,.,=-=-+*&^%$#", 40),
                                    QByteArray("NMBR = 5551234\r\nNAME = AB\r\n")}) {
        SCOPED_TRACE(noise.toStdString());
        Arrive(modems, monitor, noise);
        EXPECT_EQ(monitor.CallCount, 1);
    }
    // One more character is a report.
    Arrive(modems, monitor, "NMBR = 5551234\r\nNAME = ABC\r\n");
    EXPECT_EQ(monitor.CallCount, 2);
    // Skips Smith's 35-byte record and compares the second record.
    EXPECT_EQ(ReadFile("/TelCall.txt").mid(35), CallRecord({"ABC", "5551234", "02:05 pm"}).ToBytes());
    EXPECT_EQ(monitor.lblCount[2]->text(), "1");

    // Reports split across a tick, the first part under and over 28 characters.
    const qsizetype cuts[] = {20, 50};
    for (const qsizetype cut : cuts) {
        SCOPED_TRACE(cut);
        const QByteArray report = FakeModem::CallerIdReport("0321", "1405", "5550001111", "DOE JANE");
        const long before = monitor.CallCount;
        Arrive(modems, monitor, report.left(cut));
        EXPECT_EQ(monitor.CallCount, before);
        Arrive(modems, monitor, report.mid(cut));
        EXPECT_EQ(monitor.CallCount, before + 1);
        EXPECT_EQ(monitor.lblName->text(), "DOE JANE");
        // An extra tick with no new bytes must not log the same report again.
        ASSERT_TRUE(monitor.tmrMain->Fire());
        EXPECT_EQ(monitor.CallCount, before + 1);
        // Before records of 35 bytes each come first, so this reads only the newest one. Here
        // 5550001111 becomes 555-000-1111.
        EXPECT_EQ(ReadFile("/TelCall.txt").mid(35 * before), "DOE JANE       555-000-111102:05 pm");
    }
    // Four calls in all: Smith, ABC and two Doe reports, so the log holds 4 * 35 = 140 bytes. Only
    // one probe command was ever sent.
    EXPECT_EQ(monitor.lblCount[0]->text(), "4");
    EXPECT_EQ(monitor.lblCount[3]->text(), "4");
    EXPECT_EQ(ReadFile("/TelCall.txt").size(), 4 * 35);
    EXPECT_EQ(modems.Commands(3), QStringList({"AT#CID=1"}));
}

TEST_F(CallerIdTest, AModemThatGoesAwayWhileWatchedIsToldOnceAndTheLogoStartsMonitoringAgain)
{
    std::optional<FakeModem> modems;
    modems.emplace();
    InstallModem(*modems);
    frmCallID& monitor = StartMonitor(*modems);

    Script().Queue(MsgAnswer::Ok);
    modems->HangUp(3);
    // Losing the port is reported without a tick, so this waits for the message box.
    ASSERT_TRUE(FakeModem::WaitUntil([this] { return !Script().Shown().isEmpty(); }));
    EXPECT_TRUE(Script().Shown()[0].Prompt.startsWith("Modem Not Detected Or In Use.\n"));
    EXPECT_EQ(Script().Shown()[0].Icon, MsgIcon::Exclamation);
    EXPECT_FALSE(MSComm1().PortOpen());
    // Stopped, as after a modem that never answered: no tick pretends to watch.
    EXPECT_FALSE(monitor.tmrMain->Fire());
    EXPECT_FALSE(PhoneSettings().CallerIdOn);
    EXPECT_TRUE(monitor.Image1->isVisible());
    EXPECT_TRUE(monitor.cmdExit->isEnabled());
    EXPECT_EQ(Script().Shown().size(), 1);

    // The modem back, a click on the logo watches again.
    modems.reset();
    modems.emplace();
    InstallModem(*modems);
    ClickAt(monitor.imgLogo);
    ASSERT_TRUE(modems->WaitForCommands(3, 1));
    EXPECT_EQ(modems->Commands(3), QStringList({"AT#CID=1"}));
    ASSERT_TRUE(MSComm1().WaitForInput(6, 2000));
    ASSERT_TRUE(monitor.tmrMain->Fire());
    EXPECT_TRUE(PhoneSettings().CallerIdOn);
    Arrive(*modems, monitor, SmithReport);
    EXPECT_EQ(ReadFile("/TelCall.txt"), SmithRecord);
    // Still one box, so reconnecting shows no further message.
    EXPECT_EQ(Script().Shown().size(), 1);
}

TEST_F(CallerIdTest, ANameLoggedWithItsLineEndShowsWithoutItAndTheLogStays)
{
    FakeModem modems;
    InstallModem(modems);
    // A short name kept with the report's CR LF, padded to its 15 characters.
    const QByteArray log = QByteArray("KINCAID GARY\r\n 555-123-456702:05 pm");
    ASSERT_EQ(log.size(), 35);
    WriteFile("/TelCall.txt", log);
    frmCallID& monitor = StartMonitor(modems);
    EXPECT_EQ(monitor.lblName->text(), "KINCAID GARY");
    EXPECT_EQ(Row(monitor, 1), QStringList({"02:05 pm", "555-123-4567", "KINCAID GARY"}));
    // Reading the record for display must leave the file unchanged.
    EXPECT_EQ(ReadFile("/TelCall.txt"), log);
}

TEST_F(CallerIdTest, TheLogIsListedAtActivationAndClearedOnlyAfterAYes)
{
    FakeModem modems;
    InstallModem(modems);
    const QByteArray three = CallRecord{"ANN", "555-111-0001", "09:00 am"}.ToBytes()
                             + CallRecord{"BOB", "555-111-0002", "10:00 am"}.ToBytes()
                             + CallRecord{"CY", "555-111-0003", "11:00 am"}.ToBytes();
    WriteFile("/TelCall.txt", three);
    frmCallID* monitor = &StartMonitor(modems);
    // Four rows means the header row plus one row per record.
    EXPECT_EQ(monitor->fgCallSummary->Rows(), 4);
    EXPECT_EQ(monitor->lblCount[3]->text(), "3");
    // The name label keeps the record's padding: "ANN" and 12 blanks.
    EXPECT_EQ(monitor->lblName->text(), "ANN" + QString(12, ' '));
    EXPECT_TRUE(monitor->updnCalls->isEnabled());
    monitor->updnCalls->ClickUp();
    EXPECT_EQ(monitor->lblTime->text(), "10:00 am");
    monitor->updnCalls->ClickUp();
    monitor->updnCalls->ClickUp();
    EXPECT_EQ(monitor->updnCalls->Value(), 3);
    Arrive(modems, *monitor, SmithReport);
    // Offset 105 is 3 * 35, so Smith is the fourth record.
    EXPECT_EQ(ReadFile("/TelCall.txt").mid(105), SmithRecord);

    // No keeps the log.
    Script().Queue(MsgAnswer::No);
    monitor->cmdClear->click();
    ASSERT_EQ(Script().Shown().size(), 1);
    EXPECT_EQ(Script().Shown()[0].Prompt, "Clear All Entries?");
    EXPECT_EQ(Script().Shown()[0].Title, "Clear Call List");
    EXPECT_EQ(Script().Shown()[0].Buttons, MsgButtons::YesNo);
    EXPECT_EQ(Script().Shown()[0].Icon, MsgIcon::Question);
    // Answering No keeps all four records (140 bytes), and the timer keeps running.
    EXPECT_EQ(ReadFile("/TelCall.txt").size(), 4 * 35);
    EXPECT_TRUE(monitor->tmrMain->Enabled());

    // Yes clears it; a report that waited through the question is the new first call.
    modems.Send(3, SmithReport);
    ASSERT_TRUE(MSComm1().WaitForInput(int(SmithReport.size()), 2000));
    Script().Queue(MsgAnswer::Yes);
    monitor->cmdClear->click();
    EXPECT_FALSE(QFile::exists(FullPath("/TelCall.txt")));
    EXPECT_EQ(monitor->fgCallSummary->Rows(), 1);
    // With no calls, the label goes back to "Name".
    EXPECT_EQ(monitor->lblName->text(), "Name");
    EXPECT_FALSE(monitor->updnCalls->isEnabled());
    EXPECT_FALSE(monitor->cmdClear->isEnabled());
    EXPECT_TRUE(monitor->cmdExit->isEnabled());
    ASSERT_TRUE(monitor->tmrMain->Fire());
    EXPECT_EQ(ReadFile("/TelCall.txt"), SmithRecord);

    // An empty log asks nothing; neither does a fragment, which is kept until a call covers it.
    for (const QByteArray& log : {QByteArray(), QByteArray(20, 'x')}) {
        SCOPED_TRACE(log.size());
        // Every pass shows a new monitor with the same fake modem. StartMonitor's count of
        // commands already sent lets it wait for the new probe.
        monitor->Unload();
        QFile::remove(FullPath("/TelCall.txt"));
        if (!log.isEmpty())
            WriteFile("/TelCall.txt", log);
        monitor = &StartMonitor(modems);
        EXPECT_FALSE(monitor->cmdClear->isEnabled());
        monitor->cmdClear_Click();
        EXPECT_EQ(Script().Shown().size(), 2);
        EXPECT_EQ(ReadFile("/TelCall.txt"), log);
        Arrive(modems, *monitor, SmithReport);
        EXPECT_EQ(ReadFile("/TelCall.txt"), SmithRecord);
    }

    // A log that cannot be written is told once; the calls are still shown and monitoring goes on.
    monitor->Unload();
    QFile::remove(FullPath("/TelCall.txt"));
    // A folder named TelCall.txt, with something inside it, cannot be written as the log file.
    MakeFolders("/TelCall.txt/x");
    monitor = &StartMonitor(modems);
    Script().Queue(MsgAnswer::Ok);
    Arrive(modems, *monitor, SmithReport);
    Arrive(modems, *monitor, SmithReport);
    // The two failed writes add just one "Call Log" box to the two shown earlier.
    EXPECT_EQ(Script().Shown().size(), 3);
    EXPECT_EQ(Script().Shown().last().Title, "Call Log");
    // Three rows means the header row and both calls, even though neither could be logged.
    EXPECT_EQ(monitor->fgCallSummary->Rows(), 3);
    EXPECT_TRUE(monitor->tmrMain->Enabled());

    // The summary frame toggles with the menu entry.
    EXPECT_EQ(monitor->mnuSummary->text(), "Toggle View");
    monitor->mnuSummary->trigger();
    EXPECT_TRUE(monitor->fraSummary->isHidden());
    EXPECT_EQ(monitor->mnuSummary->text(), "Summary");
    monitor->mnuSummary->trigger();
    EXPECT_TRUE(monitor->fraSummary->isVisible());
    EXPECT_EQ(monitor->mnuSummary->text(), "List");
}

TEST_F(CallerIdTest, DiallingBackSwitchesCallerIdOffForTheDialerAndOnAgainAfter)
{
    SeedCustomerNumbers("555-000-0001", "");
    FakeModem modems;
    InstallModem(modems);
    frmCallID& monitor = StartMonitor(modems);

    // No call row: nothing to dial.
    monitor.cmdDial->click();
    EXPECT_FALSE(IsScreenLoaded<frmDialer>());

    Arrive(modems, monitor, SmithReport);
    monitor.fgCallSummary->setCurrentCell(0, 0);
    QStringList commandsWhileDialling;
    QString handedName, handedNumber;
    // The click does not return until the dialer closes. The dialer is therefore inspected and
    // hung up from a zero-delay timer that runs during the click.
    QTimer::singleShot(0, [&] {
        auto* dialer = dynamic_cast<frmDialer*>(FindScreen("frmDialer"));
        ASSERT_TRUE(dialer);
        handedName = dialer->lblName->text();
        handedNumber = dialer->lblNumber->text();
        // The transcript also records port opens and closes. Five entries covers the dialer's own
        // open.
        FakeModem::WaitUntil([&] { return modems.Transcript(3).size() >= 5; });
        commandsWhileDialling = modems.Transcript(3);
        dialer->cmdHangup->click();
    });
    monitor.cmdDial->click();
    EXPECT_EQ(handedName, "SMITH JOHN");
    EXPECT_EQ(handedNumber, "555-123-4567");
    // Off and closed before the dialer opened the port.
    EXPECT_EQ(commandsWhileDialling, QStringList({"open", "AT#CID=1", "AT#CID=0;", "close", "open"}));
    ASSERT_TRUE(modems.WaitForCommands(3, 4));
    // Commands leaves out opens and closes. After the monitor's "AT#CID=1" and "AT#CID=0;" come
    // the dialer's "ATH" and a new "AT#CID=1", and the timer goes back to AnswerInterval until the
    // OK is read.
    EXPECT_EQ(modems.Commands(3).mid(2), QStringList({"ATH", "AT#CID=1"}));
    EXPECT_EQ(monitor.tmrMain->Interval(), frmCallID::AnswerInterval);
    ASSERT_TRUE(MSComm1().WaitForInput(6, 2000));
    ASSERT_TRUE(monitor.tmrMain->Fire());
    EXPECT_TRUE(monitor.tmrMain->Enabled());

    // Another application taking the focus and giving it back changes nothing.
    QEvent deactivate(QEvent::WindowDeactivate);
    QCoreApplication::sendEvent(&monitor, &deactivate);
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&monitor, &activate);
    QCoreApplication::processEvents();
    EXPECT_TRUE(monitor.tmrMain->Enabled());
    monitor.cmdExit->click();
    ASSERT_TRUE(modems.WaitForCommands(3, 5));
    // Only "AT#CID=1" from after the dial and the "AT#CID=0;" sent on exit appear. The deactivate
    // and activate events sent no probe.
    EXPECT_EQ(modems.Commands(3).mid(3), QStringList({"AT#CID=1", "AT#CID=0;"}));
}

} // namespace
