/*
 * Opens each screen of the program in the states its routines reach and checks it on desktop
 * screens of three sizes. The frame must lie inside the screen's available area, the window must
 * be no smaller than its layout's minimum, and every visible button must lie inside the window. On
 * a screen scaled by a fraction, the frame rounded into the screen's own pixels must still fit.
 * SetUp writes the folders and files the screens read, and WalkEveryScreen visits the screens in
 * one fixed order, queuing each step's message-box answers before that step. Other tests check
 * access keys and that panels keep a user's window size.
 */
#include "accounts/CustomerHandOver.h"
#include "accounts/frmContacts.h"
#include "accounts/frmCustomer.h"
#include "app/frmAbout.h"
#include "app/frmSetup.h"
#include "app/frmSplash.h"
#include "app/frmStartup.h"
#include "core/DataUpkeep.h"
#include "platform/TextBox.h"
#include "projects/frmCustomerSelection.h"
#include "projects/frmWorkOrder.h"
#include "projects/BoardFixture.h"
#include "scheduling/ProjectCounter.h"
#include "scheduling/SlipRecord.h"
#include "scheduling/frmAdmin.h"
#include "scheduling/frmBlock.h"
#include "scheduling/frmMain.h"
#include "telephony/frmCallBack.h"
#include "telephony/frmCallID.h"
#include "telephony/frmDialer.h"
#include "telephony/frmSlip.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QMenuBar>
#include <QMultiMap>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QWindow>
#include <QtTest/QTest>

#include <cmath>

namespace {

// Every screen in the states its routines put it in, on the 1280x1024 desk screen and on a
// 1024x768 one: the frame inside the screen's available area, every button inside the frame.
class ScreenFitTest : public board::BoardTest {
protected:
    // The team-day, project-counter and hand-over state is reset here and again in TearDown, so
    // values from one test do not carry into the next.
    void SetUp() override
    {
        BoardTest::SetUp();
        ResetTeamDayState();
        ResetProjectCounter();
        ResetCustomerHandOver();
        // Team folders are made for years 2026 to 2028 and teams 1 and 2, each one also under
        // /Backup: twelve folders in all.
        for (int year = 2026; year <= 2028; ++year)
            for (int team = 1; team <= 2; ++team) {
                MakeFolders(TeamFolderPath(QString::number(year), team));
                MakeFolders("/Backup" + TeamFolderPath(QString::number(year), team));
            }
        // A technical first milestone, read by the settings screen when it loads.
        WriteFile("/Characteristics.txt", "\"Framing\",2,2,0,0\r\n\"Permit\",1,1,1,2\r\n\"Roofing\",2,2,2,1\r\n");
        WriteFile("/CustomerData.txt", QByteArray(328, ' '));
        WriteProject("Pj60-1", {board::Milestone("Framing", 2, board::Day(16), "Days", 2),
                                board::Milestone("Wiring", 2, board::Day(18), "Hours", 2, 3)});
    }

    void TearDown() override
    {
        BoardTest::TearDown();
        ResetTeamDayState();
        ResetProjectCounter();
        ResetCustomerHandOver();
    }

    // Matches a screen by its full size in the program's pixels, so a 1920x1080 screen at 1.5 is
    // found as 1280x720. Returns null when no screen matches, and every caller asserts against
    // that.
    static QScreen* ScreenOfSize(int width, int height)
    {
        for (QScreen* screen : QGuiApplication::screens())
            if (screen->geometry().size() == QSize(width, height))
                return screen;
        return nullptr;
    }

    // Opens the screen on the given screen of the desktop the first time it is shown, a little
    // in from its corner, where a big window would run past the far edges.
    template <typename T>
    T& Open(QScreen* where)
    {
        T& screen = ScreenInstance<T>();
        // A window is placed only the first time it is opened while hidden. Later opens leave it
        // where it stands. setScreen comes before move so the offset is applied on the chosen
        // screen.
        if (!screen.isVisible() && !placed_.contains(&screen)) {
            placed_.append(&screen);
            screen.setScreen(where);
            screen.move(where->availableGeometry().topLeft() + QPoint(40, 40));
        }
        screen.Show();
        return screen;
    }

    template <typename T>
    void OpenAndLeave(QScreen* where, const char* state)
    {
        // The screen is held through a QPointer because it may close and delete itself while
        // shown; Hide is then skipped.
        QPointer<T> screen = &Open<T>(where);
        Fits(*screen, where, state);
        if (screen)
            screen->Hide();
    }

