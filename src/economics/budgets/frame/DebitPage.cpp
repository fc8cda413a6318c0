/*
 * Builds the direct debit form over the budgets data set that the owner hands in, so what is typed
 * goes into that set's current record and the page has no save of its own. The owner steers it
 * through setEditing and setCaptureEnabled. The capture button only emits a signal, and filling in
 * the patient's data is left to whoever listens.
 */
#include "economics/budgets/frame/DebitPage.h"

#include "controls/labelled/DBChkLabel.h"
#include "controls/labelled/DBChoice.h"
#include "controls/labelled/DBEditLabel.h"
#include "controls/lookup/Find.h"
#include "economics/budgets/records/Budgets.h"
#include "platform/data/DataSet.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Widgets.h"

#include <QPushButton>

using namespace forms;

namespace economics::budgets {

DebitPage::DebitPage(data::DataSet& budgets) : Panel("TSDomiciliacio"), m_budgets(budgets)
{
    auto* information = note(tr("<b>Datos obligatorios para las domiciliaciones</b><br/><b>IMPORTANTE</b><br/>"
                                "Los Datos SEPA son obligatorios para poder generar los archivos SEPA.<br/>"
                                "Para iniciar la facturación automática, el importe total ha de estar totalmente "
                                "distribuido."));
    information->setTextFormat(Qt::RichText);
    m_capture =
        button("sbCapturar", tr("Capturar datos paciente"), "document-import", [this] { emit captureRequested(); });
    // The town's key is kept in DOM_POBREGISTRE. The assignments count the selected columns from
    // 0, so 1 is pobprovincia and 2 is pobcodipos; changing the column order means changing these
    // numbers too.
    auto* town = new TDBFind("eDomPoblacio", tr("Población"), budgets, "DOM_POBREGISTRE",
                             {.O_SQLConsulta = "POBLACIONS_00",
                              .O_SQLSentencia = "select pobnom, pobprovincia, pobcodipos from s_poblacions "
                                                "where pobregistre = ?",
                              .O_SQLAssignacions = {{1, "POBPROVINCIA"}, {2, "DOM_CP"}},
                              .O_CodiVisible = false});
    // The stored value is the position of a name in FeePeriodicities, with 0 for the first.
    // Reordering that list would change what budgets already stored mean.
    controls::Choice::Options periodicities;
    const QStringList names = QString(FeePeriodicities).split(',');
    for (int i = 0; i < names.size(); ++i)
        periodicities.emplace_back(i, names[i]);
    m_periodicity = new controls::Choice("cbPeriodicitat", tr("Periodicidad"), budgets, "FACTURACION_PERIODICA_PERIODE",
                                         periodicities);
    m_member = new TDBChkLabel("gbSocis", tr(" Cuota Socios "), budgets, "FACTURACION_PERIODICA");
    m_fields =
        Column{
            Grid{{new TDBEditLabel("eDomNom", tr("Nombre"), budgets, "DOM_NOM", {.Majuscules = true}),
                  new TDBEditLabel("eDomAdreca", tr("Dirección"), budgets, "DOM_ADRECA")},
                 {town, new TDBEditLabel("eDomCP", tr("C.P."), budgets, "DOM_CP", {.width = 6})},
                 {new TDBEditLabel("eDomTelefon", tr("Teléfono"), budgets, "DOM_TELEFON", {.width = 14}),
                  new TDBEditLabel("eDomProvincia", tr("Provincia"), budgets, "POBPROVINCIA", {.Editable = false})}},
            Group{
                tr(" Datos SEPA "),
                Grid{{new TDBEditLabel("eDomTitular", tr("Titular"), budgets, "DOM_TITULAR", {.Majuscules = true}),
                      new TDBEditLabel("eDomDNI", tr("D.N.I."), budgets, "DOM_DNI", {.width = 14, .Majuscules = true})},
                     {new TDBEditLabel("eDomIBAN", tr("IBAN"), budgets, "DOM_IBAN", {.Majuscules = true}),
                      new TDBEditLabel("eDomEntitat", tr("Entidad"), budgets, "ENTNOM", {.Editable = false})}}},
            Group{tr(" Cuota Socios "),
                  Row{m_member, m_periodicity,
                      new TDBDtLabel("eIniciSocis", tr("Fecha cargo inicial"), budgets, "FACTURACION_PERIODICA_INICI"),
                      stretch()}},
        }
            .toWidget();
    Column{Row{grow(information), aligned(m_capture, Qt::AlignTop)}, m_fields, stretch()}.attachTo(this);
    // The page starts locked, until the owner calls setEditing.
    setEditing(false, false);
}

// With editing true and instalments present, the other fields open but the member-fee box stays
// locked. The box lies inside m_fields, so it needs its own call after the container is enabled.
void DebitPage::setEditing(bool editing, bool hasInstalments)
{
    m_fields->setEnabled(editing);
    m_member->setEnabled(editing && !hasInstalments);
}

// The button stands outside m_fields, so setEditing does not reach it and the owner must switch it
// separately.
void DebitPage::setCaptureEnabled(bool enabled)
{
    m_capture->setEnabled(enabled);
}

}  // namespace economics::budgets
