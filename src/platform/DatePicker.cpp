#include "platform/DatePicker.h"

#include "platform/MessageBox.h"
#include "platform/RegionalFormat.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPointer>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTimer>

#include <algorithm>

#include <functional>

namespace {

// A click selects the part of the date under the pointer, so that digits replace it.
class DateLineEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    std::function<void()> Clicked;
    std::function<void(const QString&)> Pasted;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // The middle button pastes the selection of the window system as typed text.
        if (event->button() == Qt::MiddleButton && QApplication::clipboard()->supportsSelection() && Pasted) {
            Pasted(QApplication::clipboard()->text(QClipboard::Selection));
            event->accept();
            return;
        }
        QLineEdit::mouseReleaseEvent(event);
        if (event->button() == Qt::LeftButton && !hasSelectedText() && Clicked)
            Clicked();
    }
};

bool IsDateCharacter(QChar c)
{
    return c.isDigit() || c == QLatin1Char('/') || c == QLatin1Char('.') || c == QLatin1Char('-');
}

} // namespace

DatePicker::DatePicker(QWidget* parent) : QDateEdit(parent)
{
    auto* edit = new DateLineEdit(this);
    setLineEdit(edit);
    edit->Pasted = [this](const QString& text) { PasteTyped(text); };
    edit->Clicked = [this] {
        if (typing_)
            SelectTypedPart(PartStart(lineEdit()->text(), lineEdit()->cursorPosition()));
        else
            setSelectedSection(currentSection());
    };
    setCalendarPopup(true);
    setDisplayFormat(ShortDateFormat());
    setMaximumDate(QDate(9999, 12, 31));
    // A click in the drop-down calendar is a choice; typing counts once the box is left, so a
    // half-typed date is never taken for one.
    connect(calendarWidget(), &QCalendarWidget::clicked, this, [this] { UserChose(); });
    connect(this, &QDateEdit::editingFinished, this, [this] {
        if (date() != signalled_)
            UserChose();
    });
}

void DatePicker::SetValue(const QDate& value)
{
    typing_ = false;
    const QSignalBlocker blocker(this);
    setDate(value);
    signalled_ = date();
    ShowHeld();
}

void DatePicker::SetMinDate(const QDate& value)
{
    const QSignalBlocker blocker(this);
    setMinimumDate(value);
    signalled_ = date();
}

void DatePicker::ClickDate(const QDate& value)
{
    SetValue(value);
    UserChose();
}

void DatePicker::UserChose()
{
    typing_ = false;
    signalled_ = date();
    emit DateClick(signalled_);
}

void DatePicker::SelectSection(int index)
{
    setCurrentSectionIndex(index);
    setSelectedSection(currentSection());
}

void DatePicker::keyPressEvent(QKeyEvent* event)
{
    if (TypeAsText(event))
        return;
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && event->key() == Qt::Key_Home) {
        SelectSection(0);
        return;
    }
    if (plain && event->key() == Qt::Key_End) {
        SelectSection(sectionCount() - 1);
        return;
    }
    // A step from part to part that the box's own editing makes stays inside the box.
    stepping_ = event->key() != Qt::Key_Tab && event->key() != Qt::Key_Backtab;
    QDateEdit::keyPressEvent(event);
    stepping_ = false;
}

void DatePicker::mousePressEvent(QMouseEvent* event)
{
    // The drop-down calendar opens on the date as typed; on none, if it cannot be taken.
    if (typing_ && !TakeTyped())
        return;
    QDateEdit::mousePressEvent(event);
}

void DatePicker::focusOutEvent(QFocusEvent* event)
{
    // Another window made active, or the box's own menu opened, leaves the box as it is,
    // half-typed date and all; any other menu acts on the date as typed.
    if (typing_ && (event->reason() == Qt::ActiveWindowFocusReason || (ownMenu_ && event->reason() == Qt::PopupFocusReason))) {
        QWidget::focusOutEvent(event);
        return;
    }
    TakeTyped();
    QDateEdit::focusOutEvent(event);
}

bool DatePicker::focusNextPrevChild(bool next)
{
    // Tab goes to the next control, not to the next part of the date.
    if (stepping_)
        return QDateEdit::focusNextPrevChild(next);
    return QWidget::focusNextPrevChild(next);
}

