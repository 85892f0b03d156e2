/*
 * Builds the dialer screen and dials one number through the shared modem port. Form_Load takes the
 * name and number from DialRequest and the probe's texts from ModemState; each activation resets
 * the buttons, opens the port at the probed number and loads the speed dials. Dial clears the
 * port's input, sends the dial command and waits for a whole "OK" line, which ModemOutput reads as
 * the port's DataArrived signal fires. The OK reveals the talk button, which hangs up, closes the
 * port and unloads the screen. Dialling gates this: data arriving while it is false is ignored,
 * and a lost or failed port clears it.
 */
#include "telephony/frmDialer.h"

#include "core/DialService.h"
#include "core/Shutdown.h"
#include "platform/Controls.h"
#include "platform/SerialPort.h"
#include "telephony/Modem.h"
#include "telephony/PhoneSettings.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The status shown each time the dialer is reset, before Dial is clicked.
const QString ReadyText = QStringLiteral("Ready to Dial......");

} // namespace

frmDialer::frmDialer()
{
    setWindowTitle(QStringLiteral("Call ..............."));
    auto* layout = new QVBoxLayout(this);

    auto* party = new QHBoxLayout;
    auto* picture = new QLabel(this);
    picture->setPixmap(PhonePicture(48));
    party->addWidget(picture, 0, Qt::AlignTop);
    auto* labels = new QVBoxLayout;
    lblName = new QLabel(this);
    lblName->setToolTip(QStringLiteral("Customer that you are Calling"));
    QFont large = lblName->font();
    large.setPointSizeF(large.pointSizeF() * 1.4);
    large.setBold(true);
    lblName->setFont(large);
    lblNumber = new QLabel(this);
    lblNumber->setFont(large);
    lblStatus = new QLabel(this);
    lblStatus->setToolTip(QStringLiteral("Dailing Status"));
    lblStatus->setFrameShape(QFrame::StyledPanel);
    for (QLabel* label : {lblName, lblNumber, lblStatus}) {
        // The rows keep their place while a label is empty.
        label->setMinimumHeight(label->fontMetrics().height() + 4);
        labels->addWidget(label);
    }
    party->addLayout(labels, 1);
    layout->addLayout(party);

    auto* buttons = new QHBoxLayout;
    cmdNewDial = new QPushButton(QStringLiteral("&Dial"), this);
    cmdNewDial->setToolTip(QStringLiteral("Dial the number"));
    cmdCancel = new QPushButton(QStringLiteral("Pick up the receiver then &Click to Talk"), this);
    cmdCancel->setToolTip(QStringLiteral("Make connection"));
    // The talk button stays hidden until the modem's OK has been read.
    cmdCancel->hide();
    cmdHangup = new QPushButton(QStringLiteral("D&isconnect/Cancel"), this);
    cmdHangup->setToolTip(QStringLiteral("Return to previous Screen"));
    ckDial1 = new QCheckBox(QStringLiteral("Dial a Prefix  1-"), this);
    ckDial1->setToolTip(QStringLiteral("Click for Long Distance Calls"));
    buttons->addWidget(cmdNewDial);
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdHangup);
    buttons->addStretch();
    buttons->addWidget(ckDial1);
    layout->addLayout(buttons);

    // BuildSpeedDials runs before the connection loops below, which read the cmdDialer and
    // cmdSpeedDialer arrays.
    layout->addWidget(BuildSpeedDials());
    layout->addWidget(BuildHelp());

    auto* modem = new QHBoxLayout;
    Text1 = new QLineEdit(this);
    Text1->setReadOnly(true);
    Label2[3] = new QLabel(QStringLiteral("COM Port #"), this);
    modem->addWidget(Text1, 1);
    modem->addWidget(Label2[3]);
    cmdHelp = new QPushButton(QStringLiteral("Show Help"), this);
    modem->addWidget(cmdHelp);
    layout->addLayout(modem);

    connect(cmdNewDial, &QPushButton::clicked, this, [this] { cmdNewDial_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdHangup, &QPushButton::clicked, this, [this] { cmdHangup_Click(); });
    connect(ckDial1, &QCheckBox::toggled, this, [this] { ckDial1_Click(); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });
    for (int i = 0; i < 10; ++i)
        connect(cmdDialer[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdDialer_Click(i); });
    for (int i = 0; i < 5; ++i)
        connect(cmdSpeedDialer[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdSpeedDialer_Click(i); });
    // ModemOutput ignores data unless a dial is waiting for its answer, while ModemGone always
    // resets the buttons and the status.
    connect(&MSComm1(), &SerialPort::DataArrived, this, [this] { ModemOutput(); });
    connect(&MSComm1(), &SerialPort::Lost, this, [this] { ModemGone(); });
    resize(560, 420);
}

