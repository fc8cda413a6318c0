#include "patients/summary/UfrResumHC.h"

#include "core/messages/Missatges.h"
#include "core/routines/ClinicRules.h"
#include "core/session/UDMArxius.h"
#include "core/session/UFValors.h"
#include "listings/run/Definition.h"
#include "listings/run/Request.h"
#include "listings/run/Windows.h"
#include "patients/antecedents/UAntecedentsPac.h"
#include "patients/episodes/UEpisodis.h"
#include "patients/episodes/UEscogeEpisodio.h"
#include "patients/episodes/UVisitesObs.h"
#include "patients/summary/UMenuRapido.h"
#include "platform/db/Connection.h"
#include "platform/forms/Components.h"
#include "platform/forms/Guard.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Widgets.h"
#include "platform/report/preview/Output.h"
#include "platform/report/preview/PreviewView.h"

#include <QButtonGroup>
#include <QMenu>
#include <QRadioButton>
#include <QToolButton>

using namespace forms;
using patients::course::Filters;

namespace {

/// The listing that lays the course out.
constexpr int CourseListing = 1;

QRadioButton* option(const QString& name, const QString& text)
{
    return named(name, new QRadioButton(text));
}

QWidget* pair(QRadioButton* first, QRadioButton* second, QObject* owner)
{
    auto* group = new QButtonGroup(owner);
    group->addButton(first);
    group->addButton(second);
    first->setChecked(true);
    return Column{first, second}.toWidget();
}

QToolButton* captioned(QToolButton* button, const QString& caption)
{
    button->setText(caption);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    return button;
}

}  // namespace

TfrResumHC::TfrResumHC(QWidget* parent)
    : Frame("frResumHC1", parent), m_db(DMArxius.FIBDades()), m_preview(named("frxPreview1", new report::PreviewView)),
      m_myVisits(option("chkMisV", tr("Mis Visitas"))), m_allVisits(option("chkTodasV", tr("Todas las Visitas"))),
      m_mySpeciality(option("chkMiEsp", tr("Mi Especialidad"))),
      m_allSpecialities(option("chkTodasEsp", tr("Todas las espec."))),
      m_inCourse(option("chkEnCurs", tr("Episodios en curso"))),
      m_allEpisodes(option("chkTodosEp", tr("Todos los episodios"))),
      m_antecedents(captioned(
          toolButton("SBAntecedentes", tr("Antecedentes"), "view-list-details", [this] { SBAntecedentesClick(); }),
          tr("Antecedentes"))),
      m_newEpisode(captioned(
          toolButton("SBNuevoEpisodio", tr("Nuevo episodio"), "folder-new", [this] { SBNuevoEpisodioClick(); }),
          tr("Nuevo episodio"))),
      m_editEpisode(captioned(
          toolButton("SBEditarEpisodio", tr("Editar episodio"), "document-edit", [this] { SBEditarEpisodioClick(); }),
          tr("Editar episodio"))),
      m_deleteEpisode(captioned(
          toolButton("SBBorrarEpisodio", tr("Borrar episodio"), "edit-delete", [this] { SBBorrarEpisodioClick(); }),
          tr("Borrar episodio"))),
      m_followUp(captioned(
          toolButton("SBVisitaSucesiva", tr("Visita sucesiva"), "appointment-new", [this] { SBVisitaSucesivaClick(); }),
          tr("Visita sucesiva"))),
      m_visitControl(toolButton("SBControlVisitas", tr("Control visitas"), "view-calendar-list", {})),
      m_print(toolButton("SBImprimir", tr("Imprimir"), "document-print",
                         [this] {
                             if (m_ready && !m_preview->document().sheets.empty())
                                 report::printAsked(this, m_preview->document());
                         })),
      m_printMenu(named("APMenu1", new QMenu(this)))
{
    // The clinic's developers change the course's layout over the patient's own data.
    m_design = toolButton("SBDisenyar", tr("diseñar"), "document-edit-sign", [this] { design(); });
    m_design->setVisible(FValors.Desenvolupament.compare("TRUE", Qt::CaseInsensitive) == 0);
    m_print->setMenu(m_printMenu);
    m_print->setPopupMode(QToolButton::MenuButtonPopup);
    m_preview->setZoom(report::PreviewView::Zoom::PageWidth);
    m_options = Row{pair(m_myVisits, m_allVisits, this), pair(m_mySpeciality, m_allSpecialities, this),
                    pair(m_inCourse, m_allEpisodes, this)}
                    .toWidget();
    m_options->setObjectName("POpciones");
    m_options->setContentsMargins(4, 2, 0, 0);
    Column{
        Row{m_options, stretch(), m_antecedents, m_newEpisode, m_editEpisode, m_deleteEpisode, m_followUp,
            m_visitControl, m_print, m_design},
        grow(m_preview),
    }
        .attachTo(this, 0);

    for (QRadioButton* choice : {m_myVisits, m_allVisits, m_mySpeciality, m_allSpecialities, m_inCourse, m_allEpisodes})
        on(choice, &QRadioButton::toggled, this, [this](bool checked) {
            if (checked)
                Button2Click();
        });
    on(m_preview, &report::PreviewView::objectClicked, this,
       [this](const QString& name, qint64 tag, const QString& tagText) { objectClicked(name, tag, tagText); });
    loadQuickItems();
    botons();
}