    // Alt and a letter reach one control: two that share the letter only pass the focus
    // between them and press neither.
    static void AccessKeysUnique(QWidget& window, const char* state)
    {
        QMultiMap<QString, QString> owners;
        const auto take = [&owners](const QString& caption) {
            // QKeySequence::mnemonic gives the Alt key for the letter after a caption's &, or an
            // empty sequence when the caption has none.
            const QKeySequence key = QKeySequence::mnemonic(caption);
            if (!key.isEmpty())
                owners.insert(key.toString(), caption);
        };
        for (QWidget* widget : window.findChildren<QWidget*>()) {
            // Hidden widgets are left out, and so are widgets in another top-level window such as
            // a dialog parented here, since Alt on this window reaches neither.
            if (!widget->isVisibleTo(&window) || widget->window() != &window)
                continue;
            if (auto* button = qobject_cast<QAbstractButton*>(widget))
                take(button->text());
            else if (auto* frame = qobject_cast<QGroupBox*>(widget))
                take(frame->title());
            else if (auto* label = qobject_cast<QLabel*>(widget); label && label->buddy())
                take(label->text());
            else if (auto* tabs = qobject_cast<QTabBar*>(widget))
                for (int i = 0; i < tabs->count(); ++i)
                    take(tabs->tabText(i));
            else if (auto* bar = qobject_cast<QMenuBar*>(widget))
                for (QAction* action : bar->actions())
                    if (action->isVisible())
                        take(action->text());
        }
        // Each key owned by more than one caption fails once, and the message names all of that
        // key's captions.
        for (const QString& key : owners.uniqueKeys())
            EXPECT_EQ(owners.count(key), 1) << state << ": " << key.toStdString() << " on \""
                                            << QStringList(owners.values(key)).join("\", \"").toStdString() << "\"";
    }

    void Fits(QWidget& shown, QScreen* where, const char* state)
    {
        QPointer<QWidget> still = &shown;
        // Posted events are sent and the queue is drained, so the layouts, resizes and moves
        // caused by the last step are applied before anything is measured.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        // If the screen closed itself during the step, the check stops here instead of measuring a
        // deleted widget.
        ASSERT_TRUE(still && still->isVisible()) << state << ": the screen closed itself";
        QWidget& window = *still;
        if (checkAccessKeys_)
            AccessKeysUnique(window, state);
        const QRect area = where->availableGeometry();
        // frameGeometry includes the window system's border, so a title bar running past the
        // screen's edge fails even when the client area fits.
        const QRect frame = window.frameGeometry();
        EXPECT_TRUE(area.contains(frame)) << state << ": frame " << frame.x() << "," << frame.y() << " "
                                          << frame.width() << "x" << frame.height() << " on " << area.width()
                                          << "x" << area.height();
        // Squeezed below what its layout needs, a window draws controls over one another.
        if (QLayout* layout = window.layout()) {
            const QSize least = layout->totalMinimumSize();
            EXPECT_TRUE(least.width() <= window.width() && least.height() <= window.height())
                << state << ": needs " << least.width() << "x" << least.height() << ", has " << window.width() << "x"
                << window.height();
        }
        // At a scale of a fraction the window system frames the window in whole pixels of the
        // screen, which Qt rounds to whole pixels of the program: the frame it draws, measured
        // in the screen's pixels as it places the window, lies inside the screen too.
        const qreal scale = where->devicePixelRatio();
        // This runs only at a fractional ratio. At a whole ratio the rounding below changes
        // nothing.
        if (scale != std::floor(scale)) {
            const QRect inner = window.geometry().translated(-where->geometry().topLeft());
            // Example at 1.5: a window at 101,40 sized 853x600 maps to 152,60 sized 1280x900,
            // since qRound turns 151.5 into 152 and 1279.5 into 1280. The native frame margins are
            // then added around it.
            const QRect native = QRect(qRound(inner.x() * scale), qRound(inner.y() * scale),
                                       qRound(inner.width() * scale), qRound(inner.height() * scale))
                                     .marginsAdded(NativeFrame());
            // The area is scaled the same way: 1280x720 of the program's pixels becomes 1920x1080
            // of the screen's.
            const QRect nativeArea(QPoint(0, 0), area.size() * scale);
            EXPECT_TRUE(nativeArea.contains(native))
                << state << ": frame " << native.x() << "," << native.y() << " " << native.width() << "x"
                << native.height() << " of the screen's pixels on " << nativeArea.width() << "x" << nativeArea.height();
        }
        for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
            if (!button->isVisibleTo(&window))
                continue;
            // The button's origin is mapped into the window's coordinates, so a button sitting
            // inside a nested frame is still measured against the window's own rectangle.
            const QRect place(button->mapTo(&window, QPoint(0, 0)), button->size());
            EXPECT_TRUE(window.rect().contains(place))
                << state << ": \"" << button->text().toStdString() << "\" at " << place.x() << "," << place.y()
                << " in " << window.width() << "x" << window.height();
        }
    }

