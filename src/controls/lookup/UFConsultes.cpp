#include "controls/lookup/UFConsultes.h"

#include "controls/grid/DadesGrid.h"
#include "controls/labelled/OrvoLabel.h"
#include "controls/labelled/RoundEdit.h"
#include "core/messages/Missatges.h"
#include "core/session/UDMArxius.h"
#include "core/session/UFValors.h"
#include "platform/forms/Theme.h"
#include "platform/forms/Widgets.h"

#include <QApplication>
#include <QKeyEvent>

using namespace forms;

namespace {

constexpr int typingPauseMilliseconds = 800;

bool isEnter(const QKeyEvent& key)
{
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

QString captionOf(const QString& name)
{
    return TFConsultes::tr("Consultar %1").arg(name.section(u'_', 0, 0));
}

db::Value orEmptyText(const db::Value& chosen)
{
    return chosen.isNull() ? db::Value("") : chosen;
}

}  // namespace

TFConsultes::TFConsultes(QString NomConsulta, QString Clau, QWidget* parent)
    : Dialog("FConsultes", tr("Consultar"), parent), m_name(std::move(NomConsulta)), m_key(std::move(Clau)),
      m_rows(DMArxius.FIBDades()), m_grid(new TDadesGrid("DBG", &m_rows)), m_orderCaption(note({}, "lOrdre")),
      m_searchCaption(new TOrvoLabel(tr("Buscar"))), m_search(new TRoundEdit("MaskEdit1"))
{
    const auto clear = [this] {
        m_search->clear();
        Cerca();
        m_search->setFocus();
    };
    m_orderCaption->setWordWrap(false);
    Column{
        Row{m_searchCaption, grow(m_search), toolButton("dxButton3", tr("Limpiar"), "edit-clear", clear)},
        grow(m_grid),
        Row{m_orderCaption, stretch(), acceptButton("dxButton1", tr("Aceptar"), [this] { AssignaResultat(); }),
            rejectButton("dxButton2", tr("Cancelar"))},
    }
        .attachTo(this);

    m_search->setMajuscules(true);
    m_search->setProperty("keepsEnter", true);
    m_typingPause.setSingleShot(true);
    m_typingPause.setInterval(typingPauseMilliseconds);
    on(m_search, &QLineEdit::textEdited, this, [this] { m_typingPause.start(); });
    on(&m_typingPause, &QTimer::timeout, this, [this] { Cerca(); });
    m_grid->OnTitleClick.add(this, [this](int column) { CanviarOrdre(m_grid->columns()[column].FieldName); });
    m_grid->OnDblClick.add(this, [this] { AssignaResultat(); });
    m_grid->installEventFilter(this);
}

db::Value TFConsultes::Mostrar()
{
    Resultat = {};
    exec();
    FValors.UltimaConsulta = Resultat.toVariant();
    return Resultat;
}

bool TFConsultes::Localitzar(data::DataSet& target)
{
    if (Mostrar().isNull())
        return false;
    // A partial key is the last resort: code "1" must not land on "10".
    using enum data::Match;
    return std::ranges::any_of(std::array{Exact, AnyCase, Prefix}, [&](data::Match match) {
        return (match == Exact || !target.field(m_definition->targetField).isNumber()) &&
               target.locate(m_definition->targetField, Resultat, match);
    });
}

void TFConsultes::formShow()
{
    m_definition = controls::LookupDefinition::load(m_rows.connection(), m_name, m_key, SQLPropia, params);
    if (!m_definition) {
        Missatge(Msg::Attention, {}, tr("No existe ningun archivo de consulta"));
        return reject();
    }
    if (!m_definition->title.isEmpty())
        setWindowTitle(strmsgt(0) + u' ' + m_definition->title);
    addColumns();
    CanviarOrdre(m_definition->columns.at(0).field);
}

void TFConsultes::addColumns()
{
    constexpr int usualWidth = 100;
    GridColumns columns;
    int total = 0;
    for (const auto& column : m_definition->columns) {
        const int width = column.width > 0 ? column.width : usualWidth;
        const db::Kind kind = m_definition->kindOf(int(columns.size()));
        GridColumn& added = columns.emplace_back(column.field, column.title, width / charactersWide(this, 1));
        if (kind == db::Kind::Float)
            added.money();
        else if (kind == db::Kind::DateTime)
            added.format("dd/mm/yyyy");
        total += width + 2 * spacing;
    }
    m_grid->setColumns(columns);
    resize(std::clamp(total + 60, 460, 1100), 480);
}

void TFConsultes::CanviarOrdre(const QString& field)
{
    const auto& columns = m_definition->columns;
    const auto isField = [&](const auto& column) { return column.field.compare(field, Qt::CaseInsensitive) == 0; };
    const int order = int(std::ranges::find_if(columns, isField) - columns.begin());
    if (std::exchange(m_order, order) == order)
        return;
    m_search->clear();
    list({});
    for (const auto& column : columns)
        m_grid->changeColumn(column.field, [&](GridColumn& shown) {
            shown.titleStyle.background = isField(column) ? colours::accent : QColor();
            shown.titleStyle.text = isField(column) ? QColor(Qt::white) : QColor();
        });
    m_orderCaption->setText(tr("Ordenado por") + u' ' + columns[order].title);
    m_searchCaption->setText(tr("Buscar") + u' ' + columns[order].title);
    const db::Kind kind = m_definition->kindOf(order);
    const bool isDate = kind == db::Kind::Date || kind == db::Kind::DateTime;
    m_search->setPattern(isDate ? R"(\d\d/\d\d/\d{4})" : ".*");
    m_search->setPlaceholderText(isDate ? tr("dd/mm/aaaa") : QString());
    m_search->setFocus();
}

void TFConsultes::list(const QString& typed)
{
    m_typingPause.stop();
    if (const auto select = m_definition->select(m_order, typed)) {
        m_rows.setSelect(select->sql);
        m_rows.open(select->params);
    }
}

void TFConsultes::Cerca()
{
    const QString earlier = m_rows.select();
    const db::Params earlierParams = m_rows.params();
    try {
        list(m_search->text());
    } catch (const db::Error&) {
        QApplication::beep();
        m_rows.setSelect(earlier);
        m_rows.open(earlierParams);
    }
}

void TFConsultes::AssignaResultat()
{
    if (m_typingPause.isActive())
        Cerca();
    Resultat = m_rows[m_definition->resultField];
    accept();
}

void TFConsultes::keyPressEvent(QKeyEvent* event)
{
    if (m_search->hasFocus() && isEnter(*event)) {
        guarded([this] { AssignaResultat(); });
    } else if (m_search->hasFocus() && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
        if (m_typingPause.isActive())
            guarded([this] { Cerca(); });
        m_grid->setFocus();
    } else {
        Dialog::keyPressEvent(event);
    }
}

bool TFConsultes::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_grid || event->type() != QEvent::KeyPress ||
        static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape)
        return Dialog::eventFilter(watched, event);
    m_search->setFocus();
    return true;
}

db::Value ObrirConsulta(const QString& name, const QString& key)
{
    return orEmptyText(TFConsultes(name, key).Mostrar());
}

db::Value ObrirConsultaSQL(const QString& name, const QString& key, const QString& sql, const db::Params& params)
{
    TFConsultes dialog(name, key);
    dialog.setWindowTitle(captionOf(name));
    dialog.SQLPropia = sql;
    dialog.params = params;
    return orEmptyText(dialog.Mostrar());
}

bool ObrirConsultaLocalitza(const QString& name, data::DataSet& target, const QString& key)
{
    TFConsultes dialog(name, key);
    dialog.setWindowTitle(captionOf(name));
    return dialog.Localitzar(target);
}
