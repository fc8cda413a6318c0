#include "app/wiring/Wiring.h"

#include "listings/ULlistats.h"

void app::wireListings(Commands& commands)
{
    const std::pair<const char*, const char*> groups[]{
        {"AListados_Age", "CITACIONS"},     {"AListados_Vis", "VISITES"},       {"AListados_Pre", "PRESSUPOSTOS"},
        {"AListados_Fac", "FACTURACIO"},    {"AListados_Con", "COMPTABILITAT"}, {"AListados_Lab", "CONTROLLAB"},
        {"AListados_Mut", "MUTUES"},        {"AListadosAlmacen", "M_ESTOCS"},   {"AListados_Pac", "PACIENTS"},
        {"AListados_Prf", "PROFESSIONALS"}, {"ActionLlisTra", "TRACTAMENTS"},
    };
    for (const auto& [action, group] : groups)
        commands.provide(action, [group] { Llistar(group, nullptr); });
}
