#pragma once

#include "core/security/FormSeguridad.h"
#include "economics/budgets/frame/BudgetHost.h"
#include "platform/data/MemTable.h"
#include "platform/forms/Form.h"

#include <optional>

class QAction;
class QPushButton;
class QToolButton;
class TBBNavigator;
class TDadesGrid;
class TDBEditLabel;

namespace controls {
class Choice;
}
namespace forms {
class Tabs;
}

namespace economics::budgets {

class DebitPage;
class InstalmentsPage;
class LinesPage;

/// The rights that the administrator may set on the budget frame, wherever it is shown.
const rights::ProtectedForm& budgetFrameProtection();

/// The budgets of one patient, chosen by the host: the list, the selected budget's header and its three pages, and the
/// commands that make, change, accept, stop, copy and delete budgets. Each command calls one operation.
class TfrPptos : public forms::Frame {
    Q_OBJECT

public:
    /// `name` is the frame's established name in its host: TfrPptosGI, TfrPptosGV or TfrPptosPPTO.
    TfrPptos(const QString& name, BudgetHost& host);
    ~TfrPptos() override;

    /// Loads the host's patient's budgets, on `budget` when it is among them.
    void TreuPptos(int budget = 0);
    /// Enables the commands: mode 0 while a budget is edited, 1 while browsing.
    void Botons(int mode);
    /// An inactive patient's budgets can only be looked at.
    void setInactiuPacient(bool inactive);
    bool inactiuPacient() const { return m_inactive; }
    /// Starts a new budget, as "Nuevo" does.
    void sbNouClick();

    /// The selected budget; 0 when there is none.
    int budget() const;
    data::MemTable& budgets() { return m_budgets; }
    bool isEditing() const;

signals:
    /// A budget or one of its lines or instalments was stored or deleted.
    void changed();

private:
    void formShow();
    void selected();
    void loadRow(int budget);
    void saveHeader();
    void edit();
    void cancel();
    void remove();
    void copy();
    void print();
    void chooseListing();
    void stopOrCancel();
    void accept();
    bool takeDownPayment();
    void afterWrite(int budget);
    bool mayEditBudget() const;

    BudgetHost& m_host;
    data::MemTable m_budgets;
    std::optional<TFormSeguridad> FormSeguridad1;
    bool m_inactive = false;
    bool m_loading = false;  ///< the list is being loaded: the pages wait for the row it ends on
    int m_newBudget = 0;     ///< made here and not yet reloaded: its lines stay open to change
    int m_mode = 1;
    TDadesGrid* m_list;
    TBBNavigator* m_navigator;
    forms::Tabs* m_pages;
    LinesPage* m_lines;
    DebitPage* m_debit;
    InstalmentsPage* m_instalments;
    QWidget* m_header;
    controls::Choice* m_professional;
    TDBEditLabel* m_deposit;
    QPushButton* m_ok;
    QPushButton* m_stop;
    QPushButton* m_edit;
    QPushButton* m_delete;
    QPushButton* m_cancel;
    QPushButton* m_new;
    QPushButton* m_copy;
    QPushButton* m_accept;
    QPushButton* m_printButton;
    QAction* m_printBudget;
    QToolButton* m_listings;
};

}  // namespace economics::budgets
