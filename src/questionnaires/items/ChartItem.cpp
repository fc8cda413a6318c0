/*
 * Turns semicolon-separated lists of text into points on a Qt chart, and exposes the chart's
 * settings as JSON properties. Lists pass through values() and chartPoints() into optional
 * numbers, CargaSerie() puts these into the declared series whose name is m_data.Serie, and
 * placeAxes() then rebuilds the axes. A series has to be declared before points can land in it, so
 * setSeries() refills at its end and the data may be set first. m_plotted remembers the last lists
 * and their target, and has to be reset whenever a series is emptied or replaced.
 */
#include "questionnaires/items/ChartItem.h"

#include "platform/base/Error.h"
#include "questionnaires/items/Properties.h"
#include "questionnaires/items/Values.h"

#include <QBarSeries>
#include <QBarSet>
#include <QCoreApplication>
#include <QLegend>
#include <QLineSeries>
#include <QLocale>
#include <QScatterSeries>
#include <QValueAxis>

namespace questionnaires {

namespace {

constexpr int maxSeries = 100;
constexpr int maxTitle = 255;

/// An entry of a list: empty for a null point, none when it is dropped.
std::optional<std::optional<double>> entryValue(QString entry, bool designing)
{
    entry = entry.trimmed();
    // The two levels of optional differ: an outer value holding nothing is a null point that keeps
    // its place, while the nullopt below drops the entry. Only the exact text "0" counts as null,
    // so "0,0" is still read as the number 0.
    if (entry.isEmpty() || (!designing && entry == "0"))
        return std::optional<double>();
    QLocale spanish(QLocale::Spanish);
    // Refusing group separators sends "1.234,5" to the fallback, where it becomes "1234.5". By the
    // same path "1.5" is read as 15, since a point is never a decimal mark here.
    spanish.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    double value = spanish.toDouble(entry, &ok);
    if (!ok)
        value = QLocale::c().toDouble(entry.remove('.').replace(',', '.'), &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return std::optional<double>(value);
}

// Splitting an empty text would still give one empty entry, hence a null point; the early return
// keeps an absent list distinct, as chartPoints() needs. A dropped entry leaves no gap: "5;x;7"
// gives two values, with 7 at position 1.
std::vector<std::optional<double>> values(const QString& list, bool designing)
{
    std::vector<std::optional<double>> read;
    if (list.isEmpty())
        return read;
    for (const QString& entry : list.split(';'))
        if (const auto value = entryValue(entry, designing))
            read.push_back(*value);
    return read;
}

}  // namespace

std::vector<ChartPoint> chartPoints(const QString& xs, const QString& ys, const QString& labels, bool designing)
{
    const std::vector<std::optional<double>> x = values(xs, designing);
    const std::vector<std::optional<double>> y = values(ys, designing);
    const QStringList label = labels.isEmpty() ? QStringList() : labels.split(';');
    std::vector<ChartPoint> points;
    if (y.empty())
        return points;
    if (x.empty()) {
        for (size_t at = 0; at < y.size(); ++at)
            points.push_back({{}, y[at], label.value(qsizetype(at)), !y[at]});
        return points;
    }
    // The X list decides how many points there are, and Y values beyond it are ignored. For
    // "1;2;3" against "10;" the result is (1, 10), then a null point at X 2 because the second Y
    // is empty, then X 3 without a Y because that list has ended.
    for (size_t at = 0; at < x.size(); ++at) {
        const QString text = label.value(qsizetype(at));
        if (!x[at])
            points.push_back({{}, {}, text, true});
        else if (at >= y.size())
            points.push_back({x[at], {}, text, false});
        else if (!y[at])
            points.push_back({x[at], 0.0, text, true});
        else
            points.push_back({x[at], y[at], text, false});
    }
    return points;
}

Grafico::Grafico(const ItemContext& context, QWidget* parent) : QChartView(parent), Item(context)
{
    setRenderHint(QPainter::Antialiasing);
    chart()->legend()->setVisible(false);
    chart()->setMargins({2, 2, 2, 2});
    attach();
}

void Grafico::setColor(const QColor& color)
{
    Item::setColor(color);
    chart()->setBackgroundBrush(color.isValid() ? QBrush(color) : QBrush(Qt::white));
}

void Grafico::setSeries(const QList<ChartSeries>& series)
{
    // removeAllSeries() deletes the series that m_plotted points to. A new one could get the same
    // address and, with equal lists, pass for already plotted, so the record is cleared as well.
    m_plotted = {};
    chart()->removeAllSeries();
    m_series = series;
    for (const ChartSeries& declared : series) {
        QAbstractSeries* made = nullptr;
        if (declared.kind == 2) {
            auto* bars = new QBarSeries;
            auto* set = new QBarSet(declared.name);
            if (declared.color.isValid())
                set->setColor(declared.color);
            bars->append(set);
            made = bars;
        } else {
            // Kinds 0 and 1 both become a QLineSeries, as does any value other than 2 and 3.
            QXYSeries* line = declared.kind == 3 ? static_cast<QXYSeries*>(new QScatterSeries) : new QLineSeries;
            if (declared.color.isValid())
                line->setColor(declared.color);
            made = line;
        }
        made->setName(declared.name);
        chart()->addSeries(made);
    }
    refill();
}

void Grafico::setBackWall(const QColor& color, bool visible)
{
    m_backWall = color;
    m_backWallVisible = visible;
    // An invalid colour hides the background even when visible is true; both values are kept as
    // given for the property to read back.
    chart()->setPlotAreaBackgroundVisible(visible && color.isValid());
    if (color.isValid())
        chart()->setPlotAreaBackgroundBrush(color);
}

void Grafico::setTitle(const QString& title)
{
    m_title = title;
    chart()->setTitle(title);
}

void Grafico::setLegend(int place)
{
    // Clamped because it indexes sides: 7 becomes 4, the bottom. The first entry only fills the
    // slot of place 0, for which the legend is hidden.
    m_legend = std::clamp(place, 0, 4);
    static const Qt::Alignment sides[] = {Qt::AlignRight, Qt::AlignLeft, Qt::AlignRight, Qt::AlignTop, Qt::AlignBottom};
    chart()->legend()->setAlignment(sides[m_legend]);
    chart()->legend()->setVisible(m_legend != 0);
}

void Grafico::setSerie1(const TSerieGrafico& data)
{
    // VaciaSerie() works on m_data.Serie, so it has to run before the new name is copied in;
    // otherwise the old series would keep its points.
    if (!m_data.Serie.isEmpty() && data.Serie != m_data.Serie)
        VaciaSerie();
    m_data.DatosX = data.DatosX;
    m_data.DatosY = data.DatosY;
    m_data.Etiquetas = data.Etiquetas;
    m_data.Serie = data.Serie;
    refill();
}

void Grafico::setValores(const QString& xs, const QString& ys, const QString& labels)
{
    m_data.ValoresX = xs;
    m_data.ValoresY = ys;
    m_data.ValoresEtiquetas = labels;
}

// Walks the whole list so that the last of several series with the same name wins; null when there
// is none.
QAbstractSeries* Grafico::seriesNamed(const QString& name) const
{
    QAbstractSeries* found = nullptr;
    for (QAbstractSeries* series : chart()->series())
        if (series->name() == name)
            found = series;
    return found;
}

// Without this check an empty Serie would match a series declared with an empty name.
void Grafico::refill()
{
    // A refill that fails leaves the chart as it was.
    if (!m_data.Serie.isEmpty())
        CargaSerie();
}

void Grafico::CargaSerie()
{
    // Each list falls back to the stored data on its own, so calculated Y values can go with
    // stored X values.
    if (m_data.ValoresX.isEmpty())
        m_data.ValoresX = m_data.DatosX;
    if (m_data.ValoresY.isEmpty())
        m_data.ValoresY = m_data.DatosY;
    if (m_data.ValoresEtiquetas.isEmpty())
        m_data.ValoresEtiquetas = m_data.Etiquetas;
    QAbstractSeries* series = seriesNamed(m_data.Serie);
    if (!series)
        return;
    // Plotting the same lists again would draw the same points on the same axes.
    const Plotted plotting{series, m_data.ValoresX, m_data.ValoresY, m_data.ValoresEtiquetas};
    if (plotting == m_plotted)
        return;
    // Cleared before the points change, so that an early return below leaves no record of a plot
    // that was not completed.
    m_plotted = {};
    const std::vector<ChartPoint> points =
        chartPoints(m_data.ValoresX, m_data.ValoresY, m_data.ValoresEtiquetas, context().designing);
    // Bars stand by position, so a null or X-only point becomes a bar of 0 to keep the later ones
    // in place, and X values are not used. Without an X list, "5;;7" gives bars 5, 0 and 7, while
    // a line gets (0, 5) and (2, 7).
    if (auto* bars = qobject_cast<QBarSeries*>(series)) {
        QBarSet* set = bars->barSets().value(0);
        if (!set)
            return;
        set->remove(0, set->count());
        for (const ChartPoint& point : points)
            set->append(point.null || !point.y ? 0 : *point.y);
    } else if (auto* line = qobject_cast<QXYSeries*>(series)) {
        QList<QPointF> plotted;
        for (size_t at = 0; at < points.size(); ++at)
            if (!points[at].null && points[at].y)
                plotted << QPointF(points[at].x.value_or(double(at)), *points[at].y);
        line->replace(plotted);
    }
    placeAxes();
    m_plotted = plotting;
}

void Grafico::placeAxes()
{
    // A chart lets go of an axis it removes without deleting it.
    for (QAbstractAxis* axis : chart()->axes()) {
        chart()->removeAxis(axis);
        delete axis;
    }
    // Default axes are made from the series as they are now, which is why CargaSerie() fills the
    // points before it calls this method.
    chart()->createDefaultAxes();
    // The axes take the range of what is plotted, and of 0.
    double lowest = 0;
    double highest = 0;
    for (const ChartSeries& declared : m_series)
        for (const QPointF& point : plotted(declared.name)) {
            lowest = std::min(lowest, point.y());
            highest = std::max(highest, point.y());
        }
    // With no points, or only zeros, the range would have no height; this makes it 0 to 1.
    if (highest == lowest)
        highest = lowest + 1;
    for (QAbstractAxis* axis : chart()->axes(Qt::Vertical))
        if (auto* values = qobject_cast<QValueAxis*>(axis)) {
            // A tenth of the span is left free at the top: values of 5 and 20 give 0 to 22, which
            // applyNiceNumbers() then adjusts to round tick values.
            values->setRange(lowest, highest + (highest - lowest) * 0.1);
            values->applyNiceNumbers();
        }
}

// Resets m_plotted too, so that loading the same lists again plots them instead of being skipped.
// The axes are left as they are.
void Grafico::VaciaSerie()
{
    m_plotted = {};
    if (QAbstractSeries* series = seriesNamed(m_data.Serie)) {
        if (auto* bars = qobject_cast<QBarSeries*>(series)) {
            if (QBarSet* set = bars->barSets().value(0))
                set->remove(0, set->count());
        } else if (auto* line = qobject_cast<QXYSeries*>(series)) {
            line->clear();
        }
    }
}

// The X of a bar is its position in the set. An unknown name gives an empty list, since
// qobject_cast of null is null.
QList<QPointF> Grafico::plotted(const QString& name) const
{
    QList<QPointF> points;
    if (auto* line = qobject_cast<QXYSeries*>(seriesNamed(name)))
        points = line->points();
    else if (auto* bars = qobject_cast<QBarSeries*>(seriesNamed(name)))
        if (QBarSet* set = bars->barSets().value(0))
            for (int at = 0; at < set->count(); ++at)
                points << QPointF(at, set->at(at));
    return points;
}

const std::vector<ItemProperty>& Grafico::properties() const
{
    using T = Grafico;
    // Built on first use and shared by every chart, so the functions take the chart as an
    // argument.
    static const std::vector<ItemProperty> table = joined(
        focusProperties(),
        {
            itemProperty<T>(
                "Series", PropertyType::SeriesList, QJsonValue(),
                [](const T& chart) {
                    if (chart.Series().isEmpty())
                        return QJsonValue();
                    QJsonArray list;
                    for (const ChartSeries& s : chart.Series()) {
                        // The kind is written as a name and read back as the index of that name,
                        // so the order of seriesKindNames() ties the two together.
                        QJsonObject entry{{"Name", s.name}, {"Kind", seriesKindNames()[s.kind]}};
                        if (s.color.isValid())
                            entry["Color"] = colorToJson(s.color);
                        list << entry;
                    }
                    return QJsonValue(list);
                },
                [](T& chart, const QJsonValue& value) {
                    if (!value.isArray() || value.toArray().size() > maxSeries)
                        throw Error(tr("las series son una lista de hasta %1").arg(maxSeries));
                    // All entries are read before setSeries() is called, so one that throws leaves
                    // the chart's series untouched.
                    QList<ChartSeries> series;
                    for (const QJsonValue& entry : value.toArray()) {
                        if (!entry.isObject())
                            throw Error(tr("cada serie es un objeto"));
                        const QJsonObject object = entry.toObject();
                        onlyKeys(object, {"Name", "Kind", "Color"});
                        series.push_back(
                            {textMember(object, "Name", 60),
                             int(seriesKindNames().indexOf(choiceMember(object, "Kind", seriesKindNames(), 0))),
                             object.contains("Color") ? colorFromJson(object["Color"]) : QColor()});
                    }
                    chart.setSeries(series);
                }),
            itemProperty<T>(
                "BackWall", PropertyType::Wall, QJsonValue(),
                [](const T& chart) {
                    // Null stands for the initial state, no colour and visible; a hidden wall
                    // without a colour still gives an object.
                    if (!chart.BackWallColor().isValid() && chart.BackWallVisible())
                        return QJsonValue();
                    QJsonObject wall{{"Visible", chart.BackWallVisible()}};
                    if (chart.BackWallColor().isValid())
                        wall["Color"] = colorToJson(chart.BackWallColor());
                    return QJsonValue(wall);
                },
                [](T& chart, const QJsonValue& value) {
                    if (!value.isObject())
                        throw Error(tr("la pared es un objeto"));
                    const QJsonObject object = value.toObject();
                    onlyKeys(object, {"Color", "Visible"});
                    const QJsonValue visible = object.value("Visible");
                    // An absent "Visible" passes and counts as true below, whereas a JSON null is
                    // rejected.
                    if (!visible.isUndefined() && !visible.isBool())
                        throw Error(tr("«Visible» es verdadero o falso"));
                    chart.setBackWall(object.contains("Color") ? colorFromJson(object["Color"]) : QColor(),
                                      visible.toBool(true));
                }),
            [] {
                ItemProperty title = textProperty<T>(
                    "Title", [](const T& chart) { return chart.Title(); },
                    [](T& chart, const QString& v) { chart.setTitle(v); });
                title.highest = maxTitle;
                return title;
            }(),
            choiceProperty<T>(
                "Legend", legendNames(), 0, [](const T& chart) { return chart.Legend(); },
                [](T& chart, int v) { chart.setLegend(v); }),
            itemProperty<T>(
                "Serie1", PropertyType::Series, QJsonValue(),
                [](const T& chart) {
                    // Only the non-empty members of the stored data are written; the lists
                    // actually plotted stay out.
                    const TSerieGrafico& data = chart.Serie1();
                    QJsonObject object;
                    for (const auto& [key, text] : {std::pair{"DatosX", data.DatosX},
                                                    {"DatosY", data.DatosY},
                                                    {"Etiquetas", data.Etiquetas},
                                                    {"Serie", data.Serie}})
                        if (!text.isEmpty())
                            object[key] = text;
                    return object.isEmpty() ? QJsonValue() : QJsonValue(object);
                },
                [](T& chart, const QJsonValue& value) {
                    if (!value.isObject())
                        throw Error(tr("los datos de la serie son un objeto"));
                    const QJsonObject object = value.toObject();
                    onlyKeys(object, {"DatosX", "DatosY", "Etiquetas", "Serie"});
                    TSerieGrafico data;
                    data.DatosX = textMember(object, "DatosX", bounds::textLength);
                    data.DatosY = textMember(object, "DatosY", bounds::textLength);
                    data.Etiquetas = textMember(object, "Etiquetas", bounds::textLength);
                    data.Serie = textMember(object, "Serie", 60);
                    // A list has one more entry than it has separators, so a count equal to the
                    // limit is already one value too many: "1;2;3" has two separators and three
                    // values.
                    for (const QString* list : {&data.DatosX, &data.DatosY, &data.Etiquetas})
                        if (list->count(';') >= bounds::listEntries)
                            throw Error(tr("una lista de la serie tiene más de %1 valores").arg(bounds::listEntries));
                    chart.setSerie1(data);
                }),
        });
    return table;
}

}  // namespace questionnaires
