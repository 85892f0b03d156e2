/*
 * Runs the customer screen. The name area can show a business name box, an individual's title and
 * name boxes, or a searchable name list in their place. The address frame shown is the USA city,
 * state and postal-code frame or the international address 3 and 4 frame, chosen by the live
 * settings. Each activation resets the billing buffers, clears and lays out the fields, counts the
 * customers, and loads the current one or shows an empty file. It then creates the contract and
 * cycle files when they are missing. Leaving the account number, name or name list runs their
 * LostFocus handlers, and exit saves unless nothing was typed into a new customer.
 */
#include "accounts/frmCustomer.h"

#include "accounts/ContactFiles.h"
#include "accounts/CustomerRecords.h"
#include "core/FileAccess.h"
#include "core/GridWheel.h"
#include "core/Navigation.h"
#include "core/Settings.h"
#include "core/Shutdown.h"
#include "core/Utilities.h"
#include "platform/Controls.h"
#include "platform/MessageBox.h"
#include "platform/TextBox.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The choices loaded into the title combo in Form_Load.
const QStringList Titles = {QStringLiteral("Mr/Mrs"), QStringLiteral("Mr."), QStringLiteral("Mrs"),
                            QStringLiteral("Ms"), QStringLiteral("Miss")};

// Makes a text box with a maximum length and a tooltip; the default empty tooltip shows none.
TextBox* NewBox(QWidget* parent, int maxLength, const QString& toolTip = QString())
{
    auto* box = new TextBox(parent);
    box->SetMaxLength(maxLength);
    box->setToolTip(toolTip);
    return box;
}

} // namespace

