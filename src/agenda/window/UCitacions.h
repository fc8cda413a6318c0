#pragma once

#include "agenda/book/Blocks.h"
#include "agenda/book/Options.h"
#include "agenda/lists/AgendaLink.h"
#include "agenda/occupation/UfrOcupacion.h"
#include "agenda/window/DayRows.h"
#include "core/security/FormSeguridad.h"
#include "platform/forms/Form.h"

#include <QDate>
#include <QTimer>

#include <array>
#include <optional>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QMimeData;
class QToolButton;

namespace forms {
class Tabs;
}

namespace agenda {
class MovementsPage;
class PatientPanel;
class WaitingRoomPage;
class ProfessionalBar;
class SlotGrid;
}  // namespace agenda

/// The appointment book: a week page, seven day pages and the boxes' day for the chosen professionals, with the
/// commands on an appointment and its patient's particulars.
class TFCitacions : public forms::Form, public agenda::OccupationHost, public agenda::AgendaLink {
    Q_OBJECT

public:
    TFCitacions();
    ~TFCitacions() override;

    /// Shows the week of the date and the date's page; does not reload.
    void SituaData(QDate date) override;
    /// Chooses the professional's speciality and the professional alone.
    void SeleccionaProfessional(int professional) override;
    /// Reloads the page on show.
    void Refresca() override;
    int currentPatient() const override;
    void markPending(bool hasRows) override;

    QDate DiaActual() const { return m_day; }
    const QList<int>& ProfessionalsSeleccionats() const;

    /// The rights that the window offers to the rights editor.
    static const rights::ProtectedForm& protection();

    // What the occupation page asks.
    bool mayUse(Command command) const override;
    bool isPasteWaiting() const override { return m_move.cita != 0; }
    void setPasteTarget(QDate day, const QString& hour) override;
    void appointmentSelected(int cita, int patient, agenda::State state, bool mayCopy, bool mayMove) override;
    int firstProfessional() const override;
    bool bookInBox(const BoxSlot& slot) override;
    void dayShown(QDate day) override;
    void reload() override { Refresca(); }
    bool acceptsDrop(const QMimeData& data) const override;
    void droppedInBox(const QMimeData& data, const BoxSlot& slot) override;

private:
    /// What the occupation page has chosen.
    struct BoxChoice {
        int cita = 0;
        int patient = 0;
        agenda::State state = agenda::State::Pending;
        bool mayCopy = false;
        bool mayMove = false;
        int professional = 0;
        QString name;
        QString hour;  ///< the appointment's, or where to paste
    };

    /// Where a picked appointment is to go.
    struct Move {
        int cita = 0;
        int professional = 0;
        bool isCopy = false;
        QDate date;
        QString hour;
        QString patientName;
    };

    void formShow() override;
    void formClose() override;

    QWidget* makeTopBand();
    QWidget* makeWeekPage();
    QWidget* makeDayPanel();
    void makeActions();

    void loadModules();
    void loadProfessionals();
    void professionalsChanged();
    void pageChanged();
    void stepWeek(int direction);
    void loadWeek();
    void loadDay(int weekday);
    void markWeekDay();
    void loadCounters();
    void showHalfKind(int half, const agenda::HalfDay& day);
    void gridEntered(int half);
    void rowChanged();
    void weekRowChanged(int weekday);
    void updateActions();
    bool allows(const QString& component) const;

    /// 0 the week, 1 to 7 the weekdays, 9 the waiting room and 10 the movements.
    int page() const;
    bool isDayPage() const { return page() >= 1 && page() <= 7; }
    bool isOccupationPage() const;
    agenda::SlotGrid* focusedGrid() const;
    /// A copy, which outlives a reload while a dialog is open.
    std::optional<agenda::SlotRow> focusedRow() const;
    QDate pageDate(int weekday) const { return m_monday.addDays(weekday - 1); }

    // The commands, in UCitacionsCommands.cpp.
    void newAppointment(bool outOfHours);
    void editAppointment();
    void deleteAppointment();
    void toggleArrival();
    void toggleAbsence();
    void confirmationClicked();
    void startMove(bool isCopy);
    void paste();
    void cancelMove();
    void endMove();
    void reloadKeepingRow();
    void printAppointment(const QString& listing);
    void printDaySheets();
    void notifyProfessional();
    void blockHour();
    void blockDay(agenda::DayBlock kind);
    void liftBlocks();
    void dayTimetable();
    void openNote();
    void openCalendar();
    void openPending();
    void openInsurers();
    void openObservations();
    void markObservations();
    void dropped(const QMimeData& data, QDate day, const QString& hour, int box, int professional);
    /// Opens the booking of a waiting-list entry there; the booking gives the entry its appointment.
    void bookWaitingEntry(int entry, QDate day, const QString& hour, int professional);
    void openFreeDays();
    void openWaitingLists();
    void openOnLine();

    agenda::Options m_options;
    std::optional<TFormSeguridad> FormSeguridad1;
    int m_limitedTo = 0;
    QList<int> m_moduleKeys;
    QDate m_monday;
    QDate m_day;
    int m_activeHalf = 0;
    std::array<agenda::HalfDay, 2> m_halves;
    Move m_move;
    QTimer m_timer;

    agenda::ProfessionalBar* m_professionals;
    QLabel* m_chosenLabel;
    QComboBox* m_modules;
    std::array<QLabel*, 4> m_counters;
    QFrame* m_movingPanel;
    QLabel* m_movingName;
    agenda::PatientPanel* m_patient;
    forms::Tabs* m_pages;
    std::array<QWidget*, 8> m_pageWidgets{};
    QWidget* m_dayPanel;
    std::array<agenda::SlotGrid*, 2> m_halfGrids{};
    std::array<QLabel*, 2> m_halfTitles{};
    std::array<QFrame*, 2> m_halfFrames{};
    std::array<agenda::SlotGrid*, 7> m_weekGrids{};
    std::array<QToolButton*, 7> m_weekHeaders{};
    QCheckBox* m_freeHours;
    agenda::WaitingRoomPage* m_waitingRoom;
    agenda::MovementsPage* m_movements;
    TfrOcupacion* m_occupation;
    BoxChoice m_boxChoice;
    QToolButton* m_pending;
    QToolButton* m_freeDays;
    QToolButton* m_observations;
    QToolButton* m_insurers;

    QAction* acNuevaCita;
    QAction* acEditarCita;
    QAction* acBorrarCita;
    QAction* acMoverCita;
    QAction* acCopiarCita;
    QAction* acPegarcita;
    QAction* m_arrived;
    QAction* m_absent;
    QAction* m_cancelMove;
    QAction* m_previousWeek;
    QAction* m_nextWeek;
    QAction* m_outOfHours;
    QToolButton* m_print;
    QToolButton* m_blocks;
    QAction* m_blockHour;
    std::array<QAction*, 3> m_blockDays{};
    QAction* m_liftBlocks;
    QAction* m_dayTimetable;
    agenda::BlockChoices m_blockChoices;
};
