#include "agenda/professionals/UProfessionals.h"
#include "agenda/schedules/UFestius.h"
#include "app/wiring/Wiring.h"

void app::wireAgenda(Commands& commands)
{
    // Professionals, their timetables and the clinic's holidays.
    commands.opens<TFProfessionals>("ActionProfessionals");
    commands.opens<TFFestius>("AFestivos");
}
