#include "economics/insurers/UConceptosManuales.h"

#include "controls/Controls.h"
#include "controls/grid/DadesGridFooter.h"
#include "core/messages/Missatges.h"
#include "core/session/UDMArxius.h"
#include "economics/insurers/InsurerOperations.h"
#include "platform/forms/Components.h"

#include <QCheckBox>
#include <QLineEdit>

#include <cmath>

using namespace forms;
using namespace economics::insurers;

namespace {

db::Connection& database()
{
    return DMArxius.FIBDades();
}

}  // namespace

TFConceptosManuales::TFConceptosManuales(QWidget* parent)
    : Dialog("FConceptosManuales", tr("Conceptos manuales"), parent),
      m_concepts(database(), "select l.*, c.cofdescripcio from visites_tractaments l "
                             "left join conceptes_factures_m c on c.cofregistre = l.cofregistre "
                             "where l.trfregistre = :trfregistre and l.data between :data_ini and :data_fin "
                             "and l.concepte_manual_emp = :empregistre and l.factura_mutua = 0 "
                             "and l.pfraregistre = 0 and l.factura_manual = 1 and l.visregistre = 0 "
                             "order by l.data, l.trvregistre")
{
    m_insurerName = new TEditLabelO("eMutua", tr("Mutua"), {.width = 30, .Editable = false});
    m_companyName = new TEditLabelO("eEmpresa", tr("Empresa"), {.width = 24, .Editable = false});
    m_concept = new TEditFind("dbFConcepto", tr("Concepto"),
                              {.O_SQLConsulta = "CONCEPTESFRA_00",
                               .O_SQLSentencia = "select cofdescripcio, cofregistre from conceptes_factures_m "
                                                 "where cofregistre = :codi",
                               .WidthCodi = 5,
                               .WidthDisplay = 26});
    m_patient = new TEditFind("dbFPaciente", tr("Paciente"),
                              {.O_SQLConsulta = "PACIENTS_HISTORIA_CODI",
                               .O_SQLSentencia = "select pacnomcomplert, pacregistre from s_pacients "
                                                 "where pachistorian = :codi",
                               .WidthCodi = 7,
                               .WidthDisplay = 26});
    m_professional = new TEditFind("dbFProfesional", tr("Profesional"),
                                   {.O_SQLConsulta = "PROFESSIONALS_00",
                                    .O_SQLSentencia = "select prfnomcomplert, prfregistre from s_professionals "
                                                      "where prfregistre = :codi",
                                    .WidthCodi = 5,
                                    .WidthDisplay = 26});
    m_date = new TDtLabel("dtData", tr("Fecha"));
    m_units = new TEditLabelO("eUnitats", tr("Unidades"), {.width = 5, .O_Calculadora = true});
    m_price = new TEditLabelO("eImport", tr("Importe"), {.width = 10, .O_Calculadora = true});
    m_remarks = named("eObservacions", new QLineEdit);
    m_remarks->setMaxLength(250);
    m_settles =
        named("cbAplica", new QCheckBox(tr("Aplicar este importe en el cálculo de la liquidación del profesional")));
    m_grid = new TDadesGrid(
        "DadesGrid2", &m_concepts,
        {GridColumn("TEXTE", tr("Texto"), 30).stretch(), GridColumn("UNITATS", tr("Und."), 4).centred(),
         GridColumn("IMPORTE_MUTUA", tr("Importe "), 10).money(), GridColumn("TOTAL_MUTUA", tr("Total "), 10).money(),
         GridColumn("APLICA_COMISION_CONCEPTO", tr("Ap."), 3).check()});
    m_grid->setReadOnly(true);
    auto* footer = new TDadesGridFooter("DadesGridFooter2", m_grid, {{"UNITATS", coSum}, {"TOTAL_MUTUA", coSum}});
    Column{
        Row{m_insurerName, m_companyName, stretch()},
        grow(footer->withGrid()),
        m_concept,
        m_patient,
        m_professional,
        Row{m_date, m_units, m_price, stretch()},
        new controls::Labelled("lObserv", tr("Observ."), m_remarks),
        m_settles,
        Buttons{button("bNou", tr("Nuevo"), "list-add", [this] { startNew(); }),
                button("bGrabar", tr("Grabar"), "document-save", [this] { save(); }),
                button("bBorrar", tr("Borrar"), "edit-delete", [this] { remove(); }),
                rejectButton("bCerrar", tr("Cerrar"))},
    }
        .attachTo(this);
    resize(720, 560);
    m_concepts.afterScroll.add(this, [this] { showCurrent(); });
}

