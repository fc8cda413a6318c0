#pragma once

#include "questionnaires/items/Item.h"

#include <QChartView>

#include <optional>

namespace questionnaires {

/// A point of a chart's series as its lists give it. A null point holds a place without being plotted; a point with
/// an X and no Y is an X-only point.
struct ChartPoint {
    std::optional<double> x;
    std::optional<double> y;
    QString label;
    bool null = false;
    bool operator==(const ChartPoint&) const = default;
};

/// The points of a series from its lists of X values, Y values and labels, separated by ";". An empty entry is a
/// null point, and so is "0" unless designing; an entry that reads as no number is dropped. Numbers take a decimal
/// comma, or else lose their points as thousands separators and have their commas read as points.
std::vector<ChartPoint> chartPoints(const QString& xs, const QString& ys, const QString& labels, bool designing);

/// The data of a chart's series, and the lists it actually plots (a list that is a formula is replaced by its
/// result when the questionnaire is built).
struct TSerieGrafico {
    QString DatosX;
    QString DatosY;
    QString Etiquetas;
    /// The name of the chart's own series that receives the points.
    QString Serie;
    QString ValoresX;
    QString ValoresY;
    QString ValoresEtiquetas;
};

/// A chart's own series: 0 line, 1 fast line, 2 bar, 3 point.
struct ChartSeries {
    QString name;
    int kind = 0;
    QColor color;
    bool operator==(const ChartSeries&) const = default;
};

class Grafico : public QChartView, public Item {
    Q_OBJECT

public:
    explicit Grafico(const ItemContext& context, QWidget* parent = nullptr);

    QWidget& widget() override { return *this; }
    QString className() const override { return QStringLiteral("Grafico"); }
    const std::vector<ItemProperty>& properties() const override;
    void setColor(const QColor& color) override;

    const QList<ChartSeries>& Series() const { return m_series; }
    void setSeries(const QList<ChartSeries>& series);
    const QColor& BackWallColor() const { return m_backWall; }
    bool BackWallVisible() const { return m_backWallVisible; }
    void setBackWall(const QColor& color, bool visible);
    const QString& Title() const { return m_title; }
    void setTitle(const QString& title);
    /// Where the legend stands, by legendNames(): 0 none, 1 left, 2 right, 3 top, 4 bottom.
    int Legend() const { return m_legend; }
    void setLegend(int place);

    const TSerieGrafico& Serie1() const { return m_data; }
    /// Copies the data in; a change of series first empties the one it had.
    void setSerie1(const TSerieGrafico& data);
    /// The lists to plot, which the caller follows with CargaSerie().
    void setValores(const QString& xs, const QString& ys, const QString& labels);

    /// Fills the series named by Serie1 (the last of that name) from the lists to plot.
    void CargaSerie();
    /// Empties the series named by Serie1.
    void VaciaSerie();

    /// The points plotted in the series of that name, for tests and printing.
    QList<QPointF> plotted(const QString& series) const;

private:
    QAbstractSeries* seriesNamed(const QString& name) const;
    void placeAxes();
    void refill();

    /// What CargaSerie() last plotted, and into which series; cleared whenever the series change otherwise.
    struct Plotted {
        QAbstractSeries* series = nullptr;
        QString xs;
        QString ys;
        QString labels;
        bool operator==(const Plotted&) const = default;
    };

    QList<ChartSeries> m_series;
    Plotted m_plotted;
    QColor m_backWall;
    bool m_backWallVisible = true;
    QString m_title;
    int m_legend = 0;
    TSerieGrafico m_data;
};

}  // namespace questionnaires
