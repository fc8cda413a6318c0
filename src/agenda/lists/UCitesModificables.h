#pragma once

#include "platform/data/Query.h"
#include "platform/forms/Form.h"

class QMimeData;
class TDadesGrid;

/// What a professional still needs given a time: the next visits that the chart asked for, and the appointments to be
/// placed again. A row is dragged onto the agenda, or deleted. It floats over the other windows.
class TFCitesModificables : public forms::Dialog {
    Q_OBJECT

public:
    /// The kinds of row.
    enum Kind { NextVisit = 1, ToPlace = 2 };

    /// Shows the list, raising the one already open.
    static TFCitesModificables* open(int professional, QWidget* parent = nullptr);
    /// The list that is open; null when none is.
    static TFCitesModificables* shown();

    /// Lists the professional's rows.
    void mostrar(int professional);
    int professional() const { return m_professional; }

    /// Deletes the current row: a next visit, or an appointment that is still pending. False when it was not pending.
    bool Borrar();
    /// Reads the list again, and tells the agenda whether it has rows.
    void Actualizar();

    /// What a dragged row carries, for the agenda to place it.
    struct Dragged {
        Kind kind = NextVisit;
        int nextVisit = -1;  ///< PVIREGISTRE
        int cita = -1;
    };
    static QMimeData* dragData(const Dragged& row);
    /// Nothing when the data come from elsewhere.
    static std::optional<Dragged> dragged(const QMimeData& data);

    /// After the agenda has placed a dragged row: the list is read again, and closes once it is empty.
    void placed();

    data::Query TProperaVis;

private:
    explicit TFCitesModificables(QWidget* parent);
    void formClose() override;
    void SBDel_p_1Click();
    void DBGCitPenDblClick();
    void startDrag();
    bool eventFilter(QObject* watched, QEvent* event) override;

    TDadesGrid* m_list;
    int m_professional = 0;
    QPoint m_pressedAt;
};