void TFConceptosManuales::Mostrar(int insurer, int company, QDate first, QDate last)
{
    m_insurer = insurer;
    m_company = company;
    m_first = first;
    m_last = last;
    m_insurerName->setText(
        database()
            .selectValue("select trfdescripcio from tarifes where trfregistre = :tarifa", {{"tarifa", insurer}})
            .toString());
    m_companyName->setText(
        database().selectValue("select empnom from s_empreses where empregistre = :e", {{"e", company}}).toString());
    reload();
    exec();
}

void TFConceptosManuales::reload()
{
    m_concepts.open(
        {{"trfregistre", m_insurer}, {"empregistre", m_company}, {"data_ini", m_first}, {"data_fin", m_last}});
    if (m_concepts.isEmpty())
        startNew();
    else
        showCurrent();
}

void TFConceptosManuales::showCurrent()
{
    if (m_concepts.isEmpty())
        return;
    m_editing = m_concepts["TRVREGISTRE"].toInt();
    m_concept->setCode(m_concepts["COFREGISTRE"]);
    const db::Value history = database().selectValue("select pachistorian from s_pacients where pacregistre = :p",
                                                     {{"p", m_concepts["PACREGISTRE"]}});
    m_patient->setCode(m_concepts["PACREGISTRE"].toInt() > 0 ? history : db::Value());
    m_professional->setCode(m_concepts["PRFREGISTRE"].toInt() > 0 ? m_concepts["PRFREGISTRE"] : db::Value());
    m_date->setDate(m_concepts["DATA"].toDate());
    m_units->setNumber(m_concepts["UNITATS"].toInt());
    m_price->setNumber(m_concepts["IMPORTE_MUTUA"].toDecimal());
    m_remarks->setText(m_concepts["OBSERVACIONS"].toString());
    m_settles->setChecked(m_concepts["APLICA_COMISION_CONCEPTO"].toInt() == 1);
}

void TFConceptosManuales::startNew()
{
    m_editing = 0;
    m_concept->clear();
    m_patient->clear();
    m_professional->clear();
    m_date->setDate(m_last);
    m_units->setNumber(1);
    m_price->setNumber(0);
    m_remarks->clear();
    m_settles->setChecked(false);
    m_date->setFocus();
}

void TFConceptosManuales::save()
{
    const auto keyOf = [](TEditFind* find) { return find->found() ? find->found()[1].toInt() : 0; };
    const ManualLine line{.key = m_editing,
                          .insurer = m_insurer,
                          .company = m_company,
                          .date = m_date->date(),
                          .conceptKey = m_concept->code().isEmpty() ? 0 : keyOf(m_concept),
                          .patient = m_patient->code().isEmpty() ? 0 : keyOf(m_patient),
                          .professional = m_professional->code().isEmpty() ? 0 : keyOf(m_professional),
                          .units = int(std::lround(m_units->O_Calculadora_Float().toDouble())),
                          .price = m_price->O_Calculadora_Float(),
                          .remarks = m_remarks->text(),
                          .countsForSettlement = m_settles->isChecked()};
    if (!line.date.isValid()) {
        Missatge(Msg::NotAllowed, tr("Atención"), tr("Introduzca una fecha válida"));
        return;
    }
    int saved = 0;
    if (!economics::attempt([&] { saved = saveManualLine(database(), line); }))
        return;
    reload();
    m_concepts.locate("TRVREGISTRE", saved);
    emit conceptsChanged();
}

void TFConceptosManuales::remove()
{
    if (m_editing == 0 || !PreguntaSiNo(tr("Quieres borrar el registro?")))
        return;
    if (economics::attempt([&] { deleteManualLine(database(), m_editing); })) {
        reload();
        emit conceptsChanged();
    }
}
