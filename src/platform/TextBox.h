#pragma once

#include <QLineEdit>
#include <QStringList>

#include <functional>
#include <optional>

// A text box as the program's screens expect it: the maximum length limits typing and pasting
// only and never cuts text already there; a key rule sees each character before it goes in and
// can refuse it; characters the data files' code page cannot hold are refused with a short
// message. The box is one line: it never takes a line break, tab or other control character.
class TextBox : public QLineEdit {
    Q_OBJECT
public:
    explicit TextBox(QWidget* parent = nullptr);

    // 0 means no limit.
    void SetMaxLength(int length);
    int MaxLength() const { return maxLength_; }

    // allows answers whether a character (its code; 8 is Backspace) may go in while the box
    // holds the given text. A typed key it refuses is swallowed, and refused is called with it.
    // A paste goes in as if its characters were typed one after the other: what the rule, the
    // code page or the one line refuses is left out, what passes the maximum length is cut, and
    // one message names all that was left out and says where the paste was cut. Without refused
    // a paste that holds any character the rule refuses is refused whole, with a beep: the box
    // would otherwise hold other text than the one pasted, and nobody would know. Undo brings
    // back the text as it was before a paste, and undo and redo pass no rule.
    void SetKeyRule(std::function<bool(int keyAscii, const QString& text)> allows,
                    std::function<void(int keyAscii)> refused = {});

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    class InsertionCheck;
    // Puts in what was kept of a change the box refused part of, and tells what was left out.
    void Settle();

    int maxLength_ = 0;
    std::function<bool(int, const QString&)> keyAllows_;
    std::function<void(int)> keyRefused_;
    // A typed key the rule has let through already, with the whole text before it.
    bool keyChecked_ = false;
    // An undo or a redo runs.
    bool restoring_ = false;
    // What was kept of a change goes in.
    bool settling_ = false;
    QString before_;
    // A change the box took back because it refused part of it: the text before it, the part it
    // replaced, what is kept of it, what was left out, and the length it was cut at (0 if not).
    struct Pending {
        QString before;
        int start = 0;
        int replaced = 0;
        QString kept;
        QString leftOut;
        int cutAt = 0;
        // How the user hears of it: one character as a typed key, or a list of all.
        enum Telling { Listed, ByRule, ByCodePage } told = Listed;
    };
    std::optional<Pending> pending_;
    int eventDepth_ = 0;
};

#include <QPlainTextEdit>

class QComboBox;

// An editable drop-down list whose box is a TextBox: typing is limited to maxLength characters,
// choosing or typing adds no entry to the list.
QComboBox* NewTextCombo(QWidget* parent, int maxLength);
// The entries of a drop-down list, in list order.
QStringList ComboItems(const QComboBox* combo);
// Shows a text in a drop-down list's box with no entry chosen and no handler run.
void SetComboText(QComboBox* combo, const QString& text);

// A text box of several lines, with the same code-page rule as TextBox; it tells of a
// double-click.
class MultiLineTextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit MultiLineTextBox(QWidget* parent = nullptr);

signals:
    void doubleClicked();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
};
