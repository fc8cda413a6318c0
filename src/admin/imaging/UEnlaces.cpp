/*
 * Lists the imaging programs that the database shows for this machine and opens the chosen one on
 * a patient. Mostrar keeps the patient number and opens the query before it runs the dialog,
 * because openCurrent takes both from the object on a double click. From there DIGORA is handled
 * through the clipboard and the window stays open, while any other program goes through
 * bridgeCommand and runBridge, after which the window closes.
 */
#include "admin/imaging/UEnlaces.h"

#include "admin/imaging/Bridges.h"
#include "controls/grid/DadesGrid.h"
#include "core/messages/Missatges.h"
#include "core/routines/System.h"
#include "core/session/UDMArxius.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Widgets.h"

#include <QClipboard>
#include <QGuiApplication>

using namespace forms;

TFEnlaces::TFEnlaces(QWidget* parent)
    : Dialog("FEnlaces", tr("Enlaces con aplicaciones externas"), parent),
      TApps(DMArxius.FIBDades(), "select a.*, b.icono, b.ayuda from parametres_maquina_app a "
                                 "left join parametres_app b on b.app = a.app "
                                 "where a.maquina = :maquina and a.mostrar = '1' order by a.app")
{
    m_grid = new TDadesGrid("DBAdvGrid1", &TApps,
                            {GridColumn("ICONO", tr("ICONO"), 5), GridColumn("APP", tr("Programa"), 16).stretch()},
                            {.DefaultRowHeight = 38});
    m_grid->setReadOnly(true);
    Column{heading(tr("Doble-click para abrir")), grow(m_grid), Buttons{rejectButton("sbCerrar", tr("Cerrar"))}}
        .attachTo(this);
    resize(360, 360);
    m_grid->OnDblClick.add(this, [this] { openCurrent(); });
}

void TFEnlaces::Mostrar(int patient)
{
    Pacient = patient;
    TApps.open({{"maquina", NomMaquina()}});
    exec();
}

/// Every program but DIGORA is started with the patient, and the window has done its work. DIGORA is already running
/// and is spoken to through the clipboard.
void TFEnlaces::openCurrent()
{
    // With no programs listed there is no current row to read APP and PATH from.
    if (TApps.isEmpty())
        return;
    const QString app = TApps["APP"].toString().trimmed();
    const admin::ImagingPatient patient = admin::ImagingPatient::load(TApps.connection(), Pacient);
    if (app == "DIGORA") {
        QClipboard* clipboard = QGuiApplication::clipboard();
        clipboard->setText(admin::digoraQuestion(patient));
        clipboard->setText(admin::digoraCommand(patient, clipboard->text()));
        return;
    }
    const auto command = admin::bridgeCommand(app, TApps["PATH"].toString().trimmed(), patient);
    // A program that bridgeCommand does not start leaves the window open, so that another row can
    // be tried.
    if (!command) {
        Missatge(Msg::NotAllowed, strmsgt(1), strmsg(1035));
        return;
    }
    admin::runBridge(*command);
    // Reached only when runBridge has not thrown, so a failed start does not count as an accepted
    // dialog.
    accept();
}
