#include "economics/insurers/ManualDocumentsPage.h"

#include "controls/Controls.h"
#include "controls/grid/DadesGridFooter.h"
#include "controls/lookup/Navigator.h"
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

const QString documentsSql = "select f.frmregistre, f.tipus, f.empregistre, f.trfregistre, "
                             "cast(f.frmdata as date) frmdata, f.venciment, f.serie, f.frmnumero, f.frmnumerotxt, "
                             "f.frmtotal_base, f.frmtotal_iva, f.frmirpf_p, f.frmirpf_import, f.frmimport_net, "
                             "t.trfdescripcio, e.empnom, s.nomestat from tarifes_factures f "
                             "left join tarifes t on t.trfregistre = f.trfregistre "
                             "left join s_empreses e on e.empregistre = f.empregistre "
                             "left join s_estados s on s.tabla = 'TARIFES_FACTURES' and s.estat = f.tipus "
                             "and s.idioma = (select idioma from parametres where terminal = 1) "
                             "where f.tipus between 1 and 3 order by f.frmdata, f.frmregistre";
const QString linesSql = "select l.trvregistre, l.factura_mutua, l.cofregistre, l.pacregistre, l.prfregistre, "
                         "l.texte, l.unitats, l.importe_mutua, l.total_mutua, l.ivaregistre, l.observacions, "
                         "l.aplica_comision_concepto, p.pacnomcomplert, f.prfnomcomplert from visites_tractaments l "
                         "left join s_pacients p on p.pacregistre = l.pacregistre "
                         "left join s_professionals f on f.prfregistre = l.prfregistre "
                         "where l.factura_mutua = :frmregistre and l.factura_mutua <> 0 order by l.trvregistre + 0";

/// The rows of a select, in a table that takes its columns the first time. The windows change them only through the
/// operations, and read them again after each one.
void load(data::MemTable& table, const QString& sql, const db::Params& params = {})
{
    db::Cursor cursor = database().openCursor(sql, params);
    if (!table.property("columnsTaken").toBool()) {
        std::vector<db::Column> columns;
        for (const db::Column& column : *cursor.columns())
            columns.push_back(column);
        table.setColumns(columns);
        table.setProperty("columnsTaken", true);
    }
    std::vector<std::vector<db::Value>> rows;
    for (std::vector<db::Value> row = cursor.fetch(); !row.empty(); row = cursor.fetch())
        rows.push_back(std::move(row));
    table.setRows(rows);
}

/// A refusal told to the user stops the dataset's post or deletion.
void orAbort(const std::function<void()>& work)
{
    if (!attempt(work))
        throw Abort();
}

}  // namespace

