#pragma once

#include "platform/data/MemTable.h"
#include "platform/forms/Form.h"

class QLabel;
class QPushButton;
class TDadesGrid;

/// The settings' page of the web portal: registers the clinic, enrols the users who may use the portal, and chooses
/// the professionals whose agendas are published and booked on-line. Only administrators send or store anything.
class TfrSincroWEB : public forms::Frame {
    Q_OBJECT

public:
    TfrSincroWEB();

    /// Shows the page as the clinic stands: registered or not, and whether the portal answers.
    void showState();
    /// Loads both lists.
    void Mostrar();
    /// The lists may be changed.
    void Activar();
    /// The lists are read only.
    void Desactivar();
    /// Sends the changed enrolments, then stores every user the portal accepted and every professional.
    void Guardar();
    /// Whether the portal has the centre active and ready.
    bool StatusRep(const QString& centre) const;

    data::MemTable TUsuaris;
    data::MemTable TProfessionals;

private:
    QString portal() const;
    void requestActivation();
    void userChanged(const QString& field);

    QWidget* m_notActive;
    QWidget* m_active;
    QLabel* m_notActiveLabel;
    QLabel* m_noConnection;
    QLabel* m_centre;
    QPushButton* m_activate;
    TDadesGrid* m_users;
    TDadesGrid* m_professionals;
    bool m_editing = false;
    bool m_reverting = false;
};
