#include "economics/budgets/commercial/UPptosComercPac.h"

#include "controls/labelled/DBChoice.h"
#include "controls/labelled/EditLabelO.h"
#include "controls/lookup/Find.h"
#include "core/messages/Missatges.h"
#include "core/session/Auditoria.h"
#include "core/session/UDMArxius.h"
#include "economics/budgets/commercial/CommercialClient.h"
#include "economics/ledger/Refusal.h"
#include "platform/db/Connection.h"
#include "platform/forms/Guard.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Widgets.h"

using namespace forms;

namespace economics::budgets {

TFPptosComercPac::TFPptosComercPac(QDate day, QWidget* parent)
    : Dialog("FPptosComercPac", tr("Presupuesto comercial - Datos cliente"), parent), m_day(day),
      m_name(new TEditLabelO("ePacNom", tr("Nombre"), {.Majuscules = true, .MaxLength = 30})),
      m_surname1(new TEditLabelO("ePacCognom1", tr("Apellidos"), {.Majuscules = true, .MaxLength = 30})),
      m_surname2(new TEditLabelO("ePacCognom2", tr("Apellidos"), {.Majuscules = true, .MaxLength = 30})),
      m_address(new TEditLabelO("ePacAdreca", tr("Dirección"), {.MaxLength = 70})),
      m_town(new TEditFind("ePoblacio", tr("Población"),
                           {.O_SQLConsulta = "POBLACIONS_00",
                            .O_SQLSentencia = "select pobnom, pobcodipos, pobprovincia from s_poblacions "
                                              "where pobregistre = ?",
                            .O_CodiVisible = false})),
      m_postcode(new TEditLabelO("ePacCP", tr("C. Postal"), {.width = 6, .MaxLength = 5})),
      m_phone1(new TEditLabelO("ePacTelefon1", tr("Teléfono"), {.width = 14, .MaxLength = 14})),
      m_phone2(new TEditLabelO("ePacTelefon2", tr("Teléfono 2"), {.width = 14, .MaxLength = 14})),
      m_nif(new TEditLabelO("ePacNIF", tr("N.I.F."), {.width = 14, .Majuscules = true, .MaxLength = 15}))
{
    db::Connection& db = DMArxius.FIBDades();
    m_origin = new controls::Choice(
        "eProcedencia", tr("Procedencia"),
        controls::Choice::optionsFrom(db.select("select procregistre, procnom from s_procedencias order by procnom")));
    controls::Choice::Options professionals{{db::Value(), QString()}};
    for (const db::Row& row : db.select("select p.prfregistre, e.modregistre, p.prfnomcomplert || ' - ' || m.modnom "
                                        "from s_professionals p join s_professionals_esp e on e.prfregistre = "
                                        "p.prfregistre join moduls m on m.modregistre = e.modregistre "
                                        "where p.activo = 1 order by p.prfnomcomplert, m.modnom"))
        professionals.emplace_back(QString("%1:%2").arg(row[0].toInt()).arg(row[1].toInt()), row[2].toString());
    m_professionals = new controls::Choice("eProfessional", tr("Profesional"), professionals);
    m_town->OnFound.add(this, [this] {
        if (m_town->Resultats.size() > 1)
            m_postcode->setText(m_town->Resultats[1]);
    });
    Column{
        Row{grow(m_name), grow(m_surname1), grow(m_surname2)},
        Row{grow(m_address), grow(m_town), m_postcode},
        Row{m_phone1, m_phone2, m_nif, grow(m_origin)},
        m_professionals,
        note(tr("Los datos del cliente se podrán pasar más adelante a una nueva historia clínica.")),
        Buttons{acceptButton("sbGrabar", tr("Grabar"), [this] { guarded([this] { save(); }); }),
                rejectButton("sbCancel", tr("Cancelar"))},
    }
        .attachTo(this);
}

void TFPptosComercPac::save()
{
    const QStringList chosen = m_professionals->value().toString().split(':');
    if (chosen.size() != 2) {
        MissatgeNum(81);
        return;
    }
    Client client{.name = m_name->Edit->text(),
                  .surname1 = m_surname1->Edit->text(),
                  .surname2 = m_surname2->Edit->text(),
                  .address = m_address->Edit->text(),
                  .postcode = m_postcode->Edit->text(),
                  .phone1 = m_phone1->Edit->text(),
                  .phone2 = m_phone2->Edit->text(),
                  .nif = m_nif->Edit->text(),
                  .town = m_town->found() ? m_town->code().toInt() : 0,
                  .origin = m_origin->value().toInt(),
                  .professional = chosen[0].toInt(),
                  .module = chosen[1].toInt(),
                  .day = m_day};
    CommercialClient made;
    if (!attempt([&] { made = createCommercialClient(DMArxius.FIBDades(), client); }))
        return;
    m_patient = made.patient;
    m_professional = client.professional;
    m_module = client.module;
    accept();
}

void TFPptosComercPac::formClose()
{
    core::audit(windowTitle(), "SALE");
}

}  // namespace economics::budgets
