/*
 * Shows a year's stored figures by month for the chosen group, in a grid and a bar chart filled
 * from the same rows. Choosing a group or a year runs Obrir, which loads mdDades; export writes
 * that table to a spreadsheet, and printing first copies it to the database. sbActualitzarClick
 * has a stored procedure compute the figures before Obrir reads them again. No group is chosen at
 * first, and loading, computing and printing do nothing until one is.
 */
#include "admin/dashboard/UCuadroMando.h"

#include "core/session/UDMArxius.h"
#include "core/session/UFValors.h"
#include "listings/ULlistats.h"
#include "platform/base/Clock.h"
#include "platform/base/Error.h"
#include "platform/base/Files.h"
#include "platform/db/Connection.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QButtonGroup>
#include <QChartView>
#include <QFileDialog>
#include <QRadioButton>
#include <QSpinBox>
#include <QValueAxis>
#include <xlsxwriter.h>

using namespace forms;

namespace {

// The macro only marks the texts for translation. tr looks them up when they are shown, and the
// context named here has to match the class that calls it.
const char* const months[] = {QT_TRANSLATE_NOOP("TFCuadroMando", "ENE."), QT_TRANSLATE_NOOP("TFCuadroMando", "FEB."),
                              QT_TRANSLATE_NOOP("TFCuadroMando", "MAR."), QT_TRANSLATE_NOOP("TFCuadroMando", "ABR."),
                              QT_TRANSLATE_NOOP("TFCuadroMando", "MAY."), QT_TRANSLATE_NOOP("TFCuadroMando", "JUN."),
                              QT_TRANSLATE_NOOP("TFCuadroMando", "JUL."), QT_TRANSLATE_NOOP("TFCuadroMando", "AGO."),
                              QT_TRANSLATE_NOOP("TFCuadroMando", "SEP."), QT_TRANSLATE_NOOP("TFCuadroMando", "OCT."),
                              QT_TRANSLATE_NOOP("TFCuadroMando", "NOV."), QT_TRANSLATE_NOOP("TFCuadroMando", "DIC.")};

// Pads the month to two digits, so 3 gives MES03. The columns of mdDades, the grid, the printing
// and the export all use this name and have to agree on it.
QString monthField(int month)
{
    return QString("MES%1").arg(month, 2, 10, QChar('0'));
}

/// Money groups show cents; the others count.
bool inMoney(int group)
{
    // Groups count from 0 in the order of the radio buttons, so these are 3, the budgets in euros,
    // and 4, productivity.
    return group >= 3;
}

/// The figure whose year total means nothing: a percentage, an average.
int untotalled(int group)
{
    // The result is the figure's position counted from 1: the fourth in group 3, the fifth in
    // group 4. Positions start at 1, so 0 matches none and the other groups total every line.
    return group == 3 ? 4 : group == 4 ? 5 : 0;
}

}  // namespace

