#pragma once

#include "platform/data/DataSet.h"
#include "platform/forms/Form.h"

class QLabel;

namespace patients {

/// The patient's photo, with the buttons that change it while a stored patient is being edited.
class PhotoPanel : public forms::Panel {
    Q_OBJECT

public:
    explicit PhotoPanel(data::DataSet& patient);

private:
    void follow();
    void acquire();

    data::DataSet& m_patient;
    QLabel* m_view;
    std::optional<QByteArray> m_shown;
    QWidgetList m_buttons;
};

}  // namespace patients
