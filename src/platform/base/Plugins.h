#pragma once

#include "platform/base/Error.h"

#include <QObject>
#include <QString>

/// Plugins beside the program: the parts that few windows need and whose libraries, linked in, would weigh on every
/// start. Each is loaded the first time it is wanted, from the program's folder or the one AMBRELA_PLUGINS names.
namespace plugins {

/// The instance of the plugin of that file name, loaded on first use; null when it cannot be loaded, with the reason
/// in `why`.
QObject* instance(const QString& name, QString* why);

/// Whether the plugin of that file name has been loaded.
bool loaded(const QString& name);

/// The message in the session's language whose %1 takes the reason a plugin cannot be loaded.
QString failure(const char* context, const char* message, const QString& why);

/// A plugin that gives one interface, declared once beside it:
/// `inline constexpr plugins::Plugin<Codecs> codecs{"ambrela-codecs", "imaging", QT_TRANSLATE_NOOP(...)};`
template <class Interface>
class Plugin {
public:
    /// `message` is said when the plugin cannot be loaded, translated in `context`; its %1 takes the reason.
    constexpr Plugin(const char* name, const char* context, const char* message)
        : m_name(name), m_context(context), m_message(message)
    {
    }

    /// The interface, the plugin loaded on first use; throws Error when it cannot be loaded.
    Interface& operator()() const
    {
        QString why;
        if (auto* found = qobject_cast<Interface*>(instance(m_name, &why)))
            return *found;
        throw Error(failure(m_context, m_message, why));
    }
    bool isLoaded() const { return loaded(m_name); }

private:
    const char* m_name;
    const char* m_context;
    const char* m_message;
};

}  // namespace plugins
