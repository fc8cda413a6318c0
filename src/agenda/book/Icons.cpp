#include "agenda/book/Icons.h"

#include <QHash>

namespace agenda {

namespace {

QHash<int, QIcon> load(std::initializer_list<std::pair<int, const char*>> names)
{
    QHash<int, QIcon> icons;
    for (const auto& [value, name] : names)
        icons.insert(value, QIcon(QString(":/agenda/%1.svg").arg(name)));
    return icons;
}

}  // namespace

QIcon stateIcon(int icon)
{
    static const auto icons = load({{0, "pending"},
                                    {1, "arrived"},
                                    {2, "visited"},
                                    {3, "absent"},
                                    {4, "in-course"},
                                    {5, "blocked"},
                                    {10, "away"},
                                    {13, "holiday"}});
    return icons.value(icon);
}

QIcon confirmationIcon(int confirmation)
{
    static const auto icons = load({{0, "unconfirmed"},
                                    {1, "confirmed"},
                                    {2, "sms-queued"},
                                    {3, "absent"},
                                    {14, "confirmed"},
                                    {15, "sms-queued"},
                                    {16, "sms-failed"}});
    return icons.value(confirmation, icons.value(0));
}

QIcon kindIcon(int kind)
{
    static const auto icons = load({{1, "kind-1"}, {2, "kind-2"}, {3, "kind-3"}, {4, "kind-4"}, {5, "kind-5"}});
    return icons.value(kind);
}

QIcon noteIcon(int importance)
{
    static const auto icons = load({{17, "note-high"}, {18, "note-medium"}, {19, "note-low"}, {20, "note-deleted"}});
    return icons.value(importance);
}

QIcon movementIcon(int movement)
{
    static const auto icons = load({{1, "absent"}, {2, "copied"}, {3, "moved"}});
    return icons.value(movement);
}

}  // namespace agenda
