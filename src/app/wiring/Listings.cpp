#include "app/wiring/Wiring.h"

#include "core/session/UDMArxius.h"
#include "listings/ULlistats.h"
#include "platform/db/Connection.h"

/// A group's entry is offered once the clinic has a listing in it.
void app::wireListings(Commands& commands)
{
    const std::pair<const char*, const char*> groups[]{
        {"AListados_Age", "CITACIONS"},     {"AListados_Vis", "VISITES"},       {"AListados_Pre", "PRESSUPOSTOS"},
        {"AListados_Fac", "FACTURACIO"},    {"AListados_Con", "COMPTABILITAT"}, {"AListados_Lab", "CONTROLLAB"},
        {"AListados_Mut", "MUTUES"},        {"AListadosAlmacen", "M_ESTOCS"},   {"AListados_Pac", "PACIENTS"},
        {"AListados_Prf", "PROFESSIONALS"}, {"ActionLlisTra", "TRACTAMENTS"},
    };
    QStringList used;
    for (const db::Row& row : DMArxius.FIBDades().select("select distinct grup from s_reports"))
        used << row[0].toString();
    for (const auto& [action, group] : groups)
        if (used.contains(group))
            commands.provide(action, [group] { Llistar(group, nullptr); });
}