TFCuadroMando::TFCuadroMando()
    : Form("FCuadroMando", tr("Cuadro de Mando")), m_groups(new QButtonGroup(this)), m_year(new QSpinBox),
      m_explanation(new QLabel), m_chart(new QChartView)
{
    // Fourteen columns: the concept, twelve months and the total. Obrir fills its lines by
    // position, so a change of order here needs the same change there.
    std::vector<db::Column> columns{{"CONCEPTE", db::Kind::Text, 30}};
    for (int month = 1; month <= 12; ++month)
        columns.push_back({monthField(month), db::Kind::Decimal, 18, 2});
    columns.push_back({"TOTAL", db::Kind::Decimal, 18, 2});
    mdDades.setColumns(columns);
    GridColumns shown{GridColumn("CONCEPTE", tr("Concepto"), 18)};
    for (int month = 1; month <= 12; ++month)
        shown.push_back(GridColumn(monthField(month), tr(months[month - 1]), 7).right());
    shown.push_back(GridColumn("TOTAL", tr("Total"), 9).right());
    m_grid = new TDadesGrid("DadesGrid1", &mdDades, shown);
    m_grid->setReadOnly(true);
    // The figures of money are smaller, and months with something in them stand out.
    m_grid->OnApplyCellAttribute = [this](const data::Record& row, const GridColumn& column, CellStyle& style) {
        if (column.FieldName == "CONCEPTE")
            return;
        style.pointSize = inMoney(group()) ? 8 : 10;
        // The null test keeps a month without a stored row apart from one stored as zero; neither
        // is shown in bold.
        if (column.FieldName.startsWith("MES") && !row[column.FieldName].isNull() &&
            row[column.FieldName].toDecimal() != Decimal(0))
            style.bold = true;
    };

    const QString captions[] = {tr("Nuevos pacientes"), tr("Tiempos sala/visitas"), tr("Presupuestos Und."),
                                tr("Presupuestos (€)"), tr("Producctividad")};
    std::vector<Item> choices;
    for (int group = 0; group < 5; ++group) {
        auto* choice = new QRadioButton(captions[group]);
        choice->setObjectName(QString("rgGrup%1").arg(group));
        // The button's id is the group number itself, which the queries receive as :grup.
        m_groups->addButton(choice, group);
        choices.push_back(choice);
    }
    choices.push_back(stretch());
    m_year->setObjectName("spExercici");
    m_year->setRange(2000, 2100);
    m_year->setValue(Clock::today().year());
    m_explanation->setObjectName("lExplicacio");
    m_explanation->setWordWrap(true);
    m_explanation->setAlignment(Qt::AlignCenter);
    m_chart->setRenderHint(QPainter::Antialiasing);
    m_chart->setMinimumHeight(260);

    Column{
        Row{Group{tr("Datos a visualizar"), Row(choices)}, new controls::Labelled("lExercici", tr("Ejercicio"), m_year),
            stretch(),
            button("sbActualitzar", tr("Actualizar datos"), "view-refresh", [this] { sbActualitzarClick(); }),
            button("sbImprime", tr("Imprimir"), "document-print", [this] { sbImprimeClick(); }),
            button("AdvGlowButton1", tr("Exportar"), "document-export",
                   [this] {
                       const QString file = QFileDialog::getSaveFileName(
                           this, tr("Exportar"), fileNameOf(m_chartTitle) + ".xlsx", tr("Hojas de cálculo (*.xlsx)"));
                       if (!file.isEmpty())
                           exportTo(file);
                   })},
        m_explanation,
        grow(m_chart, 3),
        grow(m_grid, 2),
    }
        .attachTo(this);
    resize(1180, 660);
    // idClicked also fires for the button already chosen, so clicking it again reloads the
    // figures.
    on(m_groups, &QButtonGroup::idClicked, this, [this] { Obrir(); });
    on(m_year, &QSpinBox::valueChanged, this, [this] { Obrir(); });
    mdDades.open();
}

int TFCuadroMando::group() const
{
    // Gives -1 while no button is checked, which is what the tests for a negative group rely on.
    return m_groups->checkedId();
}

int TFCuadroMando::year() const
{
    return m_year->value();
}

