#pragma once

#include "agenda/book/Appointments.h"

#include <QWidget>

class QToolButton;
class TEditFind;

/// The further treatments of an appointment, each with its minutes, which follow the main one's slots in order.
namespace agenda {

class MinutesBox;

class ExtraTreatments : public QWidget {
    Q_OBJECT

public:
    explicit ExtraTreatments(QWidget* parent = nullptr);

    /// The durations offered, and the speciality whose treatments may be chosen.
    void setChoices(const QStringList& durations, int module);
    /// Appends a row, with the treatment when one is given, and puts the cursor in it.
    void add(const Treatment& treatment = {});
    /// Those of the rows that take time, in order.
    std::vector<Treatment> treatments() const;
    bool isEmpty() const { return m_rows.empty(); }

    /// A row came or went.
    std::function<void()> onChange;

private:
    struct Line {
        QWidget* frame;
        TEditFind* treatment;
        MinutesBox* minutes;
    };

    void remove(QWidget* frame);

    std::vector<Line> m_rows;
    QStringList m_durations;
    int m_module = 0;
    int m_added = 0;
};

/// The lookup of the treatments of a speciality that a tariff allows on a day.
TEditFind* treatmentLookup(const QString& name);
/// Restricts it to the speciality, and to what the tariff offers on the date when a tariff is given.
void filterTreatments(TEditFind& lookup, int module, int tariff, QDate date);

}  // namespace agenda
