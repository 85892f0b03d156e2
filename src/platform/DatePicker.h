#pragma once

#include <QDate>
#include <QDateEdit>

// A date-only picker: the regional short date in a box, with a month calendar dropping down.
// DateClick comes only from the user, when a date is chosen in the calendar or typed and left;
// a date set from code signals nothing.
//
// Typing works as in other desktop date boxes: a click, Home or End selects a part of the date
// and digits replace that part, and a separator typed at the end of a part goes on to the next;
// with the whole text selected a whole date can be typed or pasted. What is typed stays as typed,
// separators included, and is taken when the box is left or Enter is pressed. A typed date that
// cannot be taken (a day that does not exist, an unreadable text, a date outside the box's
// range) is refused with a message, and the box shows the date it holds. Tab leaves the box.
class DatePicker : public QDateEdit {
    Q_OBJECT
public:
    explicit DatePicker(QWidget* parent = nullptr);

    QDate Value() const { return date(); }
    // Shows the date, held to the earliest date; no handler runs.
    void SetValue(const QDate& date);
    void SetMinDate(const QDate& date);

    // Chooses a date as the user would.
    void ClickDate(const QDate& date);

signals:
    void DateClick(const QDate& date);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // The longest text a date is typed as ("12/31/2027", "2027-12-31").
    static constexpr int MaxTypedLength = 10;

    void UserChose();
    void SelectSection(int index);
    bool TypeAsText(QKeyEvent* event);
    void PasteTyped(const QString& text);
    // Where the part of the typed text that holds the position begins.
    static int PartStart(const QString& text, int position);
    void SelectTypedPart(int start);
    void ShowText(const QString& text);
    void ShowTyped(const QString& text, int cursor);
    void ShowHeld();
    // Reads the typed text, if any: false, after saying why, when it is no date the box takes.
    bool TakeTyped();

    QDate signalled_;
    // Date characters have been typed and the box shows them as typed.
    bool typing_ = false;
    // A key the box's own editing handles runs.
    bool stepping_ = false;
    // The box's own menu is open.
    bool ownMenu_ = false;
};