QWidget* frmDialer::BuildHelp()
{
    fraHelp = new QGroupBox(QStringLiteral("Help!"), this);
    auto* layout = new QVBoxLayout(fraHelp);
    const QStringList hints = {
        QStringLiteral("Connect the modem's line socket to the wall socket and your telephone to the modem's phone socket."),
        QStringLiteral("Click Dial, wait until the status reads \"Pickup Receiver\", lift the handset, then click to talk."),
        QStringLiteral("Tick \"Dial a Prefix 1-\" for long-distance numbers."),
        QStringLiteral("Click a named speed-dial button to show its number, then Dial. Click an empty one to add an entry."),
    };
    for (const QString& hint : hints) {
        auto* label = new QLabel(hint, fraHelp);
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    fraHelp->hide();
    return fraHelp;
}

void frmDialer::Form_Load()
{
    lblName->setText(DialRequest().Name);
    lblNumber->setText(DialRequest().Number);
    Text1->setText(ModemState().StatusText);
    Label2[3]->setText(ModemState().PortLabel);
}

void frmDialer::Form_Activate()
{
    // The buttons are reset before the port is opened, so a failed open can replace the ready
    // status with the no-modem text.
    ResetDialer();
    OpenModemPort();
    LoadSpeedDials();
}

void frmDialer::Form_QueryUnload(int unloadMode, bool& cancel)
{
    Q_UNUSED(cancel);
    // Clearing Dialling makes any late modem data ignored once the screen is going.
    Dialling = false;
    if (unloadMode == UserClosed)
        EndProgram();
}

void frmDialer::Form_Unload()
{
    Dialling = false;
}

void frmDialer::ResetDialer()
{
    cmdSpeedDialer[2]->setEnabled(false);
    cmdNewDial->show();
    cmdCancel->hide();
    lblStatus->setText(ReadyText);
}

bool frmDialer::OpenModemPort()
{
    SerialPort& port = MSComm1();
    // An open port is used as it is; otherwise only a probed port number from 1 to 16 is tried, so
    // "3" opens COM3, and a text that is not such a number opens nothing.
    if (!port.PortOpen()) {
        bool number = false;
        const int commPort = ModemState().ModemPortText.trimmed().toInt(&number);
        if (number && commPort >= 1 && commPort <= 16 && port.SetCommPort(commPort))
            port.SetPortOpen(true);
    }
    const bool usable = port.PortOpen();
    // Dial is enabled only while the port is open.
    cmdNewDial->setEnabled(usable);
    if (!usable)
        lblStatus->setText(NoModemText);
    return usable;
}

void frmDialer::cmdNewDial_Click()
{
    // The port is checked again, since it may have closed after activation.
    if (!OpenModemPort())
        return;
    cmdNewDial->hide();
    lblStatus->setText(QStringLiteral("Dialing..... ") + lblNumber->text());
    SerialPort& port = MSComm1();
    // Whatever the modem said before this dial (a late "OK") must not connect it.
    port.ClearInput();
    // The reply reader is cleared along with the input, so a partial line from before cannot join
    // the new answer.
    Reply.Clear();
    // Dialling is set before the write so that data arriving during the write is accepted.
    Dialling = true;
    if (!port.Output(DialCommand(lblNumber->text()))) {
        // Nothing was dialled, so there is no answer to wait for: the port is as good as gone.
        port.SetPortOpen(false);
        ModemGone();
        return;
    }
    // An answer may have come in while the command was written.
    ModemOutput();
}

void frmDialer::ModemGone()
{
    // No "OK" can come any more; the next activation opens the port again.
    Dialling = false;
    cmdNewDial->show();
    // Dial stays visible but disabled; it is enabled again only when OpenModemPort finds the port
    // open.
    cmdNewDial->setEnabled(false);
    cmdCancel->hide();
    lblStatus->setText(NoModemText);
}

void frmDialer::ModemOutput()
{
    // For example, "ATDT555;\r" followed by "\r\nOK\r\n" in two signals are joined by Reply, and
    // only the second makes Read true.
    if (!Dialling)
        return;
    if (!Reply.Read(MSComm1().Input()))
        return;
    // Dialling ends at the first OK, so later data is ignored until the next Dial.
    Dialling = false;
    lblStatus->setText(QStringLiteral("Pickup Receiver - Then Click Hangup"));
    cmdCancel->show();
    cmdCancel->setFocus();
}

void frmDialer::cmdCancel_Click()
{
    HangUpModem();
}

void frmDialer::HangUpModem()
{
    // ResetDialer runs first so that the buttons are back in their ready state before the screen
    // unloads.
    ResetDialer();
    cmdHangup_Click();
}

void frmDialer::cmdHangup_Click()
{
    Dialling = false;
    SerialPort& port = MSComm1();
    // The hang-up is sent before the port closes, and the next activation of the dialer or the
    // monitor opens the port again.
    port.Output(ModemCommand::HangUp);
    port.SetPortOpen(false);
    Unload();
}

void frmDialer::ckDial1_Click()
{
    const QString number = lblNumber->text();
    // Ticking puts "1-" in front of the shown number, and unticking removes it only if it is
    // there: "555-0100" becomes "1-555-0100" and back.
    if (ckDial1->isChecked())
        lblNumber->setText(QStringLiteral("1-") + number);
    else if (number.startsWith(QLatin1String("1-")))
        lblNumber->setText(number.mid(2));
}

void frmDialer::cmdHelp_Click()
{
    fraHelp->setVisible(fraHelp->isHidden());
    // The button text follows the frame's new visibility.
    cmdHelp->setText(fraHelp->isHidden() ? QStringLiteral("Show Help") : QStringLiteral("Hide Help"));
}
