#include "patients/episodes/UEpisodis.h"

#include "controls/Controls.h"
#include "controls/grid/DadesGrid.h"
#include "controls/lookup/UFConsultes.h"
#include "core/messages/Missatges.h"
#include "core/routines/ClinicRules.h"
#include "core/session/UDMArxius.h"
#include "core/session/UFValors.h"
#include "listings/ULlistats.h"
#include "patients/episodes/FoldingPanel.h"
#include "patients/texts/UTextos.h"
#include "platform/forms/Components.h"
#include "platform/richtext/RichEdit.h"

using namespace forms;

namespace {

constexpr int heightAroundPanels = 130;
constexpr int tallestWindow = 680;

}  // namespace

TFEpisodis::TFEpisodis(QWidget* parent)
    : Dialog("FEpisodis", tr("Episodios"), parent), m_db(DMArxius.FIBDades()), m_episode(m_db, {.select = R"(
          select e.*, p.pacnomcomplert, f.prfnomcomplert
          from episodis e
          left join s_pacients p on p.pacregistre = e.pacregistre
          left join s_professionals f on f.prfregistre = e.prfregistre
          where e.epiregistre = :epiregistre)",
                                                                                                .table = "episodis",
                                                                                                .key = "EPIREGISTRE"}),
      m_diagnoses(m_db, {.select = "select d.epiregistre, d.cieregistre, c.codigo, c.titulo from episodis_diag d "
                                   "join cie c on c.cieregistre = d.cieregistre "
                                   "where d.epiregistre = :epiregistre order by c.codigo",
                         .table = "episodis_diag",
                         .key = "EPIREGISTRE, CIEREGISTRE"})
{
    const auto shown = [this](const QString& caption, const QString& field, int width = 0) {
        return new TDBEditLabel('e' + field, caption, m_episode, field, {.width = width, .Editable = false});
    };
    const auto command = [this](QWidget* button, std::function<bool()> enabled) {
        return m_buttons.emplace_back(button, std::move(enabled)).first;
    };
    const auto editing = [this] { return m_episode.isEditing(); };
    QWidget* panels = makePanels();
    Column{
        Grid{{grow(shown(tr("Paciente"), "PACNOMCOMPLERT")), grow(shown(tr("Doctor"), "PRFNOMCOMPLERT")),
              Row{shown(tr("Fecha inicio"), "EPIDATA", 11), stretch()}},
             {span(shown(tr("Motivo"), "EPIMALALTIA"), 2),
              new TDBDtLabel("eEPIDATA_FI", tr("Fecha alta"), m_episode, "EPIDATA_FI")}},
        grow(scrolled(panels)),
        Row{
            command(button("sbModificar", tr("Modificar datos"), "document-edit", [this] { startEditing(); }),
                    [this] { return m_editable && !m_episode.isEditing(); }),
            command(button("sbReobrir", tr("Reabrir Episodio"), "edit-undo", [this] { reopen(); }),
                    [this] { return m_editable && !m_episode["EPIDATA_FI"].isNull(); }),
            command(button("sbImprimir", tr("Imprimir informe de alta"), "document-print", [this] { print(); }),
                    [this] { return m_editable; }),
            stretch(),
            command(button("sbAceptar", tr("Aceptar cambios"), "dialog-ok-apply", [this] { accept(); }), editing),
            command(button("sbCancelar", tr("Cancelar cambios"), "dialog-cancel", [this] { discard(); }), editing),
            command(rejectButton("sbSortir", tr("Salir y cerrar")), std::not_fn(editing)),
        },
    }
        .attachTo(this);
    resize(960, std::min(tallestWindow, heightAroundPanels + panels->minimumSizeHint().height()));

    m_episode.autoEdit = false;
    on(&m_episode, &data::DataSet::currentChanged, this, [this] { updateButtons(); });
    m_diagnoses.afterScroll.add(this, [this] { updateButtons(); });
}

QWidget* TFEpisodis::makePanels()
{
    std::vector<Item> panels;
    for (const db::Row& row :
         m_db.select("select * from episodis_text_tipus where idioma = :idioma and visible = 1 order by orden",
                     {{"idioma", FValors.Idioma}})) {
        const QString caption = row["concepto"].toString();
        QWidget* contents = row["tipus"].isNull() ? makeDiagnoses() : makeText(row["tipus"].toInt(), caption);
        panels.push_back(grow(new patients::FoldingPanel('T' + row["panel"].toString().toUpper(), caption, contents,
                                                         row["altura"].toInt(), row["abierto"].toInt() == 1),
                              100));
    }
    panels.push_back(stretch());
    return Column(panels).toWidget();
}

QWidget* TFEpisodis::makeText(int kind, const QString& caption)
{
    auto* text = m_texts[kind] = named(QString("reText%1").arg(kind), new richtext::RichEdit);
    text->setAccessibleName(caption);
    text->setReadOnly(true);
    text->installEventFilter(this);
    text->viewport()->installEventFilter(this);
    return text;
}