// The box's own editing holds every part to a day that exists and puts the date it holds back
// over what was typed. Typed date characters are therefore kept here as text, exactly as typed,
// and read as a date when the box is left.
bool DatePicker::TypeAsText(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Paste)) {
        PasteTyped(QApplication::clipboard()->text());
        return true;
    }
    const QString text = event->text();
    const bool modified = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const bool dateCharacter = text.size() == 1 && IsDateCharacter(text.at(0)) && !modified;
    if (!typing_) {
        if (!dateCharacter)
            return false;
        typing_ = true;
    }
    QLineEdit* edit = lineEdit();
    const QString shown = edit->text();
    int from = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    int to = from + int(edit->selectedText().size());
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        if (from == to && event->key() == Qt::Key_Backspace)
            from = std::max(0, from - 1);
        else if (from == to)
            to = std::min(int(shown.size()), to + 1);
        ShowTyped(shown.left(from) + shown.mid(to), from);
        return true;
    case Qt::Key_Escape:
        typing_ = false;
        ShowHeld();
        selectAll();
        return true;
    case Qt::Key_Home:
        if (!modified)
            SelectTypedPart(0);
        return !modified;
    case Qt::Key_End:
        if (!modified)
            SelectTypedPart(PartStart(shown, int(shown.size())));
        return !modified;
    case Qt::Key_Left:
        if (!modified)
            edit->cursorBackward(shift);
        return !modified;
    case Qt::Key_Right:
        if (!modified)
            edit->cursorForward(shift);
        return !modified;
    default:
        break;
    }
    if (event->matches(QKeySequence::SelectAll)) {
        edit->selectAll();
        return true;
    }
    if (dateCharacter) {
        const QChar typed = text.at(0);
        // A separator typed at the end of a part goes on to the next part, as in other date boxes.
        if (!typed.isDigit() && to < shown.size() && !shown.at(to).isDigit()) {
            SelectTypedPart(to + 1);
            return true;
        }
        const QString next = shown.left(from) + typed + shown.mid(to);
        if (next.size() > MaxTypedLength)
            QApplication::beep();
        else
            ShowTyped(next, from + 1);
        return true;
    }
    if (!text.isEmpty() && text.at(0).isPrint() && !modified)
        return true; // a letter has no place in a date
    // Enter, the arrows up and down and the rest act on the date as typed; on none, if it
    // cannot be taken.
    if (!TakeTyped()) {
        event->accept();
        return true;
    }
    return false;
}

void DatePicker::contextMenuEvent(QContextMenuEvent* event)
{
    // The menu's Paste goes in as typed text too; the menu is made inside the box's own handler,
    // so its Paste is found once the menu shows.
    QTimer::singleShot(0, this, [this] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction* action : menu->actions()) {
            if (action->objectName() != QLatin1String("edit-paste"))
                continue;
            disconnect(action, &QAction::triggered, lineEdit(), nullptr);
            connect(action, &QAction::triggered, this, [this] { PasteTyped(QApplication::clipboard()->text()); });
        }
    });
    ownMenu_ = true;
    const QPointer<DatePicker> alive = this;
    QDateEdit::contextMenuEvent(event);
    if (alive)
        ownMenu_ = false;
}

// A paste is typed text: it replaces the selection and is read when the box is left, never
// made into another date by the box's own editing. One that holds more than a date can is
// refused whole, with a beep.
void DatePicker::PasteTyped(const QString& pasted)
{
    const QString text = pasted.trimmed();
    QLineEdit* edit = lineEdit();
    const QString shown = edit->text();
    const int from = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    const int to = from + int(edit->selectedText().size());
    const QString next = shown.left(from) + text + shown.mid(to);
    if (text.isEmpty() || !std::all_of(text.begin(), text.end(), IsDateCharacter) || next.size() > MaxTypedLength) {
        QApplication::beep();
        return;
    }
    typing_ = true;
    ShowTyped(next, from + int(text.size()));
}

int DatePicker::PartStart(const QString& text, int position)
{
    while (position > 0 && text.at(position - 1).isDigit())
        --position;
    return position;
}

void DatePicker::SelectTypedPart(int start)
{
    const QString text = lineEdit()->text();
    int end = start;
    while (end < text.size() && text.at(end).isDigit())
        ++end;
    lineEdit()->setSelection(start, end - start);
}

void DatePicker::ShowText(const QString& text)
{
    // Kept from the box's own editing and checking, which would put the date it holds back.
    QLineEdit* edit = lineEdit();
    const QSignalBlocker blocker(edit);
    const QValidator* check = edit->validator();
    edit->setValidator(nullptr);
    edit->setText(text);
    edit->setValidator(check);
}

void DatePicker::ShowTyped(const QString& text, int cursor)
{
    ShowText(text);
    lineEdit()->setCursorPosition(cursor);
}

void DatePicker::ShowHeld()
{
    ShowText(textFromDateTime(dateTime()));
}

bool DatePicker::TakeTyped()
{
    if (!typing_)
        return true;
    typing_ = false;
    const QString typed = lineEdit()->text().trimmed();
    const std::optional<QDate> read = ParseShortDate(typed);
    if (read && *read >= minimumDate() && *read <= maximumDate()) {
        setDate(*read);
        ShowHeld();
        return true;
    }
    // Not taken: the box shows the date it holds, selected to be typed over again, and says why
    // once the focus has gone where it was going.
    ShowHeld();
    selectAll();
    const QString held = text();
    QString words;
    if (typed.isEmpty())
        words = QStringLiteral("A date must be given. The box keeps %1.").arg(held);
    else if (!read)
        words = QStringLiteral("There is no date %1. The box keeps %2.").arg(typed, held);
    else if (*read < minimumDate())
        words = QStringLiteral("%1 is before %2, the earliest date this box takes. The box keeps %3.")
                    .arg(typed, textFromDateTime(minimumDateTime()), held);
    else
        words = QStringLiteral("%1 is after %2, the latest date this box takes. The box keeps %3.")
                    .arg(typed, textFromDateTime(maximumDateTime()), held);
    QTimer::singleShot(0, this, [words] {
        MsgBox(words, MsgButtons::OkOnly, MsgIcon::Exclamation, QStringLiteral("Invalid Date"));
    });
    return false;
}