TfrResumHC::~TfrResumHC()
{
    m_preview->cancel();
}

Filters TfrResumHC::filters() const
{
    return {.myVisits = m_myVisits->isChecked(),
            .mySpeciality = m_mySpeciality->isChecked(),
            .inCourse = m_inCourse->isChecked()};
}

void TfrResumHC::setFilters(const Filters& chosen)
{
    const bool active = std::exchange(Actiu, false);
    (chosen.myVisits ? m_myVisits : m_allVisits)->setChecked(true);
    (chosen.mySpeciality ? m_mySpeciality : m_allSpecialities)->setChecked(true);
    (chosen.inCourse ? m_inCourse : m_allEpisodes)->setChecked(true);
    Actiu = active;
}

void TfrResumHC::Button2Click()
{
    if (!Actiu)
        return;
    // A course being prepared stops, and the new one is prepared in its place.
    m_preview->cancel();
    const listings::Definition definition = listings::readDefinition(m_db, CourseListing, {FValors.Idioma, 1});
    const listings::Request request = requestFor(definition);
    const report::Template layout = listings::templateOf(definition);
    const report::Data data = listings::dataOf(m_db, request);
    m_ready = false;
    enableControls(false);
    const bool finished = m_preview->prepare(layout, data);
    // Another preparation took this one's place: it enables the controls when it ends.
    if (!finished)
        return;
    m_ready = true;
    enableControls(true);
}

listings::Request TfrResumHC::requestFor(const listings::Definition& definition) const
{
    const int module =
        m_db.selectValue("select modregistre from s_professionals where prfregistre = :p", {{"p", Professional}})
            .toInt();
    const Filters chosen = filters();
    const db::Params params{{"pacregistre", Pacient},
                            {"prfini", chosen.myVisits ? Professional : 0},
                            {"prffin", chosen.myVisits ? Professional : 99999999},
                            {"modulini", chosen.mySpeciality ? module : 0},
                            {"modulfin", chosen.mySpeciality ? module : 99999999},
                            {"oberts", chosen.inCourse ? 1 : 0},
                            {"usuari", FValors.Usuari}};
    return listings::directRequest(definition, definition.master, params);
}

void TfrResumHC::design()
{
    if (!m_ready || Pacient == 0)
        return;
    const listings::Definition definition = listings::readDefinition(m_db, CourseListing, {FValors.Idioma, 1});
    listings::designListing(m_db, definition, requestFor(definition), this, tr("guardar report"));
    Button2Click();
}

void TfrResumHC::enableControls(bool enabled)
{
    m_options->setEnabled(enabled);
    for (QWidget* button : std::initializer_list<QWidget*>{m_antecedents, m_newEpisode, m_editEpisode, m_deleteEpisode,
                                                           m_followUp, m_visitControl, m_print})
        button->setEnabled(enabled);
    if (enabled)
        botons();
}

void TfrResumHC::botons()
{
    m_inactive = Pacient != 0 && m_db.selectValue("select coalesce(inactiu, 0) from s_pacients where pacregistre = :p",
                                                  {{"p", Pacient}})
                                         .toInt() == 1;
    const bool ready = m_ready && Pacient != 0;
    m_antecedents->setEnabled(ready && !m_inactive);
    m_editEpisode->setEnabled(ready && !m_inactive);
    m_deleteEpisode->setEnabled(ready && !m_inactive);
    m_newEpisode->setEnabled(ready && !m_inactive && Visita != 0);
    m_followUp->setEnabled(ready && !m_inactive && Visita != 0);
}