    // The frame the window system puts around a window, in its own pixels: as measured on the
    // desk screen, whose pixels are the program's.
    static QMargins NativeFrame()
    {
        // The frame is measured once, on the first call, with a plain widget shown on the desk
        // screen. The static keeps that value for the rest of the run.
        static const QMargins frame = [] {
            QWidget probe;
            probe.setScreen(ScreenOfSize(1280, 1024));
            probe.resize(200, 100);
            probe.show();
            (void)QTest::qWaitForWindowExposed(&probe);
            const QRect outer = probe.frameGeometry();
            const QRect inner = probe.geometry();
            // Each margin is the distance between the frame's edge and the client area's edge on
            // that side.
            return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                            outer.bottom() - inner.bottom());
        }();
        return frame;
    }

    // Clicks the button where the window system would deliver the click.
    static void Click(QAbstractButton* button)
    {
        QWidget* window = button->window();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        const QPoint at = button->mapTo(window, button->rect().center());
        // childAt finds the widget on top at the button's centre, so a control drawn over the
        // button receives the click, just as the window system would deliver it.
        QWidget* target = window->childAt(at);
        // childAt returns null when the point falls on no child, for example when the button lies
        // past the window's edge.
        ASSERT_TRUE(target) << button->text().toStdString();
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(window, at));
    }

    void WalkEveryScreen(QScreen* where)
    {
        OpenAndLeave<frmSplash>(where, "splash");
        OpenAndLeave<frmStartup>(where, "main menu");
        frmSetup& setup = Open<frmSetup>(where);
        // Every page of every tab widget on the settings screen is measured, because each page is
        // checked on its own.
        for (QTabWidget* tabs : setup.findChildren<QTabWidget*>())
            for (int page = 0; page < tabs->count(); ++page) {
                tabs->setCurrentIndex(page);
                Fits(setup, where, qPrintable("settings " + tabs->tabText(page)));
            }
        setup.Hide();
        OpenAndLeave<frmAbout>(where, "about");

        Script().Queue(MsgAnswer::Ok); // the contract and cycle files are built
        Script().Queue(MsgAnswer::Ok);
        frmCustomer& customer = Open<frmCustomer>(where);
        Fits(customer, where, "customer");
        customer.mnuAux->trigger();
        Fits(customer, where, "customer data screen");
        customer.mnuPrint->trigger();
        Fits(customer, where, "customer list beside the data screen");
        customer.mnuAux->trigger();
        Fits(customer, where, "customer after its data screen");
        // A customer added and saved: the cancel button of the add stays, beside the data screen.
        Click(customer.cmdNew);
        // Three of the customer's text boxes, chosen by index, are each clicked into and typed in,
        // as a user would.
        for (const auto& [box, text] : {std::pair{customer.txtCustomer[0], "NEW1"}, std::pair{customer.txtCustomer[8], "Ann"},
                                        std::pair{customer.txtCustomer[10], "Lee"}}) {
            ClickAt(box);
            TypeText(QString::fromLatin1(text));
        }
        Click(customer.cmdNav[0]);
        EXPECT_TRUE(customer.cmdCustomer->isVisible());
        customer.mnuAux->trigger();
        Fits(customer, where, "customer data screen after an add");
        customer.mnuAux->trigger();
        customer.Hide();
        Script().Queue(MsgAnswer::Ok);
        OpenAndLeave<frmContacts>(where, "contacts");

        // Routine 1 opens the schedule on a pending customer hand-over filled with these values.
        Shared().ProgramRoutine = 1;
        CustomerHandOverValues& handOver = CustomerHandOver();
        handOver.Items = {"", "Acme Roofing", "1 Main St", "", "Springfield", "IL", "62701", "555-0100"};
        handOver.AccountNo = "ACME02";
        handOver.Pending = true;
        frmMain& schedule = Open<frmMain>(where);
        Fits(schedule, where, "routine 1 project page");
        Click(schedule.cmdContinue);
        Fits(schedule, where, "routine 1 technical milestone");
        // The hour grid is expected after Continue only in Hours mode, so the toggle is clicked
        // whenever the mode label reads otherwise.
        if (schedule.lblMode->text() != "Hours")
            Click(schedule.tgTime);
        Click(schedule.cmdContinue);
        EXPECT_TRUE(schedule.fgHours->isVisible());
        Fits(schedule, where, "routine 1 hour grid");
        Click(schedule.cmdHelp[0]);
        Fits(schedule, where, "routine 1 help");
        Click(schedule.cmdHelp[1]);
        Script().Queue(MsgAnswer::Yes);
        Click(schedule.cmdStartOver);
        Fits(schedule, where, "routine 1 after Start Over");
        schedule.Hide();
        // The schedule is hidden and shown again so that it opens under routine 3.
        Shared().ProgramRoutine = 3;
        schedule.Show();
        Fits(schedule, where, "routine 3");
        schedule.mnuTeamCal->trigger();
        Fits(schedule, where, "routine 3 team calendar");
        schedule.cmdView->setEnabled(true);
        Click(schedule.cmdView);
        Fits(schedule, where, "routine 3 day window");
        // The print frame is shown directly so the window is measured with it present.
        schedule.fraPrint->show();
        Fits(schedule, where, "routine 3 print frame");
        schedule.Hide();

        frmProjectControl& board = Open<frmProjectControl>(where);
        // The height with the first panel showing is the reference that every later panel and the
        // rescheduling view must keep.
        const int boardHeight = board.height();
        for (int panel = 1; panel <= 4; ++panel) {
            board.ShowPanel(panel);
            Fits(board, where, qPrintable(QStringLiteral("board panel %1").arg(panel)));
            // Sized once for the largest panel: the window does not jump from panel to panel.
            EXPECT_EQ(board.height(), boardHeight) << "board panel " << panel;
        }
        // The calendar with its hours over the summary, the tallest the board gets.
        Select(board, 1, 2);
        board.mnuRescheduleMilestone_Click();
        ASSERT_TRUE(board.fraTime->isVisible());
        Fits(board, where, "board calendar and hours over the summary");
        EXPECT_EQ(board.height(), boardHeight) << "board calendar and hours over the summary";
        board.Hide();

        Script().Queue(MsgAnswer::Ok);
        OpenAndLeave<frmAdmin>(where, "administrative view");
        frmBlock& block = Open<frmBlock>(where);
        Fits(block, where, "blocked days");
        block.mnuBlocked->trigger();
        Fits(block, where, "blocked days with their grid");
        block.Hide();
        frmDialer& dialer = Open<frmDialer>(where);
        Fits(dialer, where, "dialer");
        Click(dialer.cmdDialer[0]);
        ASSERT_TRUE(dialer.fraSpeedDial->isVisible());
        Fits(dialer, where, "dialer adding a speed dial");
        dialer.Hide();
        OpenAndLeave<frmCallID>(where, "call monitor");
        // A slip is written to /Slips.txt before the call-back list opens. SelectedEntry then
        // joins that slip's event key and customer name for the slip viewer.
        SlipRecord slip;
        slip.EventKey = "SA100";
        slip.TeamNo = "1";
        slip.EventDate = "3/10/2026";
        slip.StartSlot = "3";
        slip.CustomerName = "Jones";
        WriteFile("/Slips.txt", slip.ToBytes());
        OpenAndLeave<frmCallBack>(where, "call-back list");
        Shared().SelectedEntry = "SA100 Jones";
        Shared().EntryKind = 1;
        OpenAndLeave<frmSlip>(where, "slip viewer");
        OpenAndLeave<frmWorkOrder>(where, "work order");
        // A proposal file is written before the proposal selection opens, so that screen has a
        // line to read.
        WriteFile("/TamselProposals/A.txt", "\"FP-100\",4800,#2026-02-01#,\"A7\",\"Jane Doe\",\"1 Main St\",\"\","
                                            "\"Dayton\",\"OH\",\"45402\",\"937-555-0101\"\r\n");
        OpenAndLeave<frmCustomerSelection>(where, "proposal selection");
    }

    // Windows already placed by Open. Later opens leave them where they are, even after they have
    // been hidden.
    QList<QWidget*> placed_;
    // Set only by the access-key test; every other walk skips that check.
    bool checkAccessKeys_ = false;
};

