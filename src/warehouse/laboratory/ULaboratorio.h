#pragma once

#include "controls/Controls.h"
#include "platform/data/Query.h"

class QRadioButton;

/// The control of laboratory work: the materials still to send, and the jobs sent, received or cancelled.
class TFLaboratorio : public forms::Form {
    Q_OBJECT

public:
    TFLaboratorio();

    data::Query TPendents;
    data::Query TRecepcions;

    /// The states shown among the receptions: "0", "1", "2" or all three.
    QString shownStates() const;
    void reload();

private:
    void formShow() override;
    void formClose() override;
    void startSend();
    void cancelPending();
    void openReception();
    void removeJob();

    std::vector<std::pair<QRadioButton*, QString>> m_states;
    TDadesGrid* m_pending;
    TDadesGrid* m_receptions;
};