QWidget* TFEpisodis::makeDiagnoses()
{
    const auto mayChange = [this] { return m_editable && !m_expired; };
    QWidget* add =
        button("sbAfegirCIM", tr("Añadir diagnostico CIM"), "list-add", [this] { addDiagnosis("CIE_D_00"); });
    QWidget* add10 =
        button("sbAfegirCIE10", tr("Añadir diagnostico CIE 10"), "list-add", [this] { addDiagnosis("CIE_D_10_00"); });
    QWidget* erase =
        button("sbEliminarCIM", tr("Eliminar diagnostico CIM"), "list-remove", [this] { removeDiagnosis(); });
    add10->hide();
    m_buttons.insert(
        m_buttons.end(),
        {{add, mayChange}, {add10, mayChange}, {erase, [=, this] { return mayChange() && !m_diagnoses.isEmpty(); }}});
    auto* list = new TDadesGrid("gDiagnostics", &m_diagnoses,
                                {{"CODIGO", tr("Código"), 7}, GridColumn("TITULO", tr("Diagnóstico"), 30).stretch()});
    return Row{grow(list), Column{space(2), add, add10, erase, stretch()}}.toWidget();
}

bool TFEpisodis::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
        return true;
    auto* text = qobject_cast<richtext::RichEdit*>(watched->parent());
    if (text && event->type() == QEvent::MouseButtonDblClick) {
        guarded([&] { editAtLength(*text); });
        return true;
    }
    return Dialog::eventFilter(watched, event);
}

int TFEpisodis::Mostrar(int episode, bool editable)
{
    m_episode.open({{"epiregistre", episode}});
    m_editable = editable && !m_episode.isEmpty();
    m_expired = !DadesModificables(false, m_episode["EPIDATA"].toDate());
    m_diagnoses.open({{"epiregistre", episode}});
    setWindowTitle(tr("Episodio Nº ") + m_episode["EPINUMERO_TXT"].toString());
    loadTexts();
    if (m_editable)
        startEditing();
    exec();
    return 1;
}

void TFEpisodis::loadTexts()
{
    QMap<int, QString> stored;
    for (const db::Row& row :
         m_db.select("select tipus, text from episodis_text where epiregistre = :episodi", {{"episodi", episode()}}))
        stored[row["tipus"].toInt()] = row["text"].toString();
    for (const auto [kind, text] : m_texts.asKeyValueRange()) {
        text->setStored(stored.value(kind));
        text->setReadOnly(true);
    }
}

/// Only those that changed, so as not to undo what another workstation wrote in the others.
void TFEpisodis::storeTexts()
{
    for (const auto [kind, text] : m_texts.asKeyValueRange()) {
        if (text->document()->isModified()) {
            m_db.execute("execute procedure episodis_graba_textos(:episodi, :tipus, :text)",
                         {{"episodi", episode()}, {"tipus", kind}, {"text", text->stored()}});
        }
    }
}

void TFEpisodis::startEditing()
{
    const bool textsMayChange = DadesModificables(true, m_episode["EPIDATA"].toDate());
    for (richtext::RichEdit* text : std::as_const(m_texts))
        text->setReadOnly(!textsMayChange);
    m_episode.edit();
}

void TFEpisodis::save()
{
    if (!m_episode.isEditing())
        return;
    m_episode.collectEdits();
    db::Transaction transaction(m_db);
    storeTexts();
    m_episode.post();
    transaction.commit();
    for (richtext::RichEdit* text : std::as_const(m_texts))
        text->document()->setModified(false);
}

bool TFEpisodis::formCloseQuery()
{
    save();
    return true;
}

void TFEpisodis::discard()
{
    if (!PreguntaDefecteNo(strmsg(2168)))
        return;
    m_episode.cancel();
    loadTexts();
}

void TFEpisodis::reopen()
{
    if (!PreguntaSiNo(tr("Quieres reabrir el episodio ?")))
        return;
    m_episode.edit();
    m_episode.set("EPIDATA_FI", {});
}

void TFEpisodis::print()
{
    // The report reads the stored episode, whose discharge date may just have been typed.
    const bool editing = m_episode.isEditing();
    save();
    if (editing)
        m_episode.edit();
    Llistar("1255", this, "select * from episodis where epiregistre=" + QString::number(episode()));
}

void TFEpisodis::editAtLength(richtext::RichEdit& text)
{
    TFTextos editor(this);
    editor.setWindowTitle(text.accessibleName());
    editor.Editable = !text.isReadOnly();
    if (QString stored = text.stored(); editor.Mostrar(stored)) {
        text.setStored(stored);
        text.document()->setModified(true);
    }
}

void TFEpisodis::addDiagnosis(const QString& search)
{
    const db::Value diagnosis = ObrirConsulta(search);
    if (diagnosis.isBlank())
        return;
    m_db.execute("update or insert into episodis_diag (epiregistre, cieregistre) values (:episodi, :cie)",
                 {{"episodi", episode()}, {"cie", diagnosis}});
    m_diagnoses.reopen();
}

void TFEpisodis::removeDiagnosis()
{
    if (PreguntaSiNo(strmsg(2214)))
        m_diagnoses.remove();
}

void TFEpisodis::updateButtons()
{
    for (const auto& [button, enabled] : m_buttons)
        button->setEnabled(enabled());
}
