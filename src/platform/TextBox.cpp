#include "platform/TextBox.h"

#include "platform/CodePage.h"
#include "platform/MessageBox.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QTimer>
#include <QValidator>

#include <algorithm>
#include <utility>

namespace {

// The characters of a text the data files can hold, in order; those left out, each whole (a
// character outside the basic plane is two QChars), are added to leftOut.
QString StorablePart(const QString& text, QString* leftOut)
{
    QString kept;
    kept.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        const QString character = text.mid(i, pair ? 2 : 1);
        if (pair)
            ++i;
        if (FitsCodePage(character))
            kept += character;
        else if (leftOut)
            *leftOut += character;
    }
    return kept;
}

bool IsControl(QChar c)
{
    return c.category() == QChar::Other_Control || c.category() == QChar::Separator_Line
           || c.category() == QChar::Separator_Paragraph;
}

// A one-line box holds no line break, tab or other control character: they go to leftOut.
QString OneLinePart(const QString& text, QString* leftOut)
{
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text) {
        if (IsControl(c))
            *leftOut += c;
        else
            kept += c;
    }
    return kept;
}

void RefuseCharacter(const QString& character)
{
    MsgBox(QStringLiteral("This character, (%1) cannot be stored").arg(character), MsgButtons::OkOnly, MsgIcon::None,
           QStringLiteral("Invalid Key entry"));
}

// One message for all that a paste (or a drop, or an input method) left out: each character by
// name, control characters by what they are, and whether the rest was cut at the maximum length.
void TellLeftOut(const QString& leftOut, int cutAt)
{
    QStringList names;
    bool more = false;
    qsizetype count = 0;
    const auto name = [&](const QString& item) {
        if (names.contains(item))
            return;
        if (names.size() < 10)
            names.append(item);
        else
            more = true;
    };
    for (qsizetype i = 0; i < leftOut.size(); ++i, ++count) {
        const QChar c = leftOut.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c.category() == QChar::Separator_Line
            || c.category() == QChar::Separator_Paragraph)
            name(QStringLiteral("line breaks"));
        else if (c == QLatin1Char('\t'))
            name(QStringLiteral("tabs"));
        else if (IsControl(c))
            name(QStringLiteral("control characters"));
        else if (c.isHighSurrogate() && i + 1 < leftOut.size() && leftOut.at(i + 1).isLowSurrogate())
            name(QLatin1Char('"') + leftOut.mid(i++, 2) + QLatin1Char('"'));
        else
            name(QLatin1Char('"') + c + QLatin1Char('"'));
    }
    QStringList lines;
    if (count == 1)
        lines.append(QStringLiteral("This character was left out, as this box cannot take it: %1.").arg(names.first()));
    else if (count > 1)
        lines.append(QStringLiteral("%1 characters were left out, as this box cannot take them: %2%3.")
                         .arg(count)
                         .arg(names.join(QStringLiteral(", ")), more ? QStringLiteral(" and others") : QString()));
    if (cutAt > 0)
        lines.append(QStringLiteral("The rest was cut at %1 characters, the most this box holds.").arg(cutAt));
    if (!lines.isEmpty())
        MsgBox(lines.join(QLatin1Char('\n')), MsgButtons::OkOnly, MsgIcon::None, QStringLiteral("Invalid Key entry"));
}

} // namespace

// Every insertion by the user (typing, a paste by key, menu or middle button, a drop, an input
// method) passes here, with the text already changed and the cursor after what went in. Text
// set by the program has no undo step yet and is left as it is, and so is what an undo or a
// redo brings back.
class TextBox::InsertionCheck : public QValidator {
public:
    explicit InsertionCheck(TextBox* box) : QValidator(box), box_(box) {}

