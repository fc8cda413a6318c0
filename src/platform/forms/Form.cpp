#include "platform/forms/Form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMdiSubWindow>

namespace forms {

namespace {

bool isWindowBase(const QObject* object)
{
    return qobject_cast<const Form*>(object) || qobject_cast<const QDialog*>(object);
}

}  // namespace

bool Steps::runClosingSteps()
{
    bool agreed = false;
    guarded([&] { agreed = formCloseQuery(); });
    if (agreed)
        guarded([this] { formClose(); });  // a failure here, such as a dead server, must not trap the user
    return agreed;
}

Form::Form(const QString& name, const QString& title, QWidget* parent) : QWidget(parent)
{
    setObjectName(name);
    setWindowTitle(title);
    setAutoFillBackground(true);
}

void Form::prepare()
{
    if (!std::exchange(m_prepared, true))
        formShow();
}

void Form::showEvent(QShowEvent* event)
{
    m_closed = false;
    guarded([this] { prepare(); });
    QWidget::showEvent(event);
}

void Form::closeEvent(QCloseEvent* event)
{
    if (m_closed)
        return event->accept();
    m_closed = runClosingSteps();
    event->setAccepted(m_closed);
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()); frame && m_closed)
        QMetaObject::invokeMethod(frame, &QWidget::close, Qt::QueuedConnection);
}

Dialog::Dialog(const QString& name, const QString& title, QWidget* parent)
    : QDialog(parent ? parent : QApplication::activeWindow())
{
    setObjectName(name);
    setWindowTitle(title);
}

int Dialog::exec()
{
    m_closed = false;
    m_prepared = true;
    formShow();
    return m_closed ? result() : QDialog::exec();
}

void Dialog::done(int result)
{
    setResult(result);
    if (!m_closed)
        m_closed = runClosingSteps();
    if (m_closed)
        QDialog::done(result);
    else
        setResult(Rejected);
}

void Dialog::showEvent(QShowEvent* event)
{
    m_closed = false;
    if (!std::exchange(m_prepared, true))
        guarded([this] { formShow(); });
    QDialog::showEvent(event);
}

Panel::Panel(const QString& name, QWidget* parent) : QWidget(parent)
{
    setObjectName(name);
}

QWidget* ownerOf(const QObject* component)
{
    QObject* owner = component->parent();
    while (owner && !isWindowBase(owner) && !qobject_cast<Frame*>(owner))
        owner = owner->parent();
    return static_cast<QWidget*>(owner);
}

QWidget* windowOf(QWidget* widget)
{
    while (!isWindowBase(widget) && !widget->isWindow())
        widget = widget->parentWidget();
    return widget;
}

}  // namespace forms