TEST_F(ScreenFitTest, EveryScreenOpensInsideTheDeskScreen)
{
    QScreen* desk = ScreenOfSize(1280, 1024);
    ASSERT_TRUE(desk);
    WalkEveryScreen(desk);
}

TEST_F(ScreenFitTest, EveryScreenStillFitsASmallScreen)
{
    QScreen* laptop = ScreenOfSize(1024, 768);
    ASSERT_TRUE(laptop);
    WalkEveryScreen(laptop);
}

TEST_F(ScreenFitTest, EveryScreenFitsAScreenScaledByAFraction)
{
    // A 1920x1080 screen at 150 %: 1280x720 of the program's pixels, framed in the screen's.
    QScreen* wide = ScreenOfSize(1280, 720);
    ASSERT_TRUE(wide);
    // The ratio and a nonzero native frame are asserted because without them the native check in
    // Fits would either never run or would measure no border.
    ASSERT_EQ(wide->devicePixelRatio(), 1.5);
    ASSERT_FALSE(NativeFrame().isNull());
    WalkEveryScreen(wide);
}

TEST_F(ScreenFitTest, EveryAccessKeyIsUniqueOnItsScreen)
{
    QScreen* desk = ScreenOfSize(1280, 1024);
    ASSERT_TRUE(desk);
    checkAccessKeys_ = true;
    WalkEveryScreen(desk);
}

