#pragma once

#include "platform/data/Query.h"
#include "platform/forms/Form.h"

#include <QDate>
#include <QMap>

#include <functional>

class QButtonGroup;
class QCalendarWidget;
class QComboBox;
class QDateEdit;
class TDadesGrid;

/// The next days on which the agenda's professionals have room, by weekday and part of the day, and two months
/// coloured by how full each day is. A double click takes the agenda to the day. It floats over the agenda.
class TFPrimerDia : public forms::Dialog {
    Q_OBJECT

public:
    /// What the window needs of the agenda.
    struct Agenda {
        std::function<QList<int>()> professionals;
        std::function<QString()> caption;  ///< who is chosen, as the agenda says it
        std::function<void(QDate)> goTo;
    };

    /// Shows the window, restoring and centring the one already open.
    static TFPrimerDia* open(Agenda agenda, QWidget* parent = nullptr);
    /// The window that is open; null when none is.
    static TFPrimerDia* shown();

    /// The professionals as the search takes them: each key in six digits, in the agenda's order.
    static QString joinedKeys(const QList<int>& professionals);
    /// The search's hour: the half of the day plus ten times its part; 10 when no half is chosen.
    static int hourArgument(int half, int part);

    /// Searches again, once the window has been shown.
    void search();

    data::Query tDies;

private:
    TFPrimerDia(Agenda agenda, QWidget* parent);
    void formShow() override;
    void formClose() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    void colourMonth(QCalendarWidget* calendar, QDate month);
    void dateChanged();
    QString storageKey() const;

    Agenda m_agenda;
    QString m_title;
    bool m_shown = false;
    QDateEdit* m_date;
    QComboBox* m_weekday;
    QComboBox* m_half;
    QButtonGroup* m_part;
    QButtonGroup* m_mode;
    TDadesGrid* m_grid;
    std::array<QCalendarWidget*, 2> m_calendars{};
    QMap<QDate, QString> m_hints;
};
