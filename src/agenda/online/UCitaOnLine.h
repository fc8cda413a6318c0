#pragma once

#include "platform/data/Query.h"
#include "platform/forms/Form.h"

class QButtonGroup;
class QCalendarWidget;
class TDadesGrid;

/// The appointments that patients booked on-line on a day, and those still waiting for the clinic's confirmation. A
/// double click takes the agenda to the appointment. It floats over the other windows.
class TFCitaOnLine : public forms::Dialog {
    Q_OBJECT

public:
    /// Shows the window, raising the one already open.
    static TFCitaOnLine* open(QWidget* parent = nullptr);
    static TFCitaOnLine* shown();

    /// Reads the list of the day and filter chosen.
    void dpDataChange();

    data::Query TCitas;

private:
    explicit TFCitaOnLine(QWidget* parent);
    void formClose() override;
    void DadesGrid1DblClick();

    QCalendarWidget* m_calendar;
    QButtonGroup* m_filter;
    TDadesGrid* m_grid;
};
