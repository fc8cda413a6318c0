#include "agenda/affected/UCitAfect.h"
#include "agenda/lists/UCitesPacient.h"
#include "agenda/online/UCitaOnLine.h"
#include "agenda/professionals/UProfessionals.h"
#include "agenda/recalls/UAvisos.h"
#include "agenda/schedules/UFestius.h"
#include "agenda/waiting/ULlistes.h"
#include "agenda/window/UCitacions.h"
#include "app/wiring/Wiring.h"
#include "core/windows/MainWindow.h"

void app::wireAgenda(Commands& commands)
{
    commands.provide("ActionCitacions", [] {
        if (requireProfessional())
            ObrirFormulari<TFCitacions>();
    });

    // Professionals, their timetables and the clinic's holidays.
    commands.opens<TFProfessionals>("ActionProfessionals");
    commands.opens<TFFestius>("AFestivos");
    commands.opens<TFCitAfect>("ActionCitAfect");
    commands.opens<TFAvisos>("ActionAvisos");

    // A patient's appointments float over the agenda, which opens first when there is one.
    commands.provide("ActionCitesPacient", [] {
        if (!requireProfessional())
            return;
        if (QAction* agenda = core::mainAction("ActionCitacions"))
            agenda->trigger();
        TFCitesPacient::open();
    });

    // The waiting lists and the on-line appointments float over the other windows, one of each.
    commands.provide("AlistasEspera", [] { TFLlistes::open(); });
    commands.provide("ACitaOnLine", [] { TFCitaOnLine::open(); });
}