frmCustomer::frmCustomer()
{
    setWindowTitle(QStringLiteral("Customer Selection       "));
    auto* layout = new QVBoxLayout(this);

    auto* menuBar = new QMenuBar(this);
    layout->setMenuBar(menuBar);
    QMenu* files = menuBar->addMenu(QStringLiteral("Files"));
    mnuAdd = files->addAction(QStringLiteral("Add a New Customer"));
    mnuDelete = files->addAction(QStringLiteral("DELETE This customer"));
    mnuPrint = files->addAction(QStringLiteral("View Customer List"));
    mnuAux = files->addAction(QStringLiteral("Toggle Data Screen"));

    auto* columns = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    columns->addLayout(left, 3);
    layout->addLayout(columns, 1);

    auto* grid = new QGridLayout;
    int row = 0;
    grid->addWidget(new QLabel(QStringLiteral("Account No"), this), row, 0);
    // Box lengths follow the CustomerRecord field widths: 0 AccountNo 20, 1 AccountName 45, 2
    // Address1 35, 3 Address2 25, 5 Zip 10, 6 Telephone 13, 7 FaxEmail 30, 8 FirstName 15, 9
    // MiddleInitial 1, 10 LastName 25, 11 Cell 13.
    txtCustomer[0] = NewBox(this, 20);
    grid->addWidget(txtCustomer[0], row, 1);
    auto* typeRow = new QHBoxLayout;
    lbLType = new QLabel(BusinessType, this);
    QFont bold = lbLType->font();
    bold.setBold(true);
    lbLType->setFont(bold);
    // The type label is as wide as the longer word "Individual" plus 8 pixels, so switching the
    // type does not shift the toggle button.
    lbLType->setMinimumWidth(lbLType->fontMetrics().horizontalAdvance(IndividualType) + 8);
    typeRow->addWidget(lbLType);
    cmdAcctType = new QPushButton(QStringLiteral("Toggle Type"), this);
    typeRow->addWidget(cmdAcctType);
    typeRow->addStretch();
    grid->addLayout(typeRow, row, 2);
    ++row;

    // The name: a business's name box, an individual's title and name boxes, or the name list
    // in their place.
    nameBoxes_ = new QWidget(this);
    auto* nameLayout = new QHBoxLayout(nameBoxes_);
    nameLayout->setContentsMargins(0, 0, 0, 0);
    txtCustomer[1] = NewBox(nameBoxes_, 45);
    nameLayout->addWidget(txtCustomer[1]);
    individualBoxes_ = new QWidget(this);
    auto* individual = new QHBoxLayout(individualBoxes_);
    individual->setContentsMargins(0, 0, 0, 0);
    cboTitle = NewTextCombo(individualBoxes_, 10);
    cboTitle->setMinimumWidth(90);
    individual->addWidget(cboTitle);
    txtCustomer[8] = NewBox(individualBoxes_, 15, QStringLiteral("First Name"));
    txtCustomer[9] = NewBox(individualBoxes_, 1, QStringLiteral("Middle Initial"));
    txtCustomer[9]->setMaximumWidth(30);
    txtCustomer[10] = NewBox(individualBoxes_, 25, QStringLiteral("Last Name"));
    individual->addWidget(txtCustomer[8], 2);
    individual->addWidget(txtCustomer[9]);
    individual->addWidget(txtCustomer[10], 3);
    nameList_ = new QWidget(this);
    auto* list = new QHBoxLayout(nameList_);
    list->setContentsMargins(0, 0, 0, 0);
    cboAccounts = new QComboBox(nameList_);
    cboAccounts->setEditable(true);
    // Typed text never becomes a new list item, and Qt's own completer is off. Delete and
    // Backspace are tracked in eventFilter through suppressCompletion_.
    cboAccounts->setInsertPolicy(QComboBox::NoInsert);
    cboAccounts->setCompleter(nullptr);
    cboAccounts->setMaxVisibleItems(20);
    list->addWidget(cboAccounts, 1);
    lblSearch = new QLabel(QStringLiteral("(Tab to Accept)"), nameList_);
    list->addWidget(lblSearch);
    // The name list stays hidden until it is asked for in place of the name boxes.
    nameList_->hide();
    grid->addWidget(new QLabel(QStringLiteral("Name"), this), row, 0);
    auto* nameArea = new QVBoxLayout;
    nameArea->setSpacing(0);
    nameArea->addWidget(nameBoxes_);
    nameArea->addWidget(individualBoxes_);
    nameArea->addWidget(nameList_);
    grid->addLayout(nameArea, row, 1, 1, 2);
    ++row;

    grid->addWidget(new QLabel(QStringLiteral("Address 1"), this), row, 0);
    txtCustomer[2] = NewBox(this, 35);
    grid->addWidget(txtCustomer[2], row++, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Address 2"), this), row, 0);
    txtCustomer[3] = NewBox(this, 25);
    grid->addWidget(txtCustomer[3], row++, 1, 1, 2);

    fraUSAddress = new QGroupBox(this);
    auto* us = new QGridLayout(fraUSAddress);
    us->addWidget(new QLabel(QStringLiteral("City"), fraUSAddress), 0, 0);
    // The city and state lengths match the City (25) and State (2) fields.
    cboCity = NewTextCombo(fraUSAddress, 25);
    us->addWidget(cboCity, 0, 1);
    us->addWidget(new QLabel(QStringLiteral("State"), fraUSAddress), 0, 2);
    cboStates = NewTextCombo(fraUSAddress, 2);
    cboStates->setMinimumWidth(70);
    us->addWidget(cboStates, 0, 3);
    us->addWidget(new QLabel(QStringLiteral("Postal Code"), fraUSAddress), 0, 4);
    txtCustomer[5] = NewBox(fraUSAddress, 10, QStringLiteral("Enter Zipcode here"));
    us->addWidget(txtCustomer[5], 0, 5);
    us->setColumnStretch(1, 1);
    grid->addWidget(fraUSAddress, row++, 0, 1, 3);

    fraIntAddress = new QGroupBox(this);
    auto* international = new QGridLayout(fraIntAddress);
    international->addWidget(new QLabel(QStringLiteral("Address 3"), fraIntAddress), 0, 0);
    txtAdd3 = NewBox(fraIntAddress, 25);
    international->addWidget(txtAdd3, 0, 1);
    international->addWidget(new QLabel(QStringLiteral("Address 4"), fraIntAddress), 1, 0);
    txtAdd4 = NewBox(fraIntAddress, 25);
    international->addWidget(txtAdd4, 1, 1);
    grid->addWidget(fraIntAddress, row++, 0, 1, 3);

    grid->addWidget(new QLabel(QStringLiteral("Telephone"), this), row, 0);
    auto* phones = new QHBoxLayout;
    txtCustomer[6] = NewBox(this, 13, QStringLiteral("Enter telephone Number with Area Code FIRST (as AAA-EEE-NNNN)"));
    phones->addWidget(txtCustomer[6]);
    phones->addWidget(new QLabel(QStringLiteral("Cell"), this));
    txtCustomer[11] = NewBox(this, 13);
    phones->addWidget(txtCustomer[11]);
    phones->addWidget(BuildDialPicture());
    grid->addLayout(phones, row++, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Fax, Email, ETC"), this), row, 0);
    txtCustomer[7] = NewBox(this, 30, QStringLiteral("Enter any additional info here"));
    grid->addWidget(txtCustomer[7], row++, 1, 1, 2);
    grid->setColumnStretch(1, 1);
    left->addLayout(grid);

    auto* navigation = new QHBoxLayout;
    const QString navCaptions[7] = {QStringLiteral("|<<"), QStringLiteral("<"), QStringLiteral(">"), QStringLiteral(">>|"),
                                    QStringLiteral(">"),   QStringLiteral(">>>"), QStringLiteral(">>")};
    const QString navTips[7] = {QStringLiteral("First"), QStringLiteral("Previous"), QStringLiteral("Next"),
                                QStringLiteral("Last"), QStringLiteral("A quarter in"),
                                QStringLiteral("Three quarters in"), QStringLiteral("Half way")};
    // Each button's index goes to cmdNav_Click. The tooltips follow NavigationTarget's numbering:
    // 0 first, 1 previous, 2 next, 3 last, 4 a quarter in, 5 three quarters in, 6 half way.
    for (int i = 0; i < 7; ++i) {
        cmdNav[size_t(i)] = new QPushButton(navCaptions[i], this);
        cmdNav[size_t(i)]->setToolTip(navTips[i]);
        cmdNav[size_t(i)]->setMaximumWidth(48);
    }
    // First, previous, next, last; then the quarter, half and three-quarter jumps.
    for (int i : {0, 1, 2, 3})
        navigation->addWidget(cmdNav[size_t(i)]);
    navigation->addSpacing(16);
    // Laid out in the order 4, 6, 5, so the row reads quarter, half, three quarters while the
    // indexes keep their numbers.
    for (int i : {4, 6, 5})
        navigation->addWidget(cmdNav[size_t(i)]);
    navigation->addStretch();
    left->addLayout(navigation);

    auto* find = new QGridLayout;
    Command1[0] = new QPushButton(QStringLiteral("Search &by Criteria,such as Street Address"), this);
    Command1[1] = new QPushButton(QStringLiteral("&Find Account in Name List Alphbetically"), this);
    Command1[2] = new QPushButton(QStringLiteral("Select from &Account List"), this);
    Command1[3] = new QPushButton(QStringLiteral("&Locate Account in Name List "), this);
    // Two buttons to a row: i / 2 gives the row and i % 2 the column, so 0 and 1 sit above 2 and
    // 3.
    for (int i = 0; i < 4; ++i)
        find->addWidget(Command1[size_t(i)], i / 2, i % 2);
    left->addLayout(find);

    // The cancel of an add comes under the add button: beside the others it would squeeze their
    // captions when the data screen shares a small screen.
    auto* buttons = new QGridLayout;
    cmdNew = new QPushButton(QStringLiteral("Add New Customer"), this);
    cmdCustomer = new QPushButton(QStringLiteral("Cancel Add &New"), this);
    // The cancel button stays hidden until an add is under way.
    cmdCustomer->hide();
    cmdExit = new QPushButton(QStringLiteral("&Exit W/O Selecting"), this);
    buttons->addWidget(cmdNew, 0, 0);
    buttons->addWidget(cmdCustomer, 1, 0);
    buttons->addWidget(BuildHandOverButton(), 0, 1);
    buttons->setColumnStretch(2, 1);
    buttons->addWidget(cmdExit, 0, 3);
    left->addLayout(buttons);
    left->addWidget(BuildSearchFrames());
    left->addStretch();
    columns->addWidget(BuildAuxFrame(), 2);

    // The account number, telephone and address 3 and 4 boxes pass each key to RefuseKeyEntry
    // under their KeyEntryAllowed rule.
    for (TextBox* box : {txtCustomer[0], txtCustomer[6], txtAdd3, txtAdd4})
        box->SetKeyRule(KeyEntryAllowed, [box](int key) { RefuseKeyEntry(key, box); });
    // The editable name list gets the keys and the focus itself and hands them to its line edit
    // directly, past any filter on that edit: watch the combo box.
    for (QObject* watched : {static_cast<QObject*>(txtCustomer[0]), static_cast<QObject*>(txtCustomer[1]),
                             static_cast<QObject*>(cboAccounts)})
        watched->installEventFilter(this);

    for (int i = 0; i < 7; ++i)
        connect(cmdNav[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdNav_Click(i); });
    for (int i = 0; i < 4; ++i)
        connect(Command1[size_t(i)], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    ConnectSearch();
    ConnectAux();
    connect(mnuPrint, &QAction::triggered, this, [this] { mnuPrint_Click(); });
    connect(cmdAcctType, &QPushButton::clicked, this, [this] { cmdAcctType_Click(); });
    connect(cmdNew, &QPushButton::clicked, this, [this] { cmdNew_Click(); });
    connect(cmdCustomer, &QPushButton::clicked, this, [this] { cmdCustomer_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
    connect(mnuAdd, &QAction::triggered, this, [this] { mnuAdd_Click(); });
    connect(mnuDelete, &QAction::triggered, this, [this] { mnuDelete_Click(); });
    connect(cboAccounts, &QComboBox::activated, this, [this](int index) { cboAccounts_Click(index); });
    connect(cboAccounts, &QComboBox::editTextChanged, this, [this](const QString& text) { cboAccounts_Change(text); });
    resize(760, 560);
    // Until activation lays the screen out, one name row and the taller address frame, so that
    // the window is measured for what it will show.
    nameBoxes_->hide();
    // Hidden until Form_Activate's ApplyAddressStyle shows one address frame.
    fraUSAddress->hide();
    // The search and the list of customers found open in turn under the buttons.
    SetAlternatePanels({fraSearch, fraCustomersFound});
    // The data screen beside the customer, its large edit window and the cancel of an add come
    // and go within one size.
    SetReservedPanels({fraAux, fraBig, cmdCustomer});
}

int frmCustomer::USAStyle() const
{
    // Gives -1 when the live settings choose USA-style addresses and 0 otherwise;
    // ApplyAddressStyle compares the result with -1.
    return Live().IsUsaStyle() ? -1 : 0;
}

void frmCustomer::Form_Load()
{
    // The title and state lists are filled once here; activation never refills them, so their
    // items are not duplicated.
    CurrentRec = 1;
    cboTitle->addItems(Titles);
    SetComboText(cboTitle, QString());
    cboStates->addItems(ReadStatesList());
    SetComboText(cboStates, QString());
    SetDialerPicture();
}

void frmCustomer::Form_Activate()
{
    SetDialerPicture();
    // While dialling_ is set, activation only refreshes the dialler picture and keeps the shown
    // customer and any typed text.
    if (dialling_)
        return;
    HookFlexGrid(this, fgCustomersFound);
    // The billing buffers are cleared so that nothing read for a customer on an earlier visit is
    // carried over.
    ResetBillingRecords();
    LoadAuxHeadings();
    ClearCustomerFields();
    // The type label is set to Business before cmdAcctType_Click runs, so the name layout starts
    // from the same type on every activation.
    lbLType->setText(BusinessType);
    cmdAcctType_Click();
    ApplyAddressStyle();

    // CustomerCount gives 0 when there is no customer file and creates none.
    RecordCount = CustomerCount();
    if (RecordCount > 0) {
        EnableNavButtons(true);
        EnableFindButtons(true);
        EnableRecordMenus(true);
        LoadAccountList();
        // The record from the last visit is kept while it still exists; otherwise the screen goes
        // back to record 1.
        if (CurrentRec < 1 || CurrentRec > RecordCount)
            CurrentRec = 1;
        LoadCustomer();
    } else {
        ShowEmptyFile(true);
    }
    // A missing billing file is made for RecordCount records, so it matches the customer file
    // record for record. For example, 12 customers and no CycleInfo.txt gives a cycle file made
    // for 12 records.
    if (!FileExists(ContractInfoPath))
        BuildContractInfo(RecordCount);
    if (!FileExists(CycleInfoPath))
        BuildCycleInfo(RecordCount);
    txtCustomer[0]->setFocus();
}

void frmCustomer::Form_Deactivate()
{
    UnhookFlexGrid();
}

void frmCustomer::Form_QueryUnload(int unloadMode, bool& cancel)
{
    Q_UNUSED(cancel);
    // cancel is never set, so closing is never refused; only a close by the user ends the program.
    if (unloadMode == UserClosed)
        EndProgram();
}

bool frmCustomer::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Leaving a box means going to another control, not a pop-up list or another window.
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
            if (watched == txtCustomer[0])
                txtAccountNo_LostFocus();
            else if (watched == txtCustomer[1])
                txtName_LostFocus();
            else if (watched == cboAccounts)
                cboAccounts_LostFocus();
        }
    } else if (event->type() == QEvent::KeyPress && watched == cboAccounts) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Delete and Backspace set suppressCompletion_ before the combo box handles the key, so
        // the flag is already set when the resulting text change reaches cboAccounts_Change.
        if (key == Qt::Key_Delete || key == Qt::Key_Backspace)
            suppressCompletion_ = true;
    }
    // Every event is passed on to Screen::eventFilter, and its result is returned, so nothing is
    // swallowed here.
    return Screen::eventFilter(watched, event);
}

void frmCustomer::ApplyAddressStyle()
{
    const bool usa = USAStyle() == -1;
    // Exactly one address frame is visible: the USA frame when USAStyle is -1, the international
    // frame otherwise.
    fraUSAddress->setVisible(usa);
    fraIntAddress->setVisible(!usa);
}

void frmCustomer::cmdExit_Click()
{
    // A new customer with nothing typed in is no customer to save.
    if (!(IsNewRecord() && IsBlankRecord())) {
        SaveCustomer();
        // A save that leaves RecordValid false keeps the screen open, so the entry can be
        // corrected before leaving.
        if (!RecordValid)
            return;
    }
    Unload();
    ShowMainMenu();
}

