/*
 * Maps the numbers stored with appointments, notes and movements to pictures from the program's
 * resources. Each function keeps its own table, built by load on the first call and reused
 * afterwards. They differ in what an unlisted number gives: stateIcon asks the patients' icons,
 * confirmationIcon falls back to "unconfirmed", and the others return a null icon.
 */
#include "agenda/book/Icons.h"

#include "patients/visits/StateIcons.h"

#include <QHash>

namespace agenda {

namespace {

// Names are resource paths without prefix and extension: "agenda/away" becomes
// ":/agenda/away.svg".
QHash<int, QIcon> load(std::initializer_list<std::pair<int, const char*>> names)
{
    QHash<int, QIcon> icons;
    for (const auto& [value, name] : names)
        icons.insert(value, QIcon(QString(":/%1.svg").arg(name)));
    return icons;
}

}  // namespace

QIcon stateIcon(int icon)
{
    // A local static is built at the first call, not before main, when there is no application
    // object for the icons yet.
    static const auto icons = load({{5, "agenda/blocked"}, {10, "agenda/away"}, {13, "agenda/holiday"}});
    return icons.value(icon, patients::stateIcon(icon));
}

QIcon confirmationIcon(int confirmation)
{
    // Several values share a picture: 1 with 14, and 2 with 15. An unlisted value such as 7 looks
    // the same as 0.
    static const auto icons = load({{0, "agenda/unconfirmed"},
                                    {1, "agenda/confirmed"},
                                    {2, "agenda/sms-queued"},
                                    {3, "patients/absent"},
                                    {14, "agenda/confirmed"},
                                    {15, "agenda/sms-queued"},
                                    {16, "agenda/sms-failed"}});
    return icons.value(confirmation, icons.value(0));
}

QIcon kindIcon(int kind)
{
    static const auto icons = load(
        {{1, "agenda/kind-1"}, {2, "agenda/kind-2"}, {3, "agenda/kind-3"}, {4, "agenda/kind-4"}, {5, "agenda/kind-5"}});
    return icons.value(kind);
}

QIcon noteIcon(int importance)
{
    static const auto icons = load(
        {{17, "agenda/note-high"}, {18, "agenda/note-medium"}, {19, "agenda/note-low"}, {20, "agenda/note-deleted"}});
    return icons.value(importance);
}

QIcon movementIcon(int movement)
{
    static const auto icons = load({{1, "patients/absent"}, {2, "agenda/copied"}, {3, "agenda/moved"}});
    return icons.value(movement);
}

}  // namespace agenda