void TFCuadroMando::Obrir()
{
    if (group() < 0)
        return;
    db::Connection& db = DMArxius.FIBDades();
    const db::Params keys{{"grup", group()}, {"exercici", year()}, {"idioma", FValors.Idioma}};
    const db::Rows rows = db.select("select * from cuadro_mando where grup = :grup and exercici = :exercici "
                                    "and idioma = :idioma order by mes",
                                    keys);
    // The keys of the explanations count groups from 1, so group 0 reads CUADROMANDO_M1.
    m_explanation->setText(
        db.selectValue("select text from s_traduccions where proces = :proces and idioma = :idioma",
                       {{"proces", QString("CUADROMANDO_M%1").arg(group() + 1)}, {"idioma", FValors.Idioma}})
            .toString());
    const db::Row titles =
        db.selectRow("select * from cuadro_mando_titols where grup = :grup and idioma = :idioma", keys);
    // Kept in a member because the export uses it as the heading of the sheet and as the suggested
    // file name.
    m_chartTitle = titles["TITOL_TCHART"].toString().trimmed() + " - " + QString::number(year());

    const QString format = inMoney(group()) ? ",0.00" : ",0";
    // The same columns serve all the groups, so format and alignment are set at each load.
    // Otherwise the decimals of a money group would remain on the counts shown after it.
    for (const GridColumn& column : m_grid->columns()) {
        if (column.FieldName != "CONCEPTE")
            m_grid->changeColumn(column.FieldName, [&](GridColumn& changed) {
                changed.format(format);
                inMoney(group()) ? changed.right() : changed.centred();
            });
    }
    std::vector<std::vector<db::Value>> table;
    auto* series = new QBarSeries;
    // COLUMNES tells how many figures the group has. Each becomes one line of the table and one
    // set of bars: with 3, the loop reads VALOR_1 to VALOR_3 and their titles TITOL_1 to TITOL_3.
    for (int figure = 1; figure <= titles["COLUMNES"].toInt(); ++figure) {
        const QString value = QString("VALOR_%1").arg(figure);
        // Cut to the 30 characters that CONCEPTE holds in mdDades.
        std::vector<db::Value> line{titles[QString("TITOL_%1").arg(figure)].toString().left(30)};
        // Index 0 is the concept, 1 to 12 are the months and 13 is the total. Cells that are not
        // filled below stay null.
        line.resize(14);
        Decimal total;
        auto* bars = new QBarSet(line[0].toString());
        for (int month = 1; month <= 12; ++month) {
            const auto found =
                std::ranges::find_if(rows, [month](const db::Row& row) { return row["MES"].toInt() == month; });
            const Decimal amount = found != rows.end() ? found->operator[](value).toDecimal() : Decimal();
            // A month without a row stays null in the table but counts as 0 in the total and the
            // chart, since the bars are matched to the months by position. With rows for January
            // and March only, cell 2 is empty and the second bar has no height, while March keeps
            // its place.
            if (found != rows.end())
                line[month] = amount;
            total += amount;
            *bars << amount.toDouble();
        }
        // For the figure that is not totalled the cell stays null, and the export leaves it blank.
        if (figure != untotalled(group()))
            line[13] = total;
        series->append(bars);
        table.push_back(line);
    }
    mdDades.setRows(table);

    auto* chart = new QChart;
    chart->setTitle(m_chartTitle);
    chart->addSeries(series);
    auto* axis = new QBarCategoryAxis;
    for (const char* month : months)
        axis->append(tr(month));
    // An axis has to belong to the chart before a series can be attached to it, so addAxis comes
    // first for both axes.
    chart->addAxis(axis, Qt::AlignBottom);
    series->attachAxis(axis);
    auto* values = new QValueAxis;
    chart->addAxis(values, Qt::AlignLeft);
    series->attachAxis(values);
    values->setLabelFormat("%.0f");
    // Called once the series is attached, because it rounds the range that the axis has taken from
    // the bars.
    values->applyNiceNumbers();
    chart->legend()->setAlignment(Qt::AlignBottom);
    // Setting a new chart hands ownership of the previous one back to the caller, so it is fetched
    // before the swap and deleted after it. Its series and axes go with it.
    QChart* old = m_chart->chart();
    m_chart->setChart(chart);
    delete old;
}

void TFCuadroMando::sbActualitzarClick()
{
    if (group() < 0)
        return;
    DMArxius.FIBDades().execute("execute procedure cuadro_de_mando(:grup, :exercici, :idioma)",
                                {{"grup", group()}, {"exercici", year()}, {"idioma", FValors.Idioma}});
    Obrir();
}

