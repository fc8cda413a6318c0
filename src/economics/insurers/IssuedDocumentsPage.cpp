#include "economics/insurers/IssuedDocumentsPage.h"

#include "controls/Controls.h"
#include "core/messages/Missatges.h"
#include "core/session/UDMArxius.h"
#include "economics/insurers/InsurerOperations.h"
#include "listings/ULlistats.h"
#include "platform/base/Clock.h"
#include "platform/forms/Components.h"

#include <QComboBox>
#include <QToolButton>

using namespace forms;

namespace economics::insurers {

namespace {

db::Connection& database()
{
    return DMArxius.FIBDades();
}

constexpr int All = 999999;

/// Fills a list with an "all" row and the rows of `sql` (key, name), and puts it back on the key it was on.
void fill(QComboBox* list, std::vector<std::pair<int, int>>& ranges, const QString& all, int allFrom,
          const QString& sql, int keep)
{
    const QSignalBlocker quiet(list);
    ranges = {{allFrom, All}};
    list->clear();
    list->addItem(all);
    for (const db::Row& row : database().select(sql)) {
        ranges.push_back({row[0].toInt(), row[0].toInt()});
        list->addItem(row[1].toString());
    }
    int index = 0;
    for (size_t i = 1; i < ranges.size(); ++i)
        if (ranges[i].first == keep)
            index = int(i);
    list->setCurrentIndex(index);
}

int keyOf(QComboBox* list, const std::vector<std::pair<int, int>>& ranges)
{
    const int index = list->currentIndex();
    return index <= 0 ? -1 : ranges[size_t(index)].first;
}

}  // namespace

IssuedDocumentsPage::IssuedDocumentsPage(QWidget* parent)
    : QWidget(parent),
      m_documents(database(),
                  "select f.*, w.trfdescripcio, w.cobrado, w.empnom, e.epinumero_txt, s.nomestat, "
                  "iif(f.tipus = 4, f.pfradata, f.frmdata) data_document "
                  "from tarifes_factures f join wfactures_mutua w on w.frmregistre = f.frmregistre "
                  "left join episodis e on e.epiregistre = f.epiregistre "
                  "left join s_estados s on s.tabla = 'TARIFES_FACTURES' and s.estat = f.tipus "
                  "and s.idioma = (select idioma from parametres where terminal = 1) "
                  "where f.tipus between :ESTAT_INI and :ESTAT_FIN and f.trfregistre between :MUTUA_INI and :MUTUA_FIN "
                  "and f.empregistre between :EMPRESA_INI and :EMPRESA_FIN "
                  "and f.frmdata >= :DATA_INI and f.frmdata < :DATA_FIN "
                  "order by f.empregistre, w.trfdescripcio, f.frmnumerotxt")
{
    setObjectName("tsFacturacio");
    m_insurer = named("JvDBSearchComboBox2", new QComboBox);
    m_company = named("JvDBSearchComboBox4", new QComboBox);
    m_kind = named("JvDBSearchComboBox3", new QComboBox);
    m_month = named("JvDBSearchComboBox5", new QComboBox);
    for (QComboBox* list : {m_insurer, m_company, m_kind, m_month}) {
        list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        list->setMinimumContentsLength(14);
        on(list, &QComboBox::currentIndexChanged, this, [this] { reload(); });
    }
    m_grid = new TDadesGrid("DadesGrid2", &m_documents,
                            {GridColumn("EMPNOM", tr("Empresa"), 14).stretch(),
                             GridColumn("TRFDESCRIPCIO", tr("Mutua"), 16).stretch(),
                             {"NOMESTAT", tr("Tipo Documento"), 11},
                             {"DATA_DOCUMENT", tr("Fecha "), 10},
                             {"FRMNUMEROTXT", tr("Núm. Documento"), 10},
                             {"PFRANUMEROTXT", tr("Núm. Proforma"), 11},
                             {"PERIODE_INI", tr("Inicio período"), 10},
                             {"PERIODE_FIN", tr("Final período"), 10},
                             GridColumn("FRMTOTAL_BASE", tr("Total Base Imp. "), 10).money(),
                             GridColumn("FRMTOTAL_IVA", tr("Total Cuota IVA"), 9).money(),
                             GridColumn("FRMIRPF_P", tr("% IRPF."), 6).money(),
                             GridColumn("FRMIRPF_IMPORT", tr("Imp. IRPF. "), 9).money(),
                             GridColumn("FRMIMPORT_NET", tr("Imp. Total "), 10).money(),
                             GridColumn("COBRADO", tr("Imp. Cobrado "), 10).money(),
                             {"VENCIMENT", tr("Vto."), 10},
                             {"EPINUMERO_TXT", tr(" Nº Expediente"), 10}});
    m_grid->setReadOnly(true);
    m_grid->OnApplyCellAttribute = [](const data::Record& row, const GridColumn&, CellStyle& style) {
        if (row["PROFORMA"].toInt() == 1)
            style.text = Qt::blue;
    };
    m_count = new TEditLabelO("eDocuments", tr("Número de documentos"), {.width = 6, .Editable = false});
    m_net = new TEditLabelO("eTotal", tr("Importes totales"), {.width = 12, .Editable = false, .O_Calculadora = true});
    m_collected = new TEditLabelO("eCobrado", {}, {.width = 12, .Editable = false, .O_Calculadora = true});
    m_date = new TDtLabel("DateEdit1", tr("Fecha Documento"), Clock::today());
    m_due = new TDtLabel("EditLabelO1", tr("Vencimiento"), Clock::today());
    m_convertButton = button("JvXPButton2", tr("Facturar Proforma"), "document-edit", [this] { convert(); });
    m_deleteButton = button("dxButton2", tr("Borrar documento "), "edit-delete", [this] { remove(); });
    m_deleteButton->setToolTip(tr("Borrar documento seleccionado"));
    auto* printing = toolButton("dxButton6", tr("Imprimir documento"), "document-print", [this] { print(); });
    printing->setText(tr("Imprimir documento"));
    printing->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    printing->setPopupMode(QToolButton::MenuButtonPopup);
    printing->setMenu(menu(this, {action(this, "Otroslistados1", tr("Selector de listados"), "view-list-details",
                                         [this] { Llistar("MUTUES", this); })}));
    m_printButton = printing;

    Column{
        Row{new controls::Labelled("lMutua", tr("Mutua"), m_insurer),
            new controls::Labelled("lEmpresa2", tr("Empresa"), m_company),
            new controls::Labelled("lTipus", tr("Tipo factura"), m_kind),
            new controls::Labelled("lMes", tr("Mes/Año"), m_month), stretch()},
        grow(m_grid),
        Row{Column{m_count, Row{m_net, m_collected}}, stretch(),
            Column{Row{m_date, m_due, m_convertButton}, Row{stretch(), m_deleteButton, m_printButton}}},
    }
        .attachTo(this);
    m_documents.afterScroll.add(this, [this] { follow(); });
}

void IssuedDocumentsPage::reloadLists(const Showing& show)
{
    const int insurer = show.insurer >= 0 ? show.insurer : keyOf(m_insurer, m_insurers);
    const int company = show.company >= 0 ? show.company : keyOf(m_company, m_companies);
    const int kind = show.kind >= 0 ? show.kind : keyOf(m_kind, m_kinds);
    const QString month = !show.month.isEmpty() ? show.month : m_month->currentText();
    m_documents.close();
    fill(m_insurer, m_insurers, tr("Todas"), -1,
         "select distinct trfregistre, trfdescripcio from wfactures_mutua order by 1", insurer);
    fill(m_company, m_companies, tr("Todas"), 0, "select distinct empregistre, empnom from wfactures_mutua order by 1",
         company);
    fill(m_kind, m_kinds, tr("Todas"), -1,
         "select estat, nomestat from s_estados where tabla = 'TARIFES_FACTURES' "
         "and idioma = (select idioma from parametres where terminal = 1) order by 1",
         kind);
    {
        const QSignalBlocker quiet(m_month);
        m_month->clear();
        m_month->addItem(tr("Seleccionar "));
        for (const db::Row& row : database().select("select distinct periodo_fac from wfactures_mutua order by 1 desc"))
            m_month->addItem(row[0].toString());
        m_month->setCurrentIndex(std::max(0, m_month->findText(month)));
    }
    reload();
}

void IssuedDocumentsPage::reload()
{
    const auto range = [](QComboBox* list, const std::vector<std::pair<int, int>>& ranges) {
        return ranges.empty() ? std::pair(0, All) : ranges[size_t(std::max(0, list->currentIndex()))];
    };
    QDate first(2200, 1, 1);
    if (m_month->currentIndex() > 0) {
        const QString month = m_month->currentText();
        first = QDate(month.left(4).toInt(), month.mid(5, 2).toInt(), 1);
    }
    // Each list gives the ends of its range, under the names of its own columns.
    const auto [TIPUSINI, TIPUSFIN] = range(m_kind, m_kinds);
    const auto [TRFINI, TRFFIN] = range(m_insurer, m_insurers);
    const auto [EMPINI, EMPFIN] = range(m_company, m_companies);
    m_documents.open({{"ESTAT_INI", TIPUSINI},
                      {"ESTAT_FIN", TIPUSFIN},
                      {"MUTUA_INI", TRFINI},
                      {"MUTUA_FIN", TRFFIN},
                      {"EMPRESA_INI", EMPINI},
                      {"EMPRESA_FIN", EMPFIN},
                      {"DATA_INI", QDateTime(first, QTime(0, 0))},
                      {"DATA_FIN", QDateTime(first.addMonths(1), QTime(0, 0))}});
    Decimal net;
    Decimal collected;
    int count = 0;
    for (const auto& document : m_documents) {
        net += document["FRMIMPORT_NET"].toDecimal();
        collected += document["COBRADO"].toDecimal();
        ++count;
    }
    m_count->setText(QString::number(count));
    m_net->setNumber(net);
    m_collected->setNumber(collected);
    follow();
}

int IssuedDocumentsPage::current() const
{
    return m_documents.isOpen() && !m_documents.isEmpty() ? m_documents["FRMREGISTRE"].toInt() : 0;
}

void IssuedDocumentsPage::follow()
{
    const bool any = current() != 0;
    const bool proforma = any && m_documents["PROFORMA"].toInt() == 1;
    m_deleteButton->setEnabled(any);
    m_printButton->setEnabled(any);
    for (QWidget* widget : {m_convertButton, static_cast<QWidget*>(m_date), static_cast<QWidget*>(m_due)})
        widget->setEnabled(proforma);
}

void IssuedDocumentsPage::print()
{
    const int document = current();
    if (document == 0)
        return;
    const QString sql = "Select * from tarifes_factures where frmregistre=" + QString::number(document);
    QString listing = "1290";
    if (m_documents["PROFORMA"].toInt() == 1) {
        listing = "1350";
    } else if (m_documents["PFRANUMERO"].toInt() != 0) {
        const int answer = Missatge(Msg::Question, tr("Atención"), tr("Selecciona que vas a imprimir"),
                                    tr("Factura") + "," + tr("Proforma"), FirstButton);
        if (answer != FirstButton && answer != SecondButton)
            return;
        listing = answer == FirstButton ? "1290" : "1350";
    }
    Llistar(listing, this, sql);
}

void IssuedDocumentsPage::convert()
{
    if (!m_date->date().isValid() || !m_due->date().isValid()) {
        Missatge(Msg::NotAllowed, tr("Atención"), tr("Introduzca una fecha válida"));
        return;
    }
    if (m_due->date() < m_date->date()) {
        Missatge(Msg::NotAllowed, tr("Atención"),
                 tr("La fecha del vencimiento no puede ser inferior a la fecha de la factura"));
        return;
    }
    if (!PreguntaSiNo(tr("Quieres generar una factura de la Proforma ") + m_documents["PFRANUMEROTXT"].toString() +
                      " ?"))
        return;
    attempt([&] { convertProforma(database(), current(), m_date->date(), m_due->date()); });
    reload();
}

void IssuedDocumentsPage::remove()
{
    const int document = current();
    if (document == 0)
        return;
    if (m_documents["PROFORMA"].toInt() != 1 && m_documents["PFRANUMERO"].toInt() != 0) {
        const int answer = Missatge(Msg::Question, tr("Atención"), tr("Selecciona que vas a ELIMINAR"),
                                    tr("Solo factura") + "," + tr("Borrar ambas"), FirstButton);
        if (answer == FirstButton) {
            attempt([&] { keepOnlyProforma(database(), document); });
            reload();
            return;
        }
        if (answer != SecondButton)
            return;
    }
    if (!PreguntaSiNo(tr("Quieres eliminar el registro seleccionado ?")))
        return;
    attempt([&] { deleteDocument(database(), document); });
    reload();
}

}  // namespace economics::insurers
