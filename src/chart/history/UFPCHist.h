#pragma once

#include "platform/forms/Form.h"

#include <QDateTime>

#include <memory>
#include <vector>

class QLabel;
class QPlainTextEdit;
class QTabWidget;
class QToolButton;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TDadesGrid;
class TEditFind;
class TfrVisitasPac;

namespace data {
class Query;
}

namespace db {
class Connection;
}

namespace chart {

class HistoryPage;
class Odontogram;
class PerioHistoryPage;
class PlaqueHistoryPage;

/// One patient's clinical past, read only: the visits done, with the chosen one's remarks and the teeth as they
/// were on its day; the initial situation; every periodontal and plaque record; and the visits with their amounts.
class TFPCHist : public forms::Frame {
    Q_OBJECT

public:
    explicit TFPCHist(QWidget* parent = nullptr);
    ~TFPCHist() override;

    /// Shows the first page, with the focus on the patient search.
    void Obrir();
    void Tancar();

    /// Finds a patient by history number, as typing it would; false when there is none.
    bool findPatient(const QString& history);
    /// Empties the search and the tree.
    void clearPatient();
    /// "Mostrar datos": loads the patient found.
    void BMostrarClick();
    /// The first page, or the clinical course when the clinic opens histories on it and it is there.
    void showFirstPage(bool clinicalCourse);

    /// The patient shown, once loaded.
    int PacientHist = 0;
    /// "ROJO" while a patient has been found and not yet loaded: the pages cannot be changed meanwhile.
    QString EstatHist = "ROJO";

    /// The dental pages and panels are there only for the dental speciality's visits.
    void applyModule(bool dental);

private:
    void patientChanged();
    void nodeChosen(QTreeWidgetItem* node);
    void SBSituacioBucalClick();
    void SBHistVisitasClick();
    void SpeedButton3Click();
    void pageChanged(int index);
    void fillTree();
    void showDentalPages(bool shown);
    void showOdontogram(bool shown);
    /// "Imprimir histórico de visitas": the patient's visits with their remarks and treatments.
    void print();

    db::Connection& m_db;
    TEditFind* m_search;
    QPushButton* m_show;
    QToolButton* m_situationButton;
    QToolButton* m_print;
    QTabWidget* m_pages;
    QWidget* m_visitsPage;
    QTreeWidget* m_tree;
    QWidget* m_treePanel;
    QWidget* m_visitPanel;
    QPlainTextEdit* m_visitRemarks;
    QWidget* m_situationPanel;
    QPlainTextEdit* m_situationRemarks;
    std::unique_ptr<data::Query> m_situation;
    TDadesGrid* m_situationList;
    QWidget* m_odontogramPanel;
    Odontogram* m_odontogram;
    PerioHistoryPage* m_perio;
    PlaqueHistoryPage* m_plaque;
    TfrVisitasPac* m_visits;
    std::vector<HistoryPage*> m_provided;
    int m_shownVisit = -1;  ///< the VISITA of the node shown, so that the same visit is not read twice
    int m_currentPage = 0;
    bool m_revertingPage = false;
};

}  // namespace chart
