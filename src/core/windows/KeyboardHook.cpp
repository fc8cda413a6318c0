#include "core/windows/KeyboardHook.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>

namespace core {

namespace {

template <class... Classes>
bool isOneOf(const QWidget& widget)
{
    return (qobject_cast<const Classes*>(&widget) || ...);
}

/// The value on the control, or on the composite control or window that it is part of.
QVariant inherited(const QWidget& control, const char* property)
{
    const QWidget* widget = &control;
    while (!widget->property(property).isValid() && !widget->isWindow())
        widget = widget->parentWidget();
    return widget->property(property);
}

/// A grid's editor commits with Enter, and the toolkit's own dialogs accept with it.
bool hasItsOwnUseForEnter(const QWidget& control)
{
    for (const QWidget* widget = &control; !widget->isWindow(); widget = widget->parentWidget()) {
        if (isOneOf<QAbstractItemView>(*widget))
            return true;
    }
    const QWidget& window = *control.window();
    return inherited(control, "keepsEnter").toBool() || window.windowType() == Qt::Popup ||
           window.objectName() == "FConsultes" || window.inherits("QFileDialog") || window.inherits("QInputDialog");
}

bool movesOnWithEnter(const QWidget& control)
{
    return isOneOf<QLineEdit, QAbstractSpinBox, QComboBox, QCheckBox, QRadioButton, QTabBar>(control) &&
           !hasItsOwnUseForEnter(control);
}

void press(QWidget& control, Qt::Key key, const QString& text)
{
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(&control, &event);
}

}  // namespace

KeyboardHook::KeyboardHook()
{
    qApp->installEventFilter(this);
}

bool KeyboardHook::eventFilter(QObject* receiver, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || receiver != QApplication::focusWidget() ||
        QApplication::activePopupWidget())
        return false;
    const auto& key = static_cast<const QKeyEvent&>(*event);
    QWidget& control = *QApplication::focusWidget();
    if (key.modifiers() & ~Qt::KeypadModifier)
        return false;

    if ((key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) && movesOnWithEnter(control)) {
        press(control, Qt::Key_Tab, "\t");
        return true;
    }
    if (key.key() == Qt::Key_Period && key.modifiers() & Qt::KeypadModifier && inherited(control, "tag") == -1) {
        press(control, Qt::Key_Comma, ",");
        return true;
    }
    return false;
}

}  // namespace core
