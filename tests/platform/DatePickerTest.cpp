#include "platform/DatePicker.h"
#include "platform/MenuKey.h"
#include "platform/MessageBox.h"
#include "support/UserInput.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QTimer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

TEST(DatePickerTest, ADateTypedPartByPartIsShownAsTypedAndOneThatDoesNotExistIsRefusedByName)
{
    MessageScript script;
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* box = new DatePicker(&window);
    box->SetValue(QDate(2027, 1, 15));
    layout->addWidget(box);
    auto* next = new QPushButton(QStringLiteral("Load Grid"), &window);
    layout->addWidget(next);
    QList<QDate> chosen;
    QObject::connect(box, &DatePicker::DateClick, [&chosen](const QDate& date) { chosen.append(date); });
    ShowAtRealSize(&window);
    const auto enter = [&] {
        ClickAt(box, QPoint(6, box->height() / 2));
        ASSERT_TRUE(box->hasFocus());
        PressKey(Qt::Key_Home);
    };

    // Each separator goes on to the next part of the date, inside the box, and what is typed
    // stays as typed: no day is held to the month.
    enter();
    TypeText("2/30/2027");
    EXPECT_TRUE(box->hasFocus());
    EXPECT_EQ(box->text(), "2/30/2027");
    EXPECT_EQ(box->Value(), QDate(2027, 1, 15));
    // Left, the day that does not exist is refused by name, and the box shows the date it holds.
    PressKey(Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_TRUE(next->hasFocus());
    EXPECT_EQ(box->Value(), QDate(2027, 1, 15));
    EXPECT_EQ(box->text(), "1/15/2027");
    ASSERT_EQ(script.Shown().size(), 1);
    EXPECT_EQ(script.Shown()[0].Prompt, "There is no date 2/30/2027. The box keeps 1/15/2027.");
    EXPECT_TRUE(chosen.isEmpty());

    // A date that exists, typed part by part, is the date taken when the box is left.
    enter();
    TypeText("3/2/");
    EXPECT_EQ(box->text(), "3/2/2027");
    PressKey(Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(box->Value(), QDate(2027, 3, 2));
    EXPECT_EQ(chosen, QList<QDate>{QDate(2027, 3, 2)});
    EXPECT_EQ(script.Shown().size(), 1);
}

TEST(DatePickerTest, APastedDateIsTakenAsPastedOrRefusedByName)
{
    MessageScript script;
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* box = new DatePicker(&window);
    box->SetValue(QDate(2027, 3, 5));
    layout->addWidget(box);
    auto* next = new QPushButton(QStringLiteral("Load Grid"), &window);
    layout->addWidget(next);
    ShowAtRealSize(&window);
    const auto paste = [&](const QString& text) {
        ClickAt(box, QPoint(6, box->height() / 2));
        ASSERT_TRUE(box->hasFocus());
        QApplication::clipboard()->setText(text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    };

    // The whole date pasted over the whole text is the date taken, as if it had been typed.
    paste(QStringLiteral("4/1/2027"));
    EXPECT_EQ(box->text(), "4/1/2027");
    PressKey(Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_TRUE(next->hasFocus());
    EXPECT_EQ(box->Value(), QDate(2027, 4, 1));
    EXPECT_TRUE(script.Shown().isEmpty());

    // A pasted day that does not exist is refused by name, not made into another date.
    paste(QStringLiteral("2/30/2027"));
    PressKey(Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(box->Value(), QDate(2027, 4, 1));
    EXPECT_EQ(box->text(), "4/1/2027");
    ASSERT_EQ(script.Shown().size(), 1);
    EXPECT_EQ(script.Shown()[0].Prompt, "There is no date 2/30/2027. The box keeps 4/1/2027.");
}

TEST(DatePickerTest, TheMenuKeyOpensTheMenuOverAHalfTypedDateAndKeepsIt)
{
    MessageScript script;
    InstallMenuKeyRule();
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* box = new DatePicker(&window);
    box->SetValue(QDate(2027, 3, 5));
    layout->addWidget(box);
    layout->addWidget(new QPushButton(QStringLiteral("Load Grid"), &window));
    ShowAtRealSize(&window);
    ClickAt(box, QPoint(6, box->height() / 2));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    TypeText("4/1");
    ASSERT_EQ(box->text(), "4/1");

    bool menuShown = false;
    QTimer::singleShot(0, [&menuShown] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            menuShown = true;
            menu->close();
        }
    });
    PressKey(Qt::Key_Menu);
    QApplication::processEvents();
    EXPECT_TRUE(menuShown);
    EXPECT_TRUE(script.Shown().isEmpty());
    EXPECT_EQ(box->text(), "4/1");

    // Finished and left, the date is the one typed. (The test platform gives the focus back
    // to no window once a menu closes; the window system gives it back to the box.)
    window.activateWindow();
    box->setFocus(Qt::PopupFocusReason);
    QApplication::processEvents();
    TypeText("/2027");
    PressKey(Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(box->Value(), QDate(2027, 4, 1));
    EXPECT_TRUE(script.Shown().isEmpty());

    // Any other menu (the screen's own, opened by the pointer) acts on the date as typed.
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    TypeText("5/6/2027");
    QMenu other;
    other.addAction(QStringLiteral("Load Grid"));
    QTimer::singleShot(0, &other, [&other] { other.close(); });
    other.exec(window.mapToGlobal(QPoint(0, 0)));
    QApplication::processEvents();
    EXPECT_EQ(box->Value(), QDate(2027, 5, 6));
    EXPECT_TRUE(script.Shown().isEmpty());
}

} // namespace
