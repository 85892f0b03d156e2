// The settings screen's Assignments tab: the team list, typed or dropped from the
// sub-contractors of the contact file.
#include "app/frmSetup.h"

#include "accounts/ContactRecord.h"
#include "app/Startup.h"
#include "core/DataUpkeep.h"
#include "core/FileAccess.h"
#include "core/Settings.h"
#include "core/Shutdown.h"
#include "core/SharedState.h"
#include "core/Utilities.h"
#include "core/WriteFormat.h"
#include "platform/MessageBox.h"
#include "platform/TextBox.h"
#include "scheduling/TeamList.h"

#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// This limit is checked only on the typed-name path of cmdSave_Click. A name added by a drop skips
// that block.
constexpr int MaxTypedTeams = 40;

// Lets the team list take a name dragged from the sub-contractor list.
class DropTarget : public QObject {
public:
    DropTarget(frmSetup* screen, QListWidget* source) : QObject(screen), screen_(screen), source_(source) {}

    // Drag-enter and drag-move are accepted only when the drag comes from the sub-contractor list,
    // so other drags fall through to the combo's own handling. A drop from that list runs
    // cboAssignments_DragDrop, which reads the list's current item and not the dropped data.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            auto* drag = static_cast<QDropEvent*>(event);
            if (drag->source() == source_) {
                drag->acceptProposedAction();
                return true;
            }
        } else if (event->type() == QEvent::Drop) {
            auto* drop = static_cast<QDropEvent*>(event);
            if (drop->source() == source_) {
                drop->acceptProposedAction();
                screen_->cboAssignments_DragDrop();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    frmSetup* screen_;
    QListWidget* source_;
};

// A path under the program folder as the boxes show it: "2026/Team# 3", not "/2026/Team# 3".
QString ShownName(QString path)
{
    // Every leading slash or backslash is removed, so "\\a" and "//a" both become "a". An empty
    // path stays empty.
    while (path.startsWith(QLatin1Char('/')) || path.startsWith(QLatin1Char('\\')))
        path.remove(0, 1);
    return path;
}

// The list is taken by value, so the caller's list keeps its slashes.
QStringList ShownNames(QStringList paths)
{
    for (QString& path : paths)
        path = ShownName(path);
    return paths;
}

} // namespace

// Builds the Assignments page. The sub-contractor frame starts hidden, and only LoadSubContractors
// shows it.
QWidget* frmSetup::BuildAssignmentsTab()
{
    auto* page = new QWidget(this);
    auto* columns = new QHBoxLayout(page);

    auto* left = new QVBoxLayout;
    auto* heading = new QLabel(QStringLiteral("Create up to 40 Work Assignments"), page);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    left->addWidget(heading);
    auto* explanation = new QLabel(QStringLiteral("Assignments can be an Individual, a Team, a Truck Route, a Territory, etc."), page);
    explanation->setWordWrap(true);
    left->addWidget(explanation);
    left->addWidget(new QLabel(QStringLiteral("Drop Here Here"), page));
    cboAssignments = NewTextCombo(page, 0);
    cboAssignments->setMaxVisibleItems(20);
    cboAssignments->setMinimumWidth(300);
    cboAssignments->setToolTip(QStringLiteral("Displays Current Assignment Names"));
    cboAssignments->setAcceptDrops(true);
    // The line edit also takes drops and gets the filter, because a drop over the text area
    // reaches the line edit and not the combo.
    cboAssignments->lineEdit()->setAcceptDrops(true);
    left->addWidget(cboAssignments);

    cmdAddNew = new QPushButton(QStringLiteral("&Create a New Assignment"), page);
    cmdSave = new QPushButton(QStringLiteral("&Save this New Assignment "), page);
    // Only slot 4 of cmdChange is made on this page, and ConnectTeams wires it to
    // cmdChange_Click(4).
    cmdChange[4] = new QPushButton(QStringLiteral("Change the Selected &Assignment"), page);
    cmdDelete = new QPushButton(QStringLiteral("&Delete the selected Assignment"), page);
    for (QPushButton* button : {cmdAddNew, cmdSave, cmdChange[4], cmdDelete})
        left->addWidget(button);
    left->addStretch();
    columns->addLayout(left, 1);

    fraContacts = new QGroupBox(QStringLiteral("Sub-Contractors"), page);
    auto* contacts = new QVBoxLayout(fraContacts);
    for (const QString& text : {QStringLiteral("Drag and Drop to add a Sub-Contractor"), QStringLiteral("to your Assignments List"),
                                QStringLiteral("Drag from Here"), QStringLiteral("(Hold the Mouse Down over a selection)")})
        contacts->addWidget(new QLabel(text, fraContacts));
    lstContacts = new QListWidget(fraContacts);
    lstContacts->setDragEnabled(true);
    lstContacts->setDragDropMode(QAbstractItemView::DragOnly);
    contacts->addWidget(lstContacts, 1);
    fraContacts->hide();
    columns->addWidget(fraContacts, 1);

    // The filter is parented to the screen, so it lives as long as the screen. One instance
    // watches both the combo and its line edit.
    auto* dropTarget = new DropTarget(this, lstContacts);
    cboAssignments->installEventFilter(dropTarget);
    cboAssignments->lineEdit()->installEventFilter(dropTarget);
    return page;
}

