#pragma once

#include <QPointer>

#include <functional>
#include <vector>

/// Calls its handlers at once and in the order they were added. Unlike a signal, it lets their exceptions through to
/// whoever fired it, which is how a handler refuses what is about to happen.
template <typename... Args>
class Event {
public:
    /// The handler is called while `owner` lives.
    void add(const QObject* owner, std::function<void(Args...)> handler)
    {
        std::erase_if(m_handlers, [](const Handler& earlier) { return !earlier.owner; });
        m_handlers.push_back({owner, std::move(handler)});
    }
    void remove(const QObject* owner)
    {
        std::erase_if(m_handlers, [&](const Handler& handler) { return handler.owner == owner; });
    }
    bool isEmpty() const { return m_handlers.empty(); }

    void operator()(Args... args) const
    {
        for (const Handler& handler : std::vector(m_handlers))  // a handler may add or remove others
            if (handler.owner)
                handler.call(args...);
    }

private:
    struct Handler {
        QPointer<const QObject> owner;
        std::function<void(Args...)> call;
    };
    std::vector<Handler> m_handlers;
};