TEST_F(ScreenFitTest, AWindowStaysAsTheUserLeftIt)
{
    QScreen* desk = ScreenOfSize(1280, 1024);
    ASSERT_TRUE(desk);
    // The settings screen is created first, hidden, as it is at start-up.
    ScreenInstance<frmSetup>(); // loaded hidden at start-up: the catalogue
    Script().Queue(MsgAnswer::Ok); // the contract and cycle files are built
    Script().Queue(MsgAnswer::Ok);
    frmCustomer& customer = Open<frmCustomer>(desk);
    QCoreApplication::processEvents();
    // This is the size the window must keep while its data screen is shown and hidden again.
    const QSize own = customer.size();
    customer.mnuAux->trigger();
    QCoreApplication::processEvents();
    // The data screen beside the customer comes within the window's one size.
    EXPECT_EQ(customer.size(), own);
    // The data screen must lie inside the window, so the panel fits the unchanged size instead of
    // widening it.
    EXPECT_TRUE(customer.rect().contains(customer.fraAux->geometry())) << customer.fraAux->geometry().right();
    customer.mnuAux->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(customer.size(), own);
    customer.Hide();

    // On the small screen a panel shown before another is hidden would widen the window past it.
    QScreen* laptop = ScreenOfSize(1024, 768);
    ASSERT_TRUE(laptop);
    Shared().ProgramRoutine = 1;
    CustomerHandOver().Pending = true;
    frmMain& schedule = Open<frmMain>(laptop);
    QCoreApplication::processEvents();
    // Sized by the user through the window system, then panels come and go.
    const QSize userSize(1000, 700);
    // The resize goes through the window handle, the way a user's drag through the window system
    // would, not through the widget's own resize.
    schedule.windowHandle()->resize(userSize);
    QCoreApplication::processEvents();
    ASSERT_EQ(schedule.size(), userSize);
    Click(schedule.cmdContinue);
    Click(schedule.cmdHelp[0]);
    Click(schedule.cmdHelp[0]);
    Script().Queue(MsgAnswer::Yes);
    Click(schedule.cmdStartOver);
    QCoreApplication::processEvents();
    EXPECT_EQ(schedule.size(), userSize);

    // The window is maximized through its handle. As panels come and go it must stay maximized,
    // with its frame exactly the screen's available area.
    schedule.windowHandle()->showMaximized();
    QCoreApplication::processEvents();
    Click(schedule.cmdContinue);
    Script().Queue(MsgAnswer::Yes);
    Click(schedule.cmdStartOver);
    Click(schedule.cmdContinue);
    Script().Queue(MsgAnswer::Yes);
    Click(schedule.cmdKillProj);
    QCoreApplication::processEvents();
    EXPECT_TRUE(schedule.isMaximized());
    EXPECT_EQ(schedule.frameGeometry(), laptop->availableGeometry());
}

} // namespace
