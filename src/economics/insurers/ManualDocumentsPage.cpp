#include "economics/insurers/ManualDocumentsPage.h"

#include "controls/Controls.h"
#include "controls/grid/DadesGridFooter.h"
#include "controls/lookup/UFConsultes.h"
#include "core/messages/Missatges.h"
#include "core/session/UDMArxius.h"
#include "economics/insurers/InsurerOperations.h"
#include "economics/insurers/UResumenMut_Regul.h"
#include "listings/ULlistats.h"
#include "patients/record/UHuecos.h"
#include "platform/base/Clock.h"
#include "platform/forms/Components.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <cmath>

using namespace forms;

namespace economics::insurers {

namespace {

db::Connection& database()
{
    return DMArxius.FIBDades();
}

int keyOf(TEditFind* find)
{
    return find->code().isEmpty() || !find->found() ? 0 : find->found()[1].toInt();
}

}  // namespace

ManualDocumentsPage::ManualDocumentsPage(QWidget* parent)
    : QWidget(parent),
      m_documents(database(), "select f.*, t.trfdescripcio, e.empnom, s.nomestat from tarifes_factures f "
                              "left join tarifes t on t.trfregistre = f.trfregistre "
                              "left join s_empreses e on e.empregistre = f.empregistre "
                              "left join s_estados s on s.tabla = 'TARIFES_FACTURES' and s.estat = f.tipus "
                              "and s.idioma = (select idioma from parametres where terminal = 1) "
                              "where f.tipus between 1 and 3 order by f.frmdata, f.frmregistre"),
      m_lines(database(), "select l.*, p.pacnomcomplert, f.prfnomcomplert from visites_tractaments l "
                          "left join s_pacients p on p.pacregistre = l.pacregistre "
                          "left join s_professionals f on f.prfregistre = l.prfregistre "
                          "where l.factura_mutua = :frmregistre and l.factura_mutua <> 0 order by l.trvregistre")
{
    setObjectName("tsFraManual");
    company = database().selectValue("select empregistre from s_empreses where sistema = 1").toInt();

    m_kind = new QButtonGroup(this);
    std::vector<Item> kinds;
    const QStringList kindNames{tr("Manual"), tr("Rectificativa"), tr("Regularización")};
    for (int i = 0; i < kindNames.size(); ++i) {
        auto* choice = named(QString("rbTipus_%1").arg(i), new QRadioButton(kindNames[i]));
        m_kind->addButton(choice, i + 1);
        kinds.push_back(choice);
    }
    m_kind->button(1)->setChecked(true);
    m_date = new TDtLabel("dtFecha", tr("Fecha factura"), Clock::today());
    m_series = named("lSerie", new QLabel);
    m_number = new TEditLabelO("eFrmNumero", tr("Núm. factura"), {.width = 8});
    m_freeNumber = button("JvXPButton5", {}, "format-list-ordered", [this] { freeNumber(); });
    m_freeNumber->setToolTip(tr("Números libres"));
    m_company = named("JvDBLookupCombo1", new QComboBox);
    for (const db::Row& row : database().select("select empregistre, empnom from s_empreses where activa = 1 "
                                                "and empregistre > 0 order by sistema desc, empregistre")) {
        m_companies.push_back(row[0].toInt());
        m_company->addItem(row[1].toString());
    }
    m_insurer = new TEditFind("dbFMutua", tr("Mutua"),
                              {.O_SQLConsulta = "TARIFES",
                               .O_SQLSentencia = "select trfdescripcio, trfregistre from tarifes "
                                                 "where trfregistre = :codi and trfregistre > 0",
                               .WidthCodi = 5,
                               .WidthDisplay = 24});
    m_due = new TDtLabel("dtVenciment", tr("Vencimiento"));
    const auto total = [](const QString& name, const QString& caption) {
        return new TEditLabelO(name, caption, {.width = 11, .Editable = false, .O_Calculadora = true});
    };
    m_base = total("eBase", tr("Base Imponible"));
    m_tax = total("eIva", tr("Cuota IVA"));
    m_withholding = total("eIrpfP", tr("% IRPF"));
    m_withheld = total("eIrpf", tr("Cuota IRPF"));
    m_net = total("eTotalNet", tr("Importe TOTAL"));
    QFont bold = m_net->font();
    bold.setBold(true);
    m_net->setFont(bold);

    m_documentGrid = new TDadesGrid("DadesGrid7", &m_documents,
                                    {{"NOMESTAT", tr("Tipo"), 11},
                                     {"FRMNUMEROTXT", tr("Núm. factura"), 10},
                                     {"FRMDATA", tr("Fecha factura"), 10},
                                     GridColumn("TRFDESCRIPCIO", tr("Mutua"), 16).stretch(),
                                     GridColumn("FRMIMPORT_NET", tr("Importe TOTAL"), 10).money()});
    m_documentGrid->setReadOnly(true);
    m_lineGrid = new TDadesGrid(
        "DadesGrid6", &m_lines,
        {GridColumn("PRFNOMCOMPLERT", tr("Profesional"), 16).stretch(),
         GridColumn("PACNOMCOMPLERT", tr("Paciente"), 16).stretch(), GridColumn("TEXTE", tr("Texto"), 24).stretch(),
         GridColumn("UNITATS", tr("Und."), 4).centred(), GridColumn("IMPORTE_MUTUA", tr("Importe "), 10).money(),
         GridColumn("TOTAL_MUTUA", tr("Total "), 10).money(),
         GridColumn("APLICA_COMISION_CONCEPTO", tr("Ap."), 3).check()});
    m_lineGrid->setReadOnly(true);
    auto* lineFooter =
        new TDadesGridFooter("DadesGridFooter6", m_lineGrid, {{"UNITATS", coSum}, {"TOTAL_MUTUA", coSum}});

    m_concept = new TEditFind("dbFConcepto", tr("Concepto"),
                              {.O_SQLConsulta = "CONCEPTESFRA_00",
                               .O_SQLSentencia = "select cofdescripcio, cofregistre from conceptes_factures_m "
                                                 "where cofregistre = :codi",
                               .WidthCodi = 5,
                               .WidthDisplay = 22});
    m_patient = new TEditFind("dbFPaciente", tr("Paciente"),
                              {.O_SQLConsulta = "PACIENTS_HISTORIA_CODI",
                               .O_SQLSentencia = "select pacnomcomplert, pacregistre from s_pacients "
                                                 "where pachistorian = :codi",
                               .WidthCodi = 7,
                               .WidthDisplay = 22});
    m_professional = new TEditFind("dbFProfesional", tr("Profesional"),
                                   {.O_SQLConsulta = "PROFESSIONALS_00",
                                    .O_SQLSentencia = "select prfnomcomplert, prfregistre from s_professionals "
                                                      "where prfregistre = :codi",
                                    .WidthCodi = 5,
                                    .WidthDisplay = 22});
    m_units = new TEditLabelO("eUnitats", tr("Unidades"), {.width = 5, .O_Calculadora = true});
    m_price = new TEditLabelO("eImporte", tr("Importe"), {.width = 10, .O_Calculadora = true});
    m_vat = named("cbIva", new QComboBox);
    const db::Row rates =
        database().selectRow("select por_iva, por_iva_reducido, por_iva_sreducido from parametres where terminal = 1");
    m_vat->addItem(tr("Exento"));
    m_vat->addItem(tr("Normal") + QString(" %1 %").arg(rates[0].toDecimal().format()));
    m_vat->addItem(tr("Reducido") + QString(" %1 %").arg(rates[1].toDecimal().format()));
    m_vat->addItem(tr("S. Reducido") + QString(" %1 %").arg(rates[2].toDecimal().format()));
    m_remarks = named("eObservaciones", new QLineEdit);
    m_remarks->setMaxLength(250);
    m_settles =
        named("cbAplica", new QCheckBox(tr("Aplicar este importe en el cálculo de la liquidación del profesional")));

    m_saveHeader = button("bGrabarFra", tr("Grabar"), "document-save", [this] { saveDocument(); });
    m_cancelHeader = button("bCancelarFra", tr("Cancelar"), "dialog-cancel", [this] { cancelDocument(); });
    m_regularise = button("JvXPButton7", tr("Generar regularización"), "view-refresh", [this] { regularise(); });
    m_headerButtons =
        Row{button("bNovaFra", tr("Nueva"), "list-add", [this] { newDocument(); }),
            button("bEditaFra", tr("Modificar"), "document-edit", [this] { setEditingHeader(documentKey() != 0); }),
            m_saveHeader,
            m_cancelHeader,
            button("bBorraFra", tr("Borrar"), "edit-delete", [this] { deleteDocument(); }),
            button("bImprimeFra", tr("Imprimir"), "document-print", [this] { printDocument(); }),
            stretch(),
            m_regularise}
            .toWidget();
    m_header =
        Column{Group{tr(" Tipo de factura "), Row(kinds)}, Row{m_date, m_series, m_number, m_freeNumber, stretch()},
               Row{new controls::Labelled("lEmpresaFra", tr("Empresa"), m_company), stretch()}, m_insurer,
               Row{m_due, stretch()}}
            .toWidget();
    m_saveLine = button("bGrabarLinia", tr("Grabar línea"), "document-save", [this] { saveLine(); });
    m_lineFields = Column{m_concept,
                          m_patient,
                          m_professional,
                          Row{m_units, m_price, new controls::Labelled("lIva", tr("% IVA"), m_vat), stretch()},
                          new controls::Labelled("lObservaciones", tr("Observaciones"), m_remarks),
                          m_settles}
                       .toWidget();

    Column{
        m_headerButtons,
        Row{grow(m_documentGrid), m_header},
        Row{m_base, m_tax, m_withholding, m_withheld, m_net, stretch()},
        grow(Row{grow(lineFooter->withGrid()),
                 Column{m_lineFields,
                        Row{button("bNovaLinia", tr("Añadir línea"), "list-add", [this] { newLine(); }), m_saveLine,
                            button("bBorraLinia", tr("Borrar línea"), "edit-delete", [this] { deleteLine(); }),
                            stretch()}}}),
    }
        .attachTo(this);

    on(m_kind, &QButtonGroup::idClicked, this, [this] { propose(); });
    on(m_company, &QComboBox::currentIndexChanged, this, [this] { propose(); });
    m_date->OnChange.add(this, [this] { propose(); });
    m_number->OnChange.add(this, [this] {
        if (m_editingHeader)
            m_numberProposed = false;
    });
    m_documents.afterScroll.add(this, [this] { showHeader(); });
    m_lines.afterScroll.add(this, [this] { showLine(); });
    setEditingHeader(false);
    setEditingLine(false);
}

int ManualDocumentsPage::kind() const
{
    return m_kind->checkedId();
}

int ManualDocumentsPage::documentKey() const
{
    return m_documents.isOpen() && !m_documents.isEmpty() ? m_documents["FRMREGISTRE"].toInt() : 0;
}

void ManualDocumentsPage::reload()
{
    const int kept = documentKey();
    m_documents.reopen();
    if (kept != 0)
        m_documents.locate("FRMREGISTRE", kept);
    showHeader();
}

void ManualDocumentsPage::showHeader()
{
    if (m_editingHeader)
        return;
    const bool any = documentKey() != 0;
    {
        const QSignalBlocker quietKind(m_kind);
        const QSignalBlocker quietCompany(m_company);
        m_kind->button(any ? std::clamp(m_documents["TIPUS"].toInt(), 1, 3) : 1)->setChecked(true);
        const auto company = std::ranges::find(m_companies, any ? m_documents["EMPREGISTRE"].toInt() : this->company);
        m_company->setCurrentIndex(company == m_companies.end() ? 0 : int(company - m_companies.begin()));
        m_date->setDate(any ? m_documents["FRMDATA"].toDate() : QDate());
        m_due->setDate(any ? m_documents["VENCIMENT"].toDate() : QDate());
        m_series->setText(any ? m_documents["SERIE"].toString() : QString());
        m_number->setText(any ? m_documents["FRMNUMERO"].toString() : QString());
    }
    if (any)
        m_insurer->setCode(m_documents["TRFREGISTRE"]);
    else
        m_insurer->clear();
    m_base->setNumber(any ? m_documents["FRMTOTAL_BASE"].toDecimal() : Decimal());
    m_tax->setNumber(any ? m_documents["FRMTOTAL_IVA"].toDecimal() : Decimal());
    m_withholding->setNumber(any ? m_documents["FRMIRPF_P"].toDecimal() : Decimal());
    m_withheld->setNumber(any ? m_documents["FRMIRPF_IMPORT"].toDecimal() : Decimal());
    m_net->setNumber(any ? m_documents["FRMIMPORT_NET"].toDecimal() : Decimal());
    m_lines.open({{"frmregistre", documentKey()}});
    m_regularise->setEnabled(any && kind() == int(Kind::Regularisation));
    showLine();
}

void ManualDocumentsPage::showLine()
{
    if (m_editingLine)
        return;
    const bool any = m_lines.isOpen() && !m_lines.isEmpty();
    m_lineKey = any ? m_lines["TRVREGISTRE"].toInt() : 0;
    m_concept->setCode(any && m_lines["COFREGISTRE"].toInt() > 0 ? m_lines["COFREGISTRE"] : db::Value());
    const db::Value history = any ? database().selectValue("select pachistorian from s_pacients where pacregistre = :p "
                                                           "and pacregistre > 0",
                                                           {{"p", m_lines["PACREGISTRE"]}})
                                  : db::Value();
    m_patient->setCode(history);
    m_professional->setCode(any && m_lines["PRFREGISTRE"].toInt() > 0 ? m_lines["PRFREGISTRE"] : db::Value());
    m_units->setNumber(any ? m_lines["UNITATS"].toInt() : 1);
    m_price->setNumber(any ? m_lines["IMPORTE_MUTUA"].toDecimal() : Decimal());
    m_vat->setCurrentIndex(any ? std::clamp(m_lines["IVAREGISTRE"].toInt(), 0, 3) : 0);
    m_remarks->setText(any ? m_lines["OBSERVACIONS"].toString() : QString());
    m_settles->setChecked(any && m_lines["APLICA_COMISION_CONCEPTO"].toInt() == 1);
}

void ManualDocumentsPage::setEditingHeader(bool editing)
{
    m_editingHeader = editing;
    m_header->setEnabled(editing);
    for (QAbstractButton* choice : m_kind->buttons())
        choice->setEnabled(editing && m_newDocument);
    m_company->setEnabled(editing && m_newDocument);
    m_saveHeader->setEnabled(editing);
    m_cancelHeader->setEnabled(editing);
    m_documentGrid->setEnabled(!editing);
    m_lineGrid->setEnabled(!editing);
    m_regularise->setEnabled(!editing && documentKey() != 0 && kind() == int(Kind::Regularisation));
}

void ManualDocumentsPage::setEditingLine(bool editing)
{
    m_editingLine = editing;
    m_lineFields->setEnabled(editing);
    m_saveLine->setEnabled(editing);
    m_headerButtons->setEnabled(!editing);
}

void ManualDocumentsPage::propose()
{
    if (!m_editingHeader || m_company->currentIndex() < 0)
        return;
    const int chosen = m_companies[size_t(m_company->currentIndex())];
    m_regularise->setEnabled(false);
    if (!m_numberProposed && !m_newDocument)
        return;
    const Kind documentKind = Kind(kind());
    m_series->setText(QString::number(seriesOf(database(), chosen, documentKind)));
    if (m_date->date().isValid() && m_numberProposed) {
        const QSignalBlocker quiet(m_number);
        m_number->setText(QString::number(proposedNumber(database(), chosen, documentKind, m_date->date())));
    }
    company = chosen;
}

void ManualDocumentsPage::freeNumber()
{
    if (!m_editingHeader)
        return;
    if (!m_date->date().isValid()) {
        Missatge(Msg::Attention, tr("Atención"), tr("Introduzca una fecha válida"));
        return;
    }
    TFHuecos numbers(this);
    numbers.Exercici = m_date->date().year();
    numbers.Serie = seriesOf(database(), m_companies[size_t(std::max(0, m_company->currentIndex()))], Kind(kind()));
    if (const int chosen = numbers.Mostrar("FACTURA_M"); chosen > 0) {
        m_number->setText(QString::number(chosen));
        m_numberProposed = false;
    }
}

void ManualDocumentsPage::newDocument()
{
    m_newDocument = true;
    m_numberProposed = true;
    setEditingHeader(true);
    const QSignalBlocker quiet(m_kind);
    m_kind->button(1)->setChecked(true);
    m_date->setDate(Clock::today());
    m_due->setDate({});
    m_insurer->clear();
    const auto chosen = std::ranges::find(m_companies, company);
    m_company->setCurrentIndex(chosen == m_companies.end() ? 0 : int(chosen - m_companies.begin()));
    m_numberProposed = true;
    propose();
    m_date->setFocus();
}

void ManualDocumentsPage::saveDocument()
{
    if (!m_date->date().isValid()) {
        Missatge(Msg::NotAllowed, tr("Atención"), tr("Introduzca una fecha válida"));
        return;
    }
    const QDate due = m_due->date().isValid() ? m_due->date() : m_date->date();
    if (due < m_date->date()) {
        Missatge(Msg::NotAllowed, tr("Atención"),
                 tr("La fecha del vencimiento no puede ser inferior a la fecha de la factura"));
        return;
    }
    const ManualDocument document{.key = m_newDocument ? 0 : documentKey(),
                                  .kind = Kind(kind()),
                                  .company = m_companies[size_t(std::max(0, m_company->currentIndex()))],
                                  .insurer = keyOf(m_insurer),
                                  .date = m_date->date(),
                                  .due = due,
                                  .number = m_number->text().toInt(),
                                  .proposed = m_numberProposed};
    int saved = 0;
    if (!attempt([&] { saved = saveManualDocument(database(), document); }))
        return;
    m_newDocument = false;
    setEditingHeader(false);
    m_documents.reopen();
    m_documents.locate("FRMREGISTRE", saved);
    showHeader();
}

void ManualDocumentsPage::cancelDocument()
{
    m_newDocument = false;
    setEditingHeader(false);
    showHeader();
}

void ManualDocumentsPage::deleteDocument()
{
    const int document = documentKey();
    if (document == 0 || !PreguntaSiNo(tr("Quieres borrar el Registro ?")))
        return;
    if (attempt([&] { insurers::deleteDocument(database(), document); }))
        reload();
}

void ManualDocumentsPage::printDocument()
{
    if (const int document = documentKey(); document != 0)
        Llistar("1290", this, "Select * from tarifes_factures where frmregistre=" + QString::number(document));
}

void ManualDocumentsPage::regularise()
{
    const int document = documentKey();
    if (document == 0 || kind() != int(Kind::Regularisation))
        return;
    TFFraMutRegul dialog(this);
    if (dialog.Mostrar(m_documents["EMPREGISTRE"].toInt(), m_documents["TRFREGISTRE"].toInt(),
                       m_documents["FRMDATA"].toDate(), document) == 1)
        reload();
}

void ManualDocumentsPage::newLine()
{
    if (documentKey() == 0)
        return;
    setEditingLine(true);
    m_lineKey = 0;
    m_concept->clear();
    m_patient->clear();
    m_professional->clear();
    m_units->setNumber(1);
    m_price->setNumber(0);
    m_vat->setCurrentIndex(0);
    m_remarks->clear();
    m_settles->setChecked(false);
    m_concept->setFocus();
}

void ManualDocumentsPage::saveLine()
{
    const ManualLine line{.key = m_lineKey,
                          .document = documentKey(),
                          .conceptKey = keyOf(m_concept),
                          .patient = keyOf(m_patient),
                          .professional = keyOf(m_professional),
                          .units = int(std::lround(m_units->O_Calculadora_Float().toDouble())),
                          .price = m_price->O_Calculadora_Float(),
                          .vat = m_vat->currentIndex(),
                          .remarks = m_remarks->text(),
                          .countsForSettlement = m_settles->isChecked()};
    if (!attempt([&] { saveManualLine(database(), line); }))
        return;
    setEditingLine(false);
    reload();
}

void ManualDocumentsPage::deleteLine()
{
    if (m_lineKey == 0 || !PreguntaSiNo(tr("Quieres borrar el registro ?")))
        return;
    if (attempt([&] { deleteManualLine(database(), m_lineKey); }))
        reload();
}

}  // namespace economics::insurers
