#pragma once

#include "platform/data/Query.h"
#include "platform/forms/Form.h"

class QCheckBox;

/// Lists a patient's episodes, with their visits when asked, for the user to choose one.
class TFEscogeEpisodio : public forms::Dialog {
    Q_OBJECT

public:
    explicit TFEscogeEpisodio(QWidget* parent = nullptr);

    /// Returns the chosen episode and leaves its row's visit in `visit`; both are 0 when none was chosen.
    /// With -1 in `visit`, visits cannot be listed.
    int Mostrar(int patient, int& visit);

private:
    void list();

    data::Query m_episodes;
    QCheckBox* m_withVisits;
    QCheckBox* m_onlyOpen;
};
