#pragma once

#include "platform/data/Query.h"

#include <QDate>
#include <QWidget>

class QLabel;
class TDadesGrid;
class TDtLabel;

/// The agenda's pages on the day as it runs: who is waiting, and what was moved, copied and deleted.
namespace agenda {

/// A day's page with its date, the weekday's name and buttons to step a day and to read again.
class DayPage : public QWidget {
    Q_OBJECT

public:
    QDate day() const { return m_day; }
    /// Shows the day, reading it only when it is another.
    void showDay(QDate day);
    /// Reads the day again.
    void reload();

    /// Another day is on show.
    std::function<void(QDate)> onDay;

protected:
    DayPage(const QString& label, const QStringList& names, const QString& dateName);
    /// Puts the page's list under its header.
    void setList(QWidget* grid);
    virtual void load(QDate day) = 0;

private:
    QLabel* m_weekday;
    TDtLabel* m_date;
    QDate m_day;
};

class WaitingRoomPage : public DayPage {
    Q_OBJECT

public:
    WaitingRoomPage();

    /// The minutes after which a patient who waits is marked.
    int limit() const { return m_limit; }
    void readLimit();

private:
    void load(QDate day) override;
    bool hasWaitedTooLong(const data::Record& row) const;

    data::Query m_rows;
    TDadesGrid* m_grid;
    int m_limit = 0;
};

class MovementsPage : public DayPage {
    Q_OBJECT

public:
    MovementsPage();

private:
    void load(QDate day) override;

    data::Query m_rows;
    TDadesGrid* m_grid;
};

}  // namespace agenda
