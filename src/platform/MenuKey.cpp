/*
 * A filter on the whole application turns the Menu key, or Shift+F10, pressed on the focused
 * widget into a keyboard context-menu event sent to that widget. It also swallows the window
 * system's own keyboard context-menu event on windows, so the menu opens only once.
 * KeyboardMenuPoint chooses where that event lands: the lower edge of an item view's current row,
 * a text cursor, or the widget's middle. InstallMenuKeyRule does nothing until the application
 * object exists, and does nothing after its first successful call.
 */
#include "platform/MenuKey.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>

namespace {

bool IsMenuKey(const QKeyEvent* key)
{
    // The keypad flag is dropped, so a Menu or F10 key reported as coming from the keypad still
    // matches.
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    return (key->key() == Qt::Key_Menu && modifiers == Qt::NoModifier)
           || (key->key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier);
}

class MenuKeyRule : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only context-menu events aimed at a window are dropped; the one this filter sends goes
        // to the focused widget, so it is not caught here.
        if (event->type() == QEvent::ContextMenu && watched->isWindowType()
            && static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard)
            return true; // the key itself opens the menu, below
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        // Seen once, where the key lands first; an open menu keeps its keys.
        QWidget* control = QApplication::focusWidget();
        if (!IsMenuKey(key) || watched != control || !control->isEnabled() || QApplication::activePopupWidget())
            return false;
        // Holding the key down opens one menu, not one per repeat.
        if (key->isAutoRepeat())
            return true;
        const QPoint at = KeyboardMenuPoint(control);
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, control->mapToGlobal(at), key->modifiers());
        QApplication::sendEvent(control, &menu);
        return true;
    }
};

} // namespace

QPoint KeyboardMenuPoint(QWidget* control)
{
    if (auto* view = qobject_cast<QAbstractItemView*>(control)) {
        QWidget* area = view->viewport();
        const QModelIndex current = view->currentIndex();
        if (!current.isValid())
            return area->mapTo(view, QPoint(0, 0));
        view->scrollTo(current);
        // On the row's lower edge, so that the menu leaves the row it works on readable.
        const QRect cell = view->visualRect(current).intersected(area->rect());
        return area->mapTo(view, QPoint(cell.center().x(), cell.bottom()));
    }
    const QRect cursor = control->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    // A cursor rectangle counts only if its centre lies inside the widget; otherwise the widget's
    // centre is used.
    return cursor.isValid() && control->rect().contains(cursor.center()) ? cursor.center() : control->rect().center();
}

void InstallMenuKeyRule()
{
    static MenuKeyRule* rule = nullptr;
    if (rule || !QCoreApplication::instance())
        return;
    rule = new MenuKeyRule;
    // Parented to the application, so it is deleted along with it.
    rule->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(rule);
}