ManualDocumentsPage::ManualDocumentsPage(QWidget* parent) : QWidget(parent)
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
                                    {{"NOMESTAT", tr("Tipo"), 14},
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

    m_regularise = button("JvXPButton7", tr("Generar regularización"), "view-refresh", [this] { regularise(); });
    m_bar = new TBBNavigator("BBNavigator2", m_documents);
    m_bar->audit("FACTURAS MUTUA MANUALES", "FRMREGISTRE");
    m_bar->DelMessage = tr("Quieres borrar el Registro ?");
    m_bar->DelCaption = tr("Borrar factura");
    m_bar->RefreshOnPost = false;  // the page reads the documents again after each button
    m_bar->EditControl = m_date;
    m_bar->OnClickCercar = [this] { ObrirConsultaLocalitza("MUTUES_FRA_MAN", m_documents, "FRMREGISTRE"); };
    m_bar->OnClickImprimir = [this] { printDocument(); };
    m_bar->OnClickFiltrar = [this] { printDocument(); };
    m_bar->OnBeforeBtnClick = [this](TBBNavigateBtn which) {
        if (which == neEditar)
            m_numberProposed = false;
        return true;
    };
    m_bar->OnAfterBtnClick = [this](TBBNavigateBtn which) {
        m_regularised = false;
        if (which == neGravar || which == neEsborrar || which == neRefrescar)
            reload();
        m_regularise->setEnabled(mayRegularise());
    };
    m_header =
        Column{Group{tr(" Tipo de factura "), Row(kinds)}, Row{m_date, m_series, m_number, m_freeNumber, stretch()},
               Row{new controls::Labelled("lEmpresaFra", tr("Empresa"), m_company), stretch()}, m_insurer,
               Row{m_due, stretch()}}
            .toWidget();
    m_lineBar = new TNavVc("NavVc1", m_lines);
    m_lineBar->DelMessage = tr("Quieres borrar el registro ?");
    m_lineBar->DelCaption = tr("Información");
    m_lineBar->RefreshOnPost = false;
    m_lineBar->EditControl = m_concept;
    m_lineBar->OnBeforeBtnClick = [this](TBBNavigateBtn which) { return which != nvInsertar || documentKey() != 0; };
    m_lineBar->OnAfterBtnClick = [this](TBBNavigateBtn which) {
        if (which == nvGravar || which == nvEsborrar)
            reload();
    };
    m_lineFields = Column{m_concept,
                          m_patient,
                          m_professional,
                          Row{m_units, m_price, stretch()},
                          Row{new controls::Labelled("lIva", tr("% IVA"), m_vat), stretch()},
                          stretch()}
                       .toWidget();
    // The remarks and the settlement's mark run under the lines, which keeps the list of lines wide.
    m_lineRemarks =
        Row{grow(new controls::Labelled("lObservaciones", tr("Observaciones"), m_remarks)), m_settles}.toWidget();

    Column{
        Row{m_bar, m_regularise},
        Row{grow(m_documentGrid), m_header},
        Row{m_base, m_tax, m_withholding, m_withheld, m_net, stretch()},
        grow(Row{grow(lineFooter->withGrid()), m_lineBar, m_lineFields}),
        m_lineRemarks,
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
    m_documents.stateChange.add(this, [this] { setEditingHeader(m_documents.isEditing()); });
    m_documents.newRecord.add(this, [this] { m_documents.set({{"FRMREGISTRE", 0}, {"TIPUS", 1}}); });
    m_documents.afterInsert.add(this, [this] { newDocument(); });
    m_documents.beforePost.add(this, [this] { saveDocument(); });
    m_documents.beforeDelete.add(this, [this] { deleteDocument(); });
    m_documents.afterCancel.add(this, [this] {
        m_newDocument = false;
        showHeader();
    });
    m_lines.afterScroll.add(this, [this] { showLine(); });
    m_lines.stateChange.add(this, [this] { setEditingLine(m_lines.isEditing()); });
    m_lines.newRecord.add(this, [this] { m_lines.set("TRVREGISTRE", 0); });
    m_lines.afterInsert.add(this, [this] { newLine(); });
    m_lines.beforePost.add(this, [this] { saveLine(); });
    m_lines.beforeDelete.add(this, [this] { deleteLine(); });
    m_lines.afterCancel.add(this, [this] { showLine(); });
    load(m_documents, documentsSql);
    loadLines();
    setEditingHeader(false);
    setEditingLine(false);
}

void ManualDocumentsPage::loadLines()
{
    load(m_lines, linesSql, {{"frmregistre", documentKey()}});
}

int ManualDocumentsPage::kind() const
{
    return m_kind->checkedId();
}

int ManualDocumentsPage::documentKey() const
{
    return m_documents.isOpen() && !m_documents.isEmpty() && m_documents.state() != data::State::Insert
               ? m_documents["FRMREGISTRE"].toInt()
               : 0;
}

bool ManualDocumentsPage::mayRegularise() const
{
    return !m_regularised && !m_documents.isEditing() && !m_lines.isEditing() && documentKey() != 0 &&
           kind() == int(Kind::Regularisation);
}

void ManualDocumentsPage::reload()
{
    const int kept = documentKey();
    load(m_documents, documentsSql);
    if (kept != 0)
        m_documents.locate("FRMREGISTRE", kept);
    showHeader();
}

void ManualDocumentsPage::showHeader()
{
    if (m_documents.isEditing())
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
    loadLines();
    m_regularise->setEnabled(mayRegularise());
    showLine();
}

void ManualDocumentsPage::showLine()
{
    if (m_lines.isEditing())
        return;
    const bool any = m_lines.isOpen() && !m_lines.isEmpty();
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
    m_documentGrid->setEnabled(!editing);
    m_lineGrid->setEnabled(!editing);
    m_lineBar->setEnabled(!editing && !m_linesLocked);
    m_regularise->setEnabled(mayRegularise());
}

void ManualDocumentsPage::setEditingLine(bool editing)
{
    m_editingLine = editing;
    m_lineFields->setEnabled(editing);
    m_lineRemarks->setEnabled(editing);
    m_bar->setEnabled(!editing);
    m_regularise->setEnabled(mayRegularise());
    m_documentGrid->setEnabled(!editing && !m_documents.isEditing());
}

void ManualDocumentsPage::propose()
{
    if (!m_editingHeader || m_company->currentIndex() < 0)
        return;
    const int chosen = m_companies[size_t(m_company->currentIndex())];
    m_regularised = false;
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
    loadLines();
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
        throw Abort();
    }
    const QDate due = m_due->date().isValid() ? m_due->date() : m_date->date();
    if (due < m_date->date()) {
        Missatge(Msg::NotAllowed, tr("Atención"),
                 tr("La fecha del vencimiento no puede ser inferior a la fecha de la factura"));
        throw Abort();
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
    orAbort([&] { saved = saveManualDocument(database(), document); });
    m_newDocument = false;
    // The row is read again after the button, under the key that the operation gave.
    m_documents.set("FRMREGISTRE", saved);
}

void ManualDocumentsPage::deleteDocument()
{
    if (const int document = documentKey(); document != 0)
        orAbort([&] { insurers::deleteDocument(database(), document); });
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
    // The generated lines stand as the database wrote them.
    m_linesLocked = true;
    m_lineBar->setEnabled(false);
    m_regularised = true;
    m_regularise->setEnabled(false);
    TFFraMutRegul dialog(this);
    if (dialog.Mostrar(m_documents["EMPREGISTRE"].toInt(), m_documents["TRFREGISTRE"].toInt(),
                       m_documents["FRMDATA"].toDate(), document) == 1)
        reload();
}

void ManualDocumentsPage::newLine()
{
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
    const ManualLine line{.key = m_lines["TRVREGISTRE"].toInt(),
                          .document = documentKey(),
                          .conceptKey = keyOf(m_concept),
                          .patient = keyOf(m_patient),
                          .professional = keyOf(m_professional),
                          .units = int(std::lround(m_units->O_Calculadora_Float().toDouble())),
                          .price = m_price->O_Calculadora_Float(),
                          .vat = m_vat->currentIndex(),
                          .remarks = m_remarks->text(),
                          .countsForSettlement = m_settles->isChecked()};
    int saved = 0;
    orAbort([&] { saved = saveManualLine(database(), line); });
    m_lines.set("TRVREGISTRE", saved);
}

void ManualDocumentsPage::deleteLine()
{
    if (const int line = m_lines["TRVREGISTRE"].toInt(); line != 0)
        orAbort([&] { deleteManualLine(database(), line); });
}

}  // namespace economics::insurers
