#include "agenda/professionals/UProfessionals.h"
#include "agenda/schedules/UFestius.h"
#include "agenda/window/UCitacions.h"
#include "app/wiring/Wiring.h"

void app::wireAgenda(Commands& commands)
{
    commands.provide("ActionCitacions", [] {
        if (requireProfessional())
            ObrirFormulari<TFCitacions>();
    });

    // Professionals, their timetables and the clinic's holidays.
    commands.opens<TFProfessionals>("ActionProfessionals");
    commands.opens<TFFestius>("AFestivos");
}
