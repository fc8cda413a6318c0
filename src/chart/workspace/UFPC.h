#pragma once

#include "chart/workspace/OpenVisit.h"
#include "chart/workspace/WorkspaceLayout.h"
#include "platform/forms/Form.h"

#include <QSet>

#include <vector>

class QLabel;
class QTabWidget;
class TfrDadesVisita;
class TfrPacients;
class TfrTractamentsVisita;
class TfrVisitasPac;

namespace chart {
class BudgetPlan;
class VisitPage;
}  // namespace chart

/// The open visit: its treatments, the patient's card and whatever pages the rest of the chart provides.
class TFPC : public forms::Frame {
    Q_OBJECT

public:
    explicit TFPC(QWidget* parent = nullptr);

    /// `withinLimit` is false once the period in which a visit's data may change is over.
    void showVisit(const chart::OpenVisit& visit, bool withinLimit);
    void leaveVisit();
    /// Shows an item of the patient's images and documents on its page, selected, and with `edit` runs "Editar
    /// imagen" on it. False when the page is missing, cannot be chosen now, or holds no such item.
    bool showStoreItem(int item, bool edit);
    /// Brings a page to the front by its object name; returns it when it is a provided one. Null when it is missing
    /// or cannot be chosen now.
    chart::VisitPage* showPage(const QString& name);

    /// The notes page in front and what the provided pages keep of the user's layout.
    void restoreLayout(const chart::WorkspaceLayout& layout);
    void keepLayout(chart::WorkspaceLayout& layout) const;

    /// Gives the provisional patient a history number on the patient's page.
    void assignHistory(int patient);

    /// Whether something is being written that leaving would lose.
    bool isEditing() const;

    TfrTractamentsVisita* treatments() const { return m_treatments; }
    TfrPacients* patientCard() const { return m_patient; }
    /// Stores what was typed in the visit's notes.
    void saveNotes();
    /// Which of the notes' pages is in front.
    int notesPage() const;
    void setNotesPage(int page);

signals:
    void editingChanged(bool editing);

private:
    void resizeEvent(QResizeEvent* event) override;
    /// The patient's card keeps its own size, in the middle of a page larger than it.
    void centrePatientCard();
    void chooseTooth(int tooth);
    /// While something is being written, the other pages cannot be chosen.
    void lockPages(bool editing);
    /// Lists the budgeted treatments of the visit's patient again.
    void openPlan();

    chart::OpenVisit m_visit;
    QLabel* m_title;
    QLabel* m_warning;
    QLabel* m_inactive;
    QTabWidget* m_pages;
    TfrTractamentsVisita* m_treatments;
    chart::BudgetPlan* m_plan;  ///< "Plan terapéutico"
    TfrDadesVisita* m_data;
    TfrVisitasPac* m_visits;
    /// The past visits are read when their page is first shown: they are every appointment of the patient.
    bool m_visitsToRead = false;
    TfrPacients* m_patient;
    std::vector<std::pair<chart::VisitPage*, bool>> m_provided;  ///< with whether only dental visits show it
    QSet<chart::VisitPage*> m_pagesEditing;
};