void TfrResumHC::loadQuickItems()
{
    m_printMenu->clear();
    m_printMenu->addAction(tr("Editar Lista"), this, [this] {
        guarded([this] {
            TFMenuRapido list(this);
            list.exec();
            loadQuickItems();
        });
    });
    m_printMenu->addSeparator();
    for (const db::Row& row : m_db.select("select registro, titulo, tipo from dame_items_menu_usr_gv(:usuari, "
                                          "'GESTION_VISITA')",
                                          {{"usuari", FValors.Usuari}})) {
        QAction* item = m_printMenu->addAction(row["titulo"].toString());
        item->setData(row["registro"].toInt());
        item->setToolTip(row["tipo"].toString());
        const int model = row["registro"].toInt();
        const QString title = row["titulo"].toString();
        const QString kind = row["tipo"].toString();
        connect(item, &QAction::triggered, this,
                [this, model, title, kind] { guarded([&] { MenuRapido(model, title, kind); }); });
    }
}

bool TfrResumHC::allowed(QDate date, bool showMessage) const
{
    return mayChange ? mayChange(date, showMessage) : DadesModificables(showMessage, date);
}

int TfrResumHC::chooseEpisode(int& visit)
{
    TFEscogeEpisodio choice(this);
    return choice.Mostrar(Pacient, visit);
}

void TfrResumHC::SBNuevoEpisodioClick()
{
    if (Visita == 0 || m_inactive || !allowed(DataVisita, true) || !PreguntaSiNo(strmsg(2210)))
        return;
    const int episode = patients::course::newEpisode(m_db, Visita);
    TFEpisodis window(this);
    window.Mostrar(episode, true);
    Button2Click();
}

void TfrResumHC::SBEditarEpisodioClick()
{
    int visit = -1;
    const int episode = chooseEpisode(visit);
    if (episode <= 0)
        return;
    const QDate started =
        m_db.selectValue("select epidata from episodis where epiregistre = :e", {{"e", episode}}).toDate();
    TFEpisodis window(this);
    if (window.Mostrar(episode, allowed(started, true)))
        Button2Click();
}

void TfrResumHC::SBBorrarEpisodioClick()
{
    int visit = -1;
    const int episode = chooseEpisode(visit);
    if (episode <= 0)
        return;
    const db::Row row =
        m_db.selectRow("select epidata, epinumero_txt from episodis where epiregistre = :e", {{"e", episode}});
    if (!row || !allowed(row["epidata"].toDate(), true))
        return;
    if (!PreguntaSiNo(tr("Quieres eliminar el episodio ") + row["epinumero_txt"].toString() + " ?"))
        return;
    if (m_db.exists("select 1 from visites where epiregistre = :e", {{"e", episode}}) &&
        !PreguntaSiNo(tr("Existen visitas vinculadas a este Episodio, contiuas ?")))
        return;
    patients::course::deleteEpisode(m_db, episode);
    Button2Click();
}

void TfrResumHC::SBVisitaSucesivaClick()
{
    if (Visita == 0)
        return;
    int visit = -1;
    const int episode = chooseEpisode(visit);
    if (episode > 0 &&
        episode !=
            m_db.selectValue("select coalesce(epiregistre, 0) from visites where visregistre = :v", {{"v", Visita}})
                .toInt())
        patients::course::attachVisit(m_db, Visita, episode);
    TFVisitesObs remarks(this);
    remarks.Mostrar(Visita, true);
    // Another episode shows as much as new remarks do.
    Button2Click();
}

void TfrResumHC::SBAntecedentesClick()
{
    TFAntecedentsPac antecedents(this);
    antecedents.Mostrar(Pacient);
    Button2Click();
}

void TfrResumHC::MenuRapido(int model, const QString& title, const QString& kind)
{
    int visit = 0;
    if (chooseEpisode(visit) <= 0)
        return;
    if (kind.toUpper() == "INFORME")
        emit quickReportRequested(model, QString(title).remove('&'), visit);
    else if (kind.toUpper() == "CUESTIONARIO")
        emit quickQuestionnaireRequested(model);
}

void TfrResumHC::objectClicked(const QString& name, qint64 tag, const QString& tagText)
{
    if (name == "Memo4") {
        TFEpisodis window(this);
        if (window.Mostrar(tagText.toInt(), true))
            Button2Click();
        return;
    }
    if (name == "frxD4VISOBSERVACIONS") {
        TFVisitesObs remarks(this);
        if (remarks.Mostrar(int(tag), true))
            Button2Click();
        return;
    }
    if (name == "Picture1") {
        if (Origen == "GV" || Origen == "VISITA")
            emit patientPageRequested();
        return;
    }
    const std::optional<patients::course::Clicked> item = patients::course::clickedItem(tagText);
    if (!item)
        return;
    switch (item->kind) {
    case patients::course::Clicked::Kind::Report: emit reportRequested(item->key); break;
    case patients::course::Clicked::Kind::StoreItem: emit storeItemRequested(item->key); break;
    case patients::course::Clicked::Kind::Questionnaire: emit questionnaireRequested(item->key, item->second); break;
    }
}
