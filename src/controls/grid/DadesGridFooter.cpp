#include "controls/grid/DadesGridFooter.h"

#include "controls/grid/FooterTotals.h"
#include "controls/grid/GridModel.h"
#include "controls/grid/GridSizing.h"
#include "platform/forms/Guard.h"

#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

using namespace controls;

TDadesGridFooter::TDadesGridFooter(const QString& name, TDadesGrid* grid, std::vector<TFooterColumn> columns)
    : Columns(std::move(columns)), m_grid(grid)
{
    setObjectName(name);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    connect(grid, &TDadesGrid::columnsLaidOut, this, qOverload<>(&QWidget::update));
    connect(grid, &TDadesGrid::dataSetChanged, this, &TDadesGridFooter::followDataSet);
    followDataSet();
}

QWidget* TDadesGridFooter::withGrid()
{
    auto* both = new QWidget;
    auto* layout = new QVBoxLayout(both);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->addWidget(m_grid);
    layout->addWidget(this);
    return both;
}

void TDadesGridFooter::followDataSet()
{
    if (m_set)
        m_set->disconnect(this);
    m_set = m_grid->dataSet();
    invalidate();
    if (!m_set)
        return;
    const auto changed = [this] {
        if (Calcular && !m_set->isEditing())
            invalidate();
    };
    connect(m_set, &data::DataSet::reset, this, &TDadesGridFooter::invalidate);
    connect(m_set, &data::DataSet::rowChanged, this, changed);
    connect(m_set, &data::DataSet::rowRemoved, this, changed);
}

/// A burst of changes costs one calculation.
void TDadesGridFooter::invalidate()
{
    if (m_calculating || std::exchange(m_stale, true))
        return;
    QTimer::singleShot(0, this, [this] {
        if (m_stale && !forms::isBeingDestroyed(this))
            forms::guarded([this] { CalculateTotals(); });
    });
}

void TDadesGridFooter::CalculateTotals()
{
    if (m_calculating)
        return;
    const QScopedValueRollback calculating(m_calculating, true);
    m_stale = false;
    m_totals.clear();
    update();
    if (!m_grid || !m_set || !m_set->isOpen())
        return;
    for (const auto& total : footerTotals(*m_set, Columns))
        m_totals.push_back({total.value_or(db::Value()), !total});
    for (size_t i = 0; i < m_totals.size(); ++i) {
        OnBeforeDisplayText(Columns[i], m_totals[i].value);
        m_totals[i].text = textOf(Columns[i], m_totals[i]);
    }
}

QString TDadesGridFooter::textOf(const TFooterColumn& column, const Total& total) const
{
    if (total.failed)
        return "#ERR!";
    const db::Value& value = total.value;
    const data::Field* field = m_set->findField(column.FieldName);
    const int shown = m_grid->columnOf(column.FieldName);
    // The field's own display format comes first, then the one its grid column gives it; a count is no amount.
    QString pattern;
    if (column.Operation != coCount && field && field->isNumber())
        pattern = field->format;
    if (pattern.isEmpty() && column.Operation != coCount && shown >= 0)
        pattern = m_grid->columns()[shown].pattern;
    if (pattern.isEmpty())
        pattern = column.format;

    QString text = value.toString();
    if (value.is<qint64>() || value.is<Decimal>() || value.is<double>()) {
        const bool whole =
            value.is<qint64>() || (column.Operation == coSum && field && field->kind == db::Kind::Integer);
        text = value.toDecimal().format(!pattern.isEmpty() ? pattern : whole ? ",0" : ",0.00");
    }
    return column.TextBefore + text + column.TextAfter;
}

int TDadesGridFooter::upToDateIndex(const QString& field)
{
    if (m_stale)
        CalculateTotals();
    for (size_t i = 0; i < std::min(m_totals.size(), Columns.size()); ++i)
        if (Columns[i].FieldName.compare(field, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

db::Value TDadesGridFooter::value(const QString& field)
{
    const int index = upToDateIndex(field);
    return index < 0 ? db::Value() : m_totals[index].value;
}

QString TDadesGridFooter::text(const QString& field)
{
    const int index = upToDateIndex(field);
    return index < 0 ? QString() : m_totals[index].text;
}

QSize TDadesGridFooter::sizeHint() const
{
    return {120, fontMetrics().height() + 10};
}

void TDadesGridFooter::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(forms::colours::line);
    painter.setBrush(QColor(0xEA, 0xEF, 0xF4));
    painter.drawRect(rect().adjusted(0, -1, -1, -1));
    if (!m_grid)
        return;
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);

    const int origin = mapFromGlobal(m_grid->viewport()->mapToGlobal(QPoint())).x();
    for (size_t i = 0; i < std::min(m_totals.size(), Columns.size()); ++i) {
        const int column = m_grid->columnOf(Columns[i].FieldName);
        if (column < 0 || m_grid->isColumnHidden(column))
            continue;
        const int left = m_grid->columnLeft(column);
        if (column >= m_grid->lockedColumns() && m_grid->lockedColumns() > 0 && left < m_grid->lockedWidth())
            continue;
        // A total wider than its column spills over rather than lose digits.
        const QRect room(origin + left + cellPadding, 0, m_grid->columnWidth(column) - 2 * cellPadding - 1, height());
        const Qt::Alignment alignment = Columns[i].Alignment.value_or(m_grid->gridModel().alignment(column));
        painter.setPen(Columns[i].colour.isValid() ? Columns[i].colour : forms::colours::text);
        painter.drawText(room, int(alignment | Qt::AlignVCenter) | Qt::TextDontClip, m_totals[i].text);
    }
}