void TFCuadroMando::sbImprimeClick()
{
    if (group() < 0)
        return;
    db::Connection& db = DMArxius.FIBDades();
    {
        // The delete and the inserts share one transaction, committed after the last line. The
        // block ends before Llistar is called, so the report starts with the copy already
        // committed.
        db::Transaction transaction(db);
        const db::Params keys{{"usuari", FValors.Usuari}, {"grup", group()}, {"exercici", year()}};
        // The copy is kept by user, group and year: printing again replaces the user's own lines
        // and leaves those of other users alone.
        db.execute("delete from cuadro_mando_anual where usuari = :usuari and tipus = :grup and exercici = :exercici",
                   keys);
        int line = 0;
        for (const data::Record row : mdDades) {
            // Each line starts from the three shared keys and adds its own values, so nothing
            // carries over from the line before.
            db::Params values = keys;
            values.set("linia", ++line);
            values.set("concepte", row["CONCEPTE"]);
            values.set("total", row["TOTAL"]);
            // Column names and placeholders grow side by side, as the insert pairs them by
            // position: March adds mes_03 to one list and :m3 to the other.
            QStringList columns, names;
            for (int month = 1; month <= 12; ++month) {
                columns << QString("mes_%1").arg(month, 2, 10, QChar('0'));
                names << QString(":m%1").arg(month);
                values.set(QString("m%1").arg(month), row[monthField(month)]);
            }
            db.execute(QString("insert into cuadro_mando_anual (usuari, tipus, exercici, linia, concepte, total, %1) "
                               "values (:usuari, :grup, :exercici, :linia, :concepte, :total, %2)")
                           .arg(columns.join(", "), names.join(", ")),
                       values);
        }
        transaction.commit();
    }
    Llistar("1650", this,
            QString("select * from CUADRO_MANDO where grup=%1 and exercici=%2 and idioma=%3")
                .arg(group())
                .arg(year())
                .arg(FValors.Idioma));
}

void TFCuadroMando::exportTo(const QString& fileName)
{
    // The path goes through the local 8-bit encoding because the library takes it as plain
    // characters; the texts of the cells are passed as UTF-8, which the library expects.
    lxw_workbook* book = workbook_new(fileName.toLocal8Bit().constData());
    if (!book)
        throw Error(tr("No se ha podido crear el archivo %1").arg(fileName));
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    lxw_format* bold = workbook_add_format(book);
    format_set_bold(bold);
    lxw_format* number = workbook_add_format(book);
    // This affects only how a number looks, with the same split as in the grid; the cell keeps the
    // value with its decimals.
    format_set_num_format(number, inMoney(group()) ? "#,##0.00" : "#,##0");
    worksheet_write_string(sheet, 0, 0, m_chartTitle.toUtf8().constData(), bold);
    for (int column = 0; column < 14; ++column) {
        // Columns follow the order of mdDades, so the month names, which start at 0, are read at
        // column - 1. Rows count from 0 too: the heading is in row 0, row 1 stays empty and the
        // titles are in row 2.
        const QString title = column == 0 ? tr("Concepto") : column == 13 ? tr("Total") : tr(months[column - 1]);
        worksheet_write_string(sheet, 2, lxw_col_t(column), title.toUtf8().constData(), bold);
    }
    lxw_row_t line = 3;
    for (const data::Record row : mdDades) {
        worksheet_write_string(sheet, line, 0, row["CONCEPTE"].toString().toUtf8().constData(), nullptr);
        // The thirteenth turn of the loop stands for the total.
        for (int month = 1; month <= 13; ++month) {
            const db::Value value = row[month == 13 ? QString("TOTAL") : monthField(month)];
            if (!value.isNull())
                worksheet_write_number(sheet, line, lxw_col_t(month), value.toDecimal().toDouble(), number);
        }
        ++line;
    }
    worksheet_set_column(sheet, 0, 0, 24, nullptr);
    // The library writes the file when the workbook is closed, so a path that cannot be written
    // shows up here and not at workbook_new. The call also frees the workbook with its sheet and
    // formats.
    if (workbook_close(book) != LXW_NO_ERROR)
        throw Error(tr("No se ha podido escribir el archivo %1").arg(fileName));
}
