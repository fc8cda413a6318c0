/*
 * Holds one non-owning pointer through which other code reaches the open agenda.
 */
#include "agenda/lists/AgendaLink.h"

namespace agenda {

namespace {

AgendaLink* registered = nullptr;

}  // namespace

AgendaLink* openAgenda()
{
    return registered;
}

void setOpenAgenda(AgendaLink* agenda)
{
    registered = agenda;
}

}  // namespace agenda
