/*
 * Reports failures to the user through a replaceable handler, and marks windows under destruction
 * so that on() can skip their handlers.
 */
#include "platform/forms/Guard.h"

#include <QApplication>
#include <QMessageBox>

namespace forms {

namespace {
std::function<void(const std::exception&)> errorHandler;
constexpr char destroyedMark[] = "forms_destroyed";
}  // namespace

void setErrorHandler(std::function<void(const std::exception&)> handler)
{
    errorHandler = std::move(handler);
}

void reportError(std::exception_ptr error)
{
    try {
        std::rethrow_exception(std::move(error));
    } catch (const Abort&) {
        return;
    } catch (const std::exception& failure) {
        if (errorHandler)
            return errorHandler(failure);
        QMessageBox box(QMessageBox::Critical, QApplication::translate("Guard", "Error"), failure.what());
        // Plain text shows a message holding markup characters as it is written.
        box.setTextFormat(Qt::PlainText);
        box.exec();
    }
}

void markDestroyed(QObject* window)
{
    window->setProperty(destroyedMark, true);
}

bool isBeingDestroyed(const QObject* object)
{
    // The walk up the parents makes a mark on the window count for every component inside it.
    for (; object; object = object->parent())
        if (object->property(destroyedMark).isValid())
            return true;
    return false;
}

}  // namespace forms