    State validate(QString& input, int& cursor) const override
    {
        const QString& before = box_->before_;
        if (!box_->isUndoAvailable() || box_->restoring_ || box_->settling_ || input == before)
            return Acceptable;
        // What follows the cursor was there before; what precedes it, up to where the two texts
        // part, is what went in.
        const qsizetype after = input.size() - cursor;
        if (cursor < 0 || after < 0 || after > before.size()
            || QStringView(before).last(after) != QStringView(input).sliced(cursor))
            return Acceptable;
        qsizetype start = 0;
        const qsizetype startLimit = std::min<qsizetype>(cursor, before.size() - after);
        while (start < startLimit && input.at(start) == before.at(start))
            ++start;
        const QString inserted = input.mid(start, cursor - start);
        QString leftOut;
        QString kept = OneLinePart(StorablePart(inserted, &leftOut), &leftOut);
        bool refused = false;
        if (box_->keyAllows_ && !box_->keyChecked_) {
            kept = KeyRulePart(kept, input.left(start), input.mid(cursor), &leftOut, &refused);
            // A rule that refuses silently: the box takes the paste whole or not at all (the
            // line edit puts its text back as it was).
            if (refused && !box_->keyRefused_) {
                QApplication::beep();
                return Invalid;
            }
        }
        // As typing stops at the maximum length, so does a paste; the text already there stays.
        int cutAt = 0;
        const qsizetype others = input.size() - inserted.size();
        if (box_->maxLength_ > 0 && others + kept.size() > box_->maxLength_) {
            kept.truncate(std::max<qsizetype>(0, box_->maxLength_ - others));
            // Never half a character.
            if (!kept.isEmpty() && kept.back().isHighSurrogate())
                kept.chop(1);
            cutAt = box_->maxLength_;
        }
        if (kept == inserted)
            return Acceptable;
        // Changing the text here would cost the box its undo steps: the line edit puts the text
        // back as it was, and what is kept goes in afterwards as an undo step of its own.
        // One character left out of one that came (a key the line edit took itself) is told as
        // a typed key is.
        const bool oneKey = leftOut == inserted
                            && (inserted.size() == 1 || (inserted.size() == 2 && inserted.at(0).isHighSurrogate()));
        box_->pending_ = Pending{before, int(start), int(before.size() - after - start), kept, leftOut, cutAt,
                                 oneKey ? (refused ? Pending::ByRule : Pending::ByCodePage) : Pending::Listed};
        if (box_->eventDepth_ == 0)
            QTimer::singleShot(0, box_, [box = box_] { box->Settle(); });
        return Invalid;
    }

private:
    // The characters the key rule lets in, each judged as a typed key would be: the first with
    // the text as it was (a selection typed over still in it), the next with those before it in.
    QString KeyRulePart(const QString& inserted, const QString& head, const QString& tail, QString* leftOut,
                        bool* refused) const
    {
        QString kept;
        for (qsizetype i = 0; i < inserted.size(); ++i) {
            const int code = inserted.at(i).unicode();
            if (box_->keyAllows_(code, i == 0 ? box_->before_ : head + kept + tail)) {
                kept += inserted.at(i);
            } else {
                *leftOut += inserted.at(i);
                *refused = true;
            }
        }
        return kept;
    }

    TextBox* box_;
};

TextBox::TextBox(QWidget* parent) : QLineEdit(parent)
{
    setValidator(new InsertionCheck(this));
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) { before_ = text; });
}

void TextBox::SetMaxLength(int length)
{
    maxLength_ = length;
}

void TextBox::SetKeyRule(std::function<bool(int keyAscii, const QString& text)> allows,
                         std::function<void(int keyAscii)> refused)
{
    keyAllows_ = std::move(allows);
    keyRefused_ = std::move(refused);
}

void TextBox::Settle()
{
    if (!pending_)
        return;
    const Pending pending = *std::exchange(pending_, std::nullopt);
    if (text() == pending.before) {
        setSelection(pending.start, pending.replaced);
        if (!pending.kept.isEmpty()) {
            settling_ = true;
            insert(pending.kept);
            settling_ = false;
            // A step of the cursor ends the undo step, so that what is typed next is undone
            // apart from the paste.
            cursorBackward(false);
            cursorForward(false);
        }
    }
    if (pending.told == Pending::ByRule && keyRefused_)
        keyRefused_(pending.leftOut.at(0).unicode());
    else if (pending.told == Pending::ByCodePage && !IsControl(pending.leftOut.at(0)))
        RefuseCharacter(pending.leftOut);
    else
        TellLeftOut(pending.leftOut, pending.cutAt);
}

