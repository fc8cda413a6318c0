#include "economics/insurers/UResumenMut_Regul.h"

#include "controls/Controls.h"
#include "controls/grid/DadesGridFooter.h"
#include "core/messages/Missatges.h"
#include "core/session/UDMArxius.h"
#include "economics/insurers/InsurerOperations.h"
#include "platform/forms/Components.h"

using namespace forms;

TFFraMutRegul::TFFraMutRegul(QWidget* parent)
    : Dialog("FFraMutRegul", tr("Facturas de Regularización"), parent),
      m_invoices(DMArxius.FIBDades(), "select frmregistre, frmnumerotxt, frmdata, import_inicial, import_a_regular "
                                      "from mutuas_fra_regularizacion(:fecha_ini, :fecha_fra, :tarifa, :empregistre)")
{
    m_from = new TDtLabel("DtLabel1", tr("Regularizar desde"));
    m_invoiceDate = new TDtLabel("DtLabel2", tr("Fecha factura"));
    m_invoiceDate->setEnabled(false);
    m_grid = new TDadesGrid("DadesGrid1", &m_invoices,
                            {{"FRMNUMEROTXT", tr("Nº de factura "), 12},
                             {"FRMDATA", tr("Fecha factura"), 10},
                             GridColumn("IMPORT_INICIAL", tr("Importe facturado "), 12).money(),
                             GridColumn("IMPORT_A_REGULAR", tr("Regularización "), 12).money()});
    m_grid->setReadOnly(true);
    auto* footer =
        new TDadesGridFooter("DadesGridFooter1", m_grid, {{"IMPORT_INICIAL", coSum}, {"IMPORT_A_REGULAR", coSum}});
    m_start = button("dxButton2", tr("Iniciar proceso"), "system-run", [this] { load(); });
    m_invoiceButton = button("JvXPButton1", tr("Facturar"), "document-new", [this] { invoice(); });
    m_cancel = button("JvXPButton2", tr("Cancelar"), "dialog-cancel", [this] { done(0); });
    Column{
        Row{m_from, m_invoiceDate, m_start, stretch()},
        grow(footer->withGrid()),
        Buttons{m_invoiceButton, m_cancel},
    }
        .attachTo(this);
    resize(640, 420);
    m_start->setEnabled(false);
    m_invoiceButton->setEnabled(false);
    m_cancel->setEnabled(false);
    m_from->OnChange.add(this, [this] { m_start->setEnabled(m_from->date().isValid()); });
}

int TFFraMutRegul::Mostrar(int company, int insurer, QDate date, int document)
{
    m_company = company;
    m_insurer = insurer;
    m_date = date;
    m_document = document;
    m_invoiceDate->setDate(date);
    return exec();
}

void TFFraMutRegul::load()
{
    m_start->setEnabled(false);
    m_invoices.open(
        {{"fecha_ini", m_from->date()}, {"fecha_fra", m_date}, {"tarifa", m_insurer}, {"empregistre", m_company}});
    m_cancel->setEnabled(true);
    m_invoiceButton->setEnabled(!m_invoices.isEmpty());
}

void TFFraMutRegul::invoice()
{
    if (!PreguntaSiNo(tr("Quieres generar la factura de regularización ?")))
        return;
    // What the list showed is looked for again, with the lines and marks written in one go.
    if (economics::attempt([&] { economics::insurers::regularise(DMArxius.FIBDades(), m_document, m_from->date()); }))
        done(1);
}
