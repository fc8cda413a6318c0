#pragma once

#include "platform/base/Error.h"

#include <QObject>

#include <functional>

/// Exceptions must not travel through Qt's own code. Whatever Qt calls (a slot, an event handler) runs its work through
/// guarded() or is connected with on(), which report a failure to the user.
namespace forms {

/// Replaces the plain message box that reports failures; an empty function restores it.
void setErrorHandler(std::function<void(const std::exception&)> handler);
/// Shows the failure, unless it is an Abort.
void reportError(std::exception_ptr error);

/// Runs `work`; false when it failed, which has been reported.
template <typename Work>
bool guarded(Work&& work)
{
    try {
        work();
        return true;
    } catch (const std::exception&) {
        reportError(std::current_exception());
        return false;
    }
}

/// Marks a window whose own members are gone, although its children may still lose the focus or be hidden.
void markDestroyed(QObject* window);
bool isBeingDestroyed(const QObject* object);

/// connect() for a handler that may throw. It takes all the signal's arguments, or none.
template <typename Sender, typename Owner, typename... Args, typename Handler>
QMetaObject::Connection on(const Sender* sender, void (Owner::*signal)(Args...), const QObject* context,
                           Handler handler)
{
    if constexpr (std::is_invocable_v<Handler>) {
        return QObject::connect(sender, signal, context, [context, handler] {
            if (!isBeingDestroyed(context))
                guarded(handler);
        });
    } else {
        return QObject::connect(sender, signal, context, [context, handler](Args... args) {
            if (!isBeingDestroyed(context))
                guarded([&] { handler(args...); });
        });
    }
}

}  // namespace forms
