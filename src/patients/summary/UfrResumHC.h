#pragma once

#include "patients/summary/Course.h"
#include "platform/forms/Form.h"

#include <QDate>

class QMenu;
class QRadioButton;
class QToolButton;

namespace db {
class Connection;
}
namespace listings {
struct Definition;
struct Request;
}  // namespace listings
namespace report {
class PreviewView;
}

/// A patient's clinical course as a live report: the visits by episode with everything recorded around them. A click
/// opens the episode, the visit's remarks, or asks the host for the report, picture or questionnaire clicked. Around
/// it, the episodes are made, changed and deleted, a follow-up visit is noted, and the user's quick items started.
class TfrResumHC : public forms::Frame {
    Q_OBJECT

public:
    explicit TfrResumHC(QWidget* parent = nullptr);
    ~TfrResumHC() override;

    int Pacient = 0;
    /// The professional of "Mis Visitas" and "Mi Especialidad"; none in the history.
    int Professional = 0;
    /// "GV" in the visit workspace, "VISITA" once the chart shows it, "HISTORIC" in the history.
    QString Origen;
    /// The course is built only while this is set.
    bool Actiu = false;
    /// The visit open in the host, for a new episode and a follow-up visit; 0 in the history.
    int Visita = 0;
    QDate DataVisita;
    /// Whether a visit of that date may still be changed; by default the clinic's rule.
    std::function<bool(QDate date, bool showMessage)> mayChange;

    /// No course is being prepared.
    bool Preparat() const { return m_ready; }

    /// Builds the course again, stopping one that is being prepared.
    void Button2Click();
    /// The episode and visit buttons follow the patient: an inactive one gets none.
    void botons();
    /// Lists the user's quick items again.
    void loadQuickItems();

    patients::course::Filters filters() const;
    void setFilters(const patients::course::Filters& filters);

    report::PreviewView& preview() { return *m_preview; }

    void SBNuevoEpisodioClick();
    void SBEditarEpisodioClick();
    void SBBorrarEpisodioClick();
    void SBVisitaSucesivaClick();
    void SBAntecedentesClick();
    /// Runs a quick item: a report model, or a questionnaire.
    void MenuRapido(int model, const QString& title, const QString& kind);

signals:
    /// The report asks the host to show what was clicked.
    void patientPageRequested();
    void storeItemRequested(int item);
    void reportRequested(int report);
    void questionnaireRequested(int survey, int questionnaire);
    /// A quick item: a report from the model, with that title, on the visit chosen; or a questionnaire.
    void quickReportRequested(int model, const QString& title, int visit);
    void quickQuestionnaireRequested(int model);

private:
    void objectClicked(const QString& name, qint64 tag, const QString& tagText);
    listings::Request requestFor(const listings::Definition& definition) const;
    /// "diseñar": the course's layout in the designer, over the same data, stored back when the user says so.
    void design();
    void enableControls(bool enabled);
    bool allowed(QDate date, bool showMessage) const;
    int chooseEpisode(int& visit);

    db::Connection& m_db;
    report::PreviewView* m_preview;
    QRadioButton* m_myVisits;
    QRadioButton* m_allVisits;
    QRadioButton* m_mySpeciality;
    QRadioButton* m_allSpecialities;
    QRadioButton* m_inCourse;
    QRadioButton* m_allEpisodes;
    QWidget* m_options;
    QToolButton* m_antecedents;
    QToolButton* m_newEpisode;
    QToolButton* m_editEpisode;
    QToolButton* m_deleteEpisode;
    QToolButton* m_followUp;
    /// "Control visitas" is there as the clinic knows the bar, and does nothing; an icon only, so that the bar fits.
    QToolButton* m_visitControl;
    QToolButton* m_print;
    QToolButton* m_design = nullptr;
    QMenu* m_printMenu;
    bool m_ready = true;
    bool m_inactive = false;
};
