#pragma once

#include "platform/forms/Form.h"

class QToolButton;
class TEditFind;
class TEditLabelO;

/// One further treatment of an appointment, with its time and its box. The booking dialogs stack one per "+".
class TFrTratamientoBox : public forms::Frame {
    Q_OBJECT

public:
    /// `durations` are the minutes offered; `boxes` the boxes' names, of which the host shows one in CBBox.
    TFrTratamientoBox(const QString& name, int module, const QList<int>& durations, const QStringList& boxes = {},
                      QWidget* parent = nullptr);

    /// Takes the duration that fits the treatment found, and its key.
    void ETractamentChange();
    /// Takes the key of the box chosen.
    void CBBoxChange();

    /// The minutes chosen; 0 when none is.
    int minutes() const;

    int Tractament = 0;
    int Box = 0;

    TEditFind* const ETractament;
    TEditLabelO* const CB;
    TEditLabelO* const CBBox;
    QToolButton* const SBBorrar;

private:
    QList<int> m_durations;
};
