#pragma once

#include "platform/forms/Form.h"

class QRadioButton;
class TDtLabel;
class TEditLabelO;

namespace admin {
struct AuditSelection;
}

/// Exports or deletes a period of the audit log, for everybody, for nobody logged in or for one user.
class TFLOPDRegistro : public forms::Dialog {
    Q_OBJECT

public:
    explicit TFLOPDRegistro(QWidget* parent = nullptr);

    /// Asks for the selection and exports it through listing 1270, or deletes it. True only when that was done.
    bool Mostrar(bool exportar);

    admin::AuditSelection selection() const;

private:
    void accept() override;

    bool ModeExportar = true;
    QLabel* m_title;
    QRadioButton* m_everything;
    TDtLabel* m_from;
    TDtLabel* m_to;
    TEditLabelO* m_user;
    std::vector<int> m_users;  // of the list's entries after the first two
};
