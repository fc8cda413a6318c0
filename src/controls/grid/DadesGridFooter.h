#pragma once

#include "controls/grid/DadesGrid.h"

enum TFooterColumnOperation { coNone, coSum, coCount, coAverage, coMax, coMin };

/// What a footer shows under one of the grid's columns: {"IMPORT", coSum}, {"PACIENT", coCount, "", " visitas"}, or
/// just a label, {"DATA", coNone, "Total"}.
struct TFooterColumn {
    QString FieldName;
    TFooterColumnOperation Operation = coNone;
    QString TextBefore;
    QString TextAfter;
    /// A select whose first value is the total, in place of the operation. Its parameters are the dataset's, or else
    /// fields of the current row.
    QString SQL;
    /// Used when the field, or else the grid's column, gives none; a count has no decimals by default.
    QString format;
    std::optional<Qt::Alignment> Alignment;
    /// Of the text, when it is not the theme's.
    QColor colour;
};

/// A bar of totals that lines up with a grid's columns. It follows the dataset's changes by itself, with one statement
/// for all its totals, and reads the rows only where the database cannot give them.
class TDadesGridFooter : public QWidget {
    Q_OBJECT

public:
    TDadesGridFooter(const QString& name, TDadesGrid* grid, std::vector<TFooterColumn> columns);

    /// The grid with the footer right under it, as one widget for a layout.
    QWidget* withGrid();

    /// The total under that field, up to date; null when there is none.
    db::Value value(const QString& field);
    /// What is shown under that field, up to date.
    QString text(const QString& field);

    /// Works the totals out now.
    void CalculateTotals();

    /// They may be changed at any time; CalculateTotals() then shows the change.
    std::vector<TFooterColumn> Columns;
    /// Whether the totals follow the dataset's changes after it has opened.
    bool Calcular = true;
    /// For each column, once its value is known and before its text is made. The handler may change the column.
    Event<TFooterColumn&, const db::Value&> OnBeforeDisplayText;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Total {
        db::Value value;
        bool failed = false;
        QString text;
    };

    void followDataSet();
    void invalidate();
    int upToDateIndex(const QString& field);
    QString textOf(const TFooterColumn& column, const Total& total) const;

    QPointer<TDadesGrid> m_grid;
    QPointer<data::DataSet> m_set;
    std::vector<Total> m_totals;
    bool m_stale = false;
    bool m_calculating = false;
};