void frmSetup::ConnectTeams()
{
    // A choice by the user counts even when it is the entry already current.
    connect(cboAssignments, &QComboBox::currentIndexChanged, this, [this](int index) {
        // An index of -1 means no entry, as after a clear, and must not enable Change and Delete.
        if (index >= 0)
            cboAssignments_Click(index);
    });
    connect(cboAssignments, &QComboBox::activated, this, [this](int index) {
        if (index >= 0)
            cboAssignments_Click(index);
    });
    connect(cmdAddNew, &QPushButton::clicked, this, [this] { cmdAddNew_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdChange[4], &QPushButton::clicked, this, [this] { cmdChange_Click(4); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
}

// Returns the names in combo order. Entry i is team number i + 1, the count cmdDelete_Click relies
// on.
QStringList frmSetup::AssignmentNames() const
{
    return ComboItems(cboAssignments);
}

void frmSetup::FillAssignmentsList()
{
    const QSignalBlocker blocker(cboAssignments);
    cboAssignments->clear();
    // Entry 0 of TeamNames is skipped, so combo entry 0 is team 1. Signals are blocked so the
    // refill picks no team, and ClearTeamSelection then keeps Change and Delete off until the user
    // picks one.
    cboAssignments->addItems(Shared().TeamNames.mid(1));
    SetComboText(cboAssignments, QString());
    ClearTeamSelection();
}

void frmSetup::ClearTeamSelection()
{
    // -1 marks no pick. RenameTeam and cmdDelete_Click both test for it before using the index.
    SelectedTeamIndex = -1;
    cmdChange[4]->setEnabled(false);
    cmdDelete->setEnabled(false);
}

void frmSetup::cboAssignments_Click(int index)
{
    // Remembers the picked entry for RenameTeam and cmdDelete_Click. The combo text may later be
    // edited away from this entry.
    SelectedTeamIndex = index;
    cmdChange[4]->setEnabled(true);
    cmdDelete->setEnabled(true);
}

void frmSetup::cmdAddNew_Click()
{
    // Empties the text and forgets the pick, so the next Save adds a new name instead of touching
    // an existing one.
    SetComboText(cboAssignments, QString());
    ClearTeamSelection();
    cboAssignments->setFocus();
}

// Writes the list, rebuilds the team list in memory and refills every list of teams.
void frmSetup::SaveTeamChange()
{
    // A failed write is reported, but the lists are still reread and refilled. The combo then
    // shows what ReadAssignments gets back, not what was typed.
    if (!SaveAssignments(AssignmentNames()))
        ShowSettingsSaveFailure(QStringLiteral("The Assignments could not be saved."));
    ReadAssignments();
    FillTeamLists();
}

void frmSetup::cmdSave_Click()
{
    // A name added by cboAssignments_DragDrop is already in the combo, so only the save and folder
    // steps below run for it.
    if (!AddedByDrop) {
        // The list holds the names as the file gives them back.
        const QString name = AsReadBack(cboAssignments->currentText());
        // An empty name saves nothing and leaves the focus where it is.
        if (name.isEmpty())
            return;
        // For example, with 40 names present a 41st is refused, with a beep when alarms are on,
        // and nothing is written.
        if (cboAssignments->count() >= MaxTypedTeams) {
            if (Settings().AlarmsOn)
                Beep();
            cboAssignments->setFocus();
            return;
        }
        // A duplicate is dropped silently: the text is cleared and nothing is written. The match
        // is case sensitive, so "Team A" and "team a" can both exist.
        if (AssignmentNames().contains(name, Qt::CaseSensitive)) {
            cboAssignments->setEditText(QString());
            cmdSave->setFocus();
            return;
        }
        // Signals are blocked so that adding the entry and clearing the text do not pick it and
        // enable Change and Delete.
        const QSignalBlocker blocker(cboAssignments);
        cboAssignments->addItem(name);
        SetComboText(cboAssignments, QString());
    }
    SaveTeamChange();
    // The new name was appended last, so the count is its team number. For example, a fourth name
    // gives CreateTeamFolder(4).
    CreateTeamFolder(cboAssignments->count());
    cmdAddNew->setFocus();
    // Reset here so the next save is treated as typed again.
    AddedByDrop = false;
}

void frmSetup::RenameTeam(bool requireText)
{
    // With requireText false, an empty text is written over the entry as well.
    const QString name = cboAssignments->currentText();
    if (requireText && name.isEmpty())
        return;
    // Guards against a pick that is stale after the list was refilled or shortened.
    if (SelectedTeamIndex < 0 || SelectedTeamIndex >= cboAssignments->count())
        return;
    {
        const QSignalBlocker blocker(cboAssignments);
        cboAssignments->setItemText(SelectedTeamIndex, name);
    }
    SaveTeamChange();
    cmdSave->setEnabled(true);
}

void frmSetup::cmdDelete_Click()
{
    const QString name = cboAssignments->currentText();
    int position = -1;
    // The picked entry is used only if its text still matches the box; otherwise the first entry
    // with that exact text is used. For example, pick "North" at entry 1, then type "South", which
    // is entry 4: position becomes 4 and team 5 is deleted.
    if (SelectedTeamIndex >= 0 && SelectedTeamIndex < cboAssignments->count()
        && cboAssignments->itemText(SelectedTeamIndex) == name)
        position = SelectedTeamIndex;
    else
        position = int(AssignmentNames().indexOf(name));
    // When no entry matches, nothing is deleted.
    if (position < 0) {
        cboAssignments->setFocus();
        return;
    }

    // Team numbers count from 1, so position 0 is team 1.
    DeletedTeamNo = position + 1;
    const int open = OpenMilestonesOfTeam(DeletedTeamNo);
    // Unfinished milestones block the delete outright, with no way to go on from here.
    if (open > 0) {
        MsgBox(QStringLiteral("%1 still has %2 Milestone(s) that are not Completed.\n"
                              "Complete them, or delete their Projects, on the Project Control board before deleting it.")
                   .arg(name, QString::number(open)),
               MsgButtons::OkOnly, MsgIcon::Exclamation, QStringLiteral("Delete Assignment"));
        return;
    }
    // The team's coming slips and meetings go with its days; the user decides.
    const TeamEventCounts upcoming = UpcomingEventsOfTeam(DeletedTeamNo);
    // The question is asked only when something is upcoming. Any answer but Yes keeps the team.
    if ((upcoming.Slips > 0 || upcoming.Meetings > 0)
        && MsgBox(QStringLiteral("%1 has %2 Service Slip(s) and %3 Meeting(s) from today on.\n"
                                 "They will be deleted with its Schedule.\nDelete %1?")
                      .arg(name, QString::number(upcoming.Slips), QString::number(upcoming.Meetings)),
                  MsgButtons::YesNo, MsgIcon::Question, QStringLiteral("Delete Assignment"), 1)
               != MsgAnswer::Yes) {
        cboAssignments->setFocus();
        return;
    }

    QStringList remaining = AssignmentNames();
    // For example, deleting team 2 of 5 passes PurgeFolder(2, 5, the four names left).
    const int countBefore = int(remaining.size());
    remaining.removeAt(position);
    NoteWriteFailure(0);
    const TeamDeletion deletion = PurgeFolder(DeletedTeamNo, countBefore, remaining);
    // The outcomes are checked in order: an earlier unsettled delete, this delete unsettled, not
    // done, then done with possible leftovers. Only the last one reaches the reread at the end.
    if (deletion.EarlierUnsettled) {
        MsgBox(QStringLiteral("%1 was not deleted: an Assignment delete that was cut short is not settled, and the "
                              "teams' files are held until it is.\n"
                              "Start the program again: it finishes or undoes that delete, or offers to set it aside.")
                   .arg(name),
               MsgButtons::OkOnly, MsgIcon::Exclamation, QStringLiteral("Delete Assignment"));
        return;
    }
    if (deletion.Unsettled) {
        // Anything written to the teams' files now could be undone or lost when the deletion
        // is settled: the next start settles it first.
        MsgBox(QStringLiteral("%1 could not be deleted, nor could the deletion be undone:\n%2 could not be changed.\n")
                       .arg(name, ShownName(deletion.Problem))
                   + WriteFailureAdvice()
                   + QStringLiteral("\nThe program will end. Start it again once that can be changed."),
               MsgButtons::OkOnly, MsgIcon::Exclamation, QStringLiteral("Delete Assignment"));
        // The program ends here so that nothing after this writes to the teams' files before the
        // next start settles the delete.
        EndProgram();
        return;
    }
    // When the delete was not done, the names and files are as before, so nothing is reread.
    if (!deletion.Done) {
        MsgBox(QStringLiteral("%1 could not be deleted:\n%2 %3.\nThe Assignments were not changed.")
                   .arg(name, ShownName(deletion.Problem),
                        deletion.ChangedMeanwhile ? QStringLiteral("was changed by another program meanwhile")
                                                  : QStringLiteral("could not be changed.\n") + WriteFailureAdvice().chopped(1)),
               MsgButtons::OkOnly, MsgIcon::Exclamation, QStringLiteral("Delete Assignment"));
        return;
    }
    // Both warnings may show, one after the other. The team is gone either way, so the lists are
    // still reread below.
    if (!deletion.NotRenumbered.isEmpty())
        MsgBox(QStringLiteral("%1 was deleted, but the Assignment numbers in these files could not be updated:\n%2")
                   .arg(name, FewLines(ShownNames(deletion.NotRenumbered))),
               MsgButtons::OkOnly, MsgIcon::Exclamation, QStringLiteral("Delete Assignment"));
    if (!deletion.NotRemoved.isEmpty())
        MsgBox(QStringLiteral("%1 was deleted, but these folders of its days could not be removed:\n%2")
                   .arg(name, FewLines(ShownNames(deletion.NotRemoved))),
               MsgButtons::OkOnly, MsgIcon::Exclamation, QStringLiteral("Delete Assignment"));
    ReadAssignments();
    FillTeamLists();
    cboAssignments->setFocus();
}

void frmSetup::LoadSubContractors()
{
    // Once shown, the frame stays shown even if a later load finds no names.
    lstContacts->clear();
    const QStringList names = LoadSubContractorNames();
    lstContacts->addItems(names);
    if (!names.isEmpty())
        fraContacts->show();
}

void frmSetup::cboAssignments_DragDrop()
{
    QListWidgetItem* dragged = lstContacts->currentItem();
    // The name comes from the list's current item. If that item is not selected, nothing is added.
    if (!dragged || !dragged->isSelected())
        return;
    // A sub-contractor's name may hold a double quote, which the file keeps as an apostrophe.
    const QString name = AsReadBack(dragged->text());
    // A name already present, matched by exact case, makes the drop do nothing, with no save.
    if (AssignmentNames().contains(name, Qt::CaseSensitive))
        return;
    {
        const QSignalBlocker blocker(cboAssignments);
        cboAssignments->addItem(name);
        SetComboText(cboAssignments, name);
    }
    // AddedByDrop makes cmdSave_Click skip its typed-name checks, including the 40-name limit, and
    // go straight to saving.
    AddedByDrop = true;
    cmdSave_Click();
}
