/*
 * Gives out two sets of dialog hooks, each one shared instance built on first use.
 */
#include "economics/frontdesk/MoneyDialogs.h"

frontdesk::MoneyDialogs& frontdesk::moneyDialogs()
{
    static MoneyDialogs dialogs;
    return dialogs;
}

frontdesk::AgendaDialogs& frontdesk::agendaDialogs()
{
    static AgendaDialogs dialogs;
    return dialogs;
}