bool TextBox::event(QEvent* event)
{
    ++eventDepth_;
    const bool handled = QLineEdit::event(event);
    --eventDepth_;
    if (eventDepth_ == 0)
        Settle();
    return handled;
}

void TextBox::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo)) {
        restoring_ = true;
        QLineEdit::keyPressEvent(event);
        restoring_ = false;
        return;
    }
    const QString typed = event->text();
    const bool isCharacter = typed.size() == 1 && (typed.at(0).isPrint() || event->key() == Qt::Key_Backspace);
    if (isCharacter && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        const int code = event->key() == Qt::Key_Backspace ? 8 : typed.at(0).unicode();
        if (keyAllows_ && !keyAllows_(code, text())) {
            if (keyRefused_)
                keyRefused_(code);
            event->accept();
            return;
        }
        if (code != 8) {
            if (!FitsCodePage(typed)) {
                RefuseCharacter(typed);
                event->accept();
                return;
            }
            if (maxLength_ > 0 && text().size() - selectedText().size() >= maxLength_) {
                event->accept();
                return;
            }
        }
        // Judged with the whole text, as the key came: not again once it is in.
        keyChecked_ = true;
        QLineEdit::keyPressEvent(event);
        keyChecked_ = false;
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TextBox::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu();
    if (!menu)
        return;
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (QAction* action : menu->actions()) {
        const bool undo = action->objectName() == QLatin1String("edit-undo");
        if (!undo && action->objectName() != QLatin1String("edit-redo"))
            continue;
        if (!disconnect(action, &QAction::triggered, this, undo ? &QLineEdit::undo : &QLineEdit::redo))
            continue;
        connect(action, &QAction::triggered, this, [this, undo] {
            restoring_ = true;
            undo ? QLineEdit::undo() : QLineEdit::redo();
            restoring_ = false;
        });
    }
    menu->popup(event->globalPos());
}

MultiLineTextBox::MultiLineTextBox(QWidget* parent) : QPlainTextEdit(parent)
{
    setTabChangesFocus(true);
}

void MultiLineTextBox::keyPressEvent(QKeyEvent* event)
{
    // A character outside the basic plane (an emoji) comes as two QChars.
    const QString typed = event->text();
    if (!typed.isEmpty() && !typed.at(0).isNull() && typed.at(0).category() != QChar::Other_Control) {
        QString leftOut;
        StorablePart(typed, &leftOut);
        if (!leftOut.isEmpty()) {
            RefuseCharacter(leftOut);
            event->accept();
            return;
        }
    }
    QPlainTextEdit::keyPressEvent(event);
}

void MultiLineTextBox::inputMethodEvent(QInputMethodEvent* event)
{
    QString leftOut;
    const QString kept = StorablePart(event->commitString(), &leftOut);
    if (leftOut.isEmpty()) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent storable(event->preeditString(), event->attributes());
    storable.setCommitString(kept, event->replacementStart(), event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&storable);
    event->accept();
    TellLeftOut(leftOut, 0);
}

void MultiLineTextBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    QPlainTextEdit::mouseDoubleClickEvent(event);
    emit doubleClicked();
}

void MultiLineTextBox::insertFromMimeData(const QMimeData* source)
{
    // What the data files can hold goes in; the user is told of all that was left out.
    QString leftOut;
    insertPlainText(StorablePart(source->text(), &leftOut));
    TellLeftOut(leftOut, 0);
}

QComboBox* NewTextCombo(QWidget* parent, int maxLength)
{
    auto* combo = new QComboBox(parent);
    combo->setEditable(true);
    auto* box = new TextBox(combo);
    box->SetMaxLength(maxLength);
    combo->setLineEdit(box);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);
    return combo;
}

void SetComboText(QComboBox* combo, const QString& text)
{
    const QSignalBlocker blocker(combo);
    combo->setCurrentIndex(-1);
    combo->setEditText(text);
}

QStringList ComboItems(const QComboBox* combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items.append(combo->itemText(i));
    return items;
}
