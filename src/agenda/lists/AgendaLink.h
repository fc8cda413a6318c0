#pragma once

#include <QDate>

namespace agenda {

/// What the floating lists ask of the agenda window, which registers itself while it is open.
class AgendaLink {
public:
    virtual void SituaData(QDate day) = 0;
    virtual void SeleccionaProfessional(int professional) = 0;
    /// Reloads after a change to appointments.
    virtual void Refresca() = 0;
    /// The patient of the appointment selected; 0 when none.
    virtual int currentPatient() const = 0;
    /// Marks the button of the pending list by whether it has rows.
    virtual void markPending(bool hasRows) = 0;

protected:
    ~AgendaLink() = default;
};

/// Null while no agenda is open.
AgendaLink* openAgenda();
void setOpenAgenda(AgendaLink* agenda);

}  // namespace agenda
