#pragma once

#include <QLineEdit>
#include <QStringList>

#include <functional>

// A text box as the program's screens expect it: the maximum length limits typing and pasting
// only and never cuts text already there; a key rule sees each character before it goes in and
// can refuse it; characters the data files' code page cannot hold are refused with a short
// message, and a paste keeps the rest.
class TextBox : public QLineEdit {
    Q_OBJECT
public:
    explicit TextBox(QWidget* parent = nullptr);

    // 0 means no limit.
    void SetMaxLength(int length);
    int MaxLength() const { return maxLength_; }

    // allows answers whether a character (its code; 8 is Backspace) may go in while the box
    // holds the given text. A typed key it refuses is swallowed, and refused is called with it.
    // A paste goes in as if its characters were typed one after the other: those refused are
    // left out, and refused is called with the first of them once the paste is done. Without
    // refused a paste that holds any refused character is refused whole, with a beep: the box
    // would otherwise hold other text than the one pasted, and nobody would know. Undo and redo
    // bring back text the box held, and pass no rule.
    void SetKeyRule(std::function<bool(int keyAscii, const QString& text)> allows,
                    std::function<void(int keyAscii)> refused = {});

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    class InsertionCheck;
    void Refuse(const QString& character, int key);
    void TellRefused();

    int maxLength_ = 0;
    std::function<bool(int, const QString&)> keyAllows_;
    std::function<void(int)> keyRefused_;
    // A typed key the rule has let through already, with the whole text before it.
    bool keyChecked_ = false;
    // An undo or a redo runs.
    bool restoring_ = false;
    QString before_;
    // The first character left out of a change that the files cannot hold, and the first one
    // the key rule refused; told when the change is done.
    QString refused_;
    int refusedKey_ = 0;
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
