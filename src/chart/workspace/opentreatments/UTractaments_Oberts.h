#pragma once

#include "platform/data/Query.h"
#include "platform/forms/Form.h"

#include <optional>

class QCheckBox;
class QPushButton;
class TDadesGrid;

/// "Tratamientos y Bonos en curso": the patient's treatments left open and vouchers with sessions left. A double
/// click chooses one to continue in the visit.
class TFTractaments_Oberts : public forms::Dialog {
    Q_OBJECT

public:
    TFTractaments_Oberts(int visit, bool lookOnly, QWidget* parent = nullptr);

    /// What the visit's new line takes from the treatment chosen to continue; none when the window was closed.
    const std::optional<db::Params>& chosen() const { return m_chosen; }

private:
    void formShow() override;
    void reopen();
    void showSessions();
    void choose();
    void cancelVoucher();

    db::Connection& m_db;
    int m_visit;
    bool m_lookOnly;
    data::Query m_open;
    data::Query m_sessions;
    QCheckBox* m_all;
    QPushButton* m_cancelVoucher;
    std::optional<db::Params> m_chosen;
};
