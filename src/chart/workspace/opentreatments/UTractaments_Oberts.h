#pragma once

#include "platform/data/Query.h"
#include "platform/forms/Form.h"

#include <optional>

class QAction;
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
    /// The patients who may use the chosen voucher besides its owner; its owner for one who shares it.
    void showSharing();
    void updateSharingButtons();
    /// "Añadir" and "Quitar": lets another patient use the voucher, or no longer.
    void share();
    void unshare();
    /// "Hoja bono": the voucher and each of its sessions.
    void printVoucher();
    int voucher() const;

    db::Connection& m_db;
    int m_visit;
    bool m_lookOnly;
    data::Query m_open;
    data::Query m_sessions;
    data::Query m_sharing;
    QCheckBox* m_all;
    QPushButton* m_cancelVoucher;
    QPushButton* m_share;
    QPushButton* m_unshare;
    QAction* m_voucherSheet;
    std::optional<db::Params> m_chosen;
};
