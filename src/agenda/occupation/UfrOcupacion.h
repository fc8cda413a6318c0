#pragma once

#include "agenda/book/State.h"
#include "agenda/occupation/Occupation.h"
#include "platform/forms/Form.h"

class QLabel;
class QMimeData;
class QTableWidget;
class TDtLabel;

namespace agenda {

/// What the occupation frame asks of the agenda that holds it.
class OccupationHost {
public:
    /// A free cell that was double-clicked: where to book.
    struct BoxSlot {
        int box = 0;
        QString boxName;
        int professional = 0;
        QDate day;
        QString hour;
    };

    /// Whether the user's rights on the agenda's commands let them book, copy and move appointments.
    enum class Command { Book, Copy, Move };
    virtual bool mayUse(Command command) const = 0;
    /// Whether an appointment waits to be pasted; a click then chooses where.
    virtual bool isPasteWaiting() const = 0;
    virtual void setPasteTarget(QDate day, const QString& hour) = 0;
    /// An appointment was clicked, or none (cita 0); the agenda sets its commands for it.
    virtual void appointmentSelected(int cita, int patient, State state, bool mayCopy, bool mayMove) = 0;
    /// The professional to book for: the first one that the agenda shows; 0 when none.
    virtual int firstProfessional() const = 0;
    /// Opens the new appointment there. True when one was booked.
    virtual bool bookInBox(const BoxSlot& slot) = 0;
    /// The frame shows that day now, which becomes the agenda's.
    virtual void dayShown(QDate day) = 0;
    /// Reloads the agenda, this frame included.
    virtual void reload() = 0;
    /// Whether dragged data may be dropped on the grid, and the data dropped on a box's hour.
    virtual bool acceptsDrop(const QMimeData& data) const
    {
        (void)data;
        return false;
    }
    virtual void droppedInBox(const QMimeData& data, const BoxSlot& slot)
    {
        (void)data;
        (void)slot;
    }

protected:
    ~OccupationHost() = default;
};

/// The width of each box's column, when the grid has `available` pixels beside its first two: never below 80.
int boxColumnWidth(int available, int boxes);

}  // namespace agenda

/// One day of the clinic by box: a row for each hour, its professionals, and a column for each box with whom it holds.
class TfrOcupacion : public forms::Frame {
    Q_OBJECT

public:
    TfrOcupacion(agenda::OccupationHost& host, QWidget* parent = nullptr);

    /// Loads the day, unless it is the one loaded.
    void Omplir(QDate day);
    /// Loads the day loaded again.
    void refresh();

    /// A cell of the grid: `row` counts the hours from 0, `column` the grid's, the boxes' from 2.
    void SGClickCell(int row, int column);
    void SGDblClickCell(int row, int column);

    /// Reloading forces a load even of the same day.
    QDate DataCarregada{1990, 1, 1};

    const agenda::Occupation& occupation() const { return m_occupation; }
    /// Clicks the current cell again, after a reload, for the agenda to follow what it holds now.
    void reselect();
    /// The hour of the grid's current row; empty when none.
    QString currentHour() const;

private:
    const agenda::Occupation::Cell* cellAt(int row, int column) const;
    void fitColumns();
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    agenda::OccupationHost& m_host;
    agenda::Occupation m_occupation;
    TDtLabel* m_day;
    QLabel* m_weekday;
    QTableWidget* m_grid;
    QLabel* m_remark;
    QLabel* m_treatment;
    QLabel* m_professional;
};
