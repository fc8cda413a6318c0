#include "patients/signatures/USignatures.h"

#include "controls/Controls.h"
#include "controls/lookup/UFConsultes.h"
#include "core/messages/Missatges.h"
#include "core/session/Auditoria.h"
#include "core/session/UDMArxius.h"
#include "patients/signatures/SignatureQueue.h"
#include "platform/forms/Components.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QRadioButton>

using namespace forms;
using patients::SignatureState;

namespace {

const rights::ProtectedForm protection{"TFSignatures",
                                       "Control firma electrónica",
                                       {rights::control("bActualizar", "Actualizar"),
                                        rights::control("bEliminar", "Eliminar"),
                                        rights::control("bReenviar", "Volver a enviar")}};

/// The states that each choice of the filter lists.
struct Range {
    int from;
    int to;
};
constexpr Range ranges[] = {{1, 1}, {3, 3}, {2, 2}, {4, 4}, {5, 5}, {1, 5}};

QIcon stateIcon(const data::Record& row)
{
    switch (row["ESTAT"].toInt()) {
    case 1: return forms::icon("mail-send");
    case 2: return forms::icon("document-sign");
    case 3: return forms::icon("dialog-cancel");
    case 4: return forms::icon("edit-delete");
    case 5: return forms::icon("dialog-error");
    case 6: return forms::icon("appointment-soon");
    default: return {};
    }
}

}  // namespace

TFSignatures::TFSignatures()
    : Form("FSignatures", tr("Firma electrónica")),
      TSignatures(DMArxius.FIBDades(),
                  {.select = "select s.sdoregistre, s.docregistre, s.pacregistre, s.enviat_data, s.document, s.estat, "
                             "s.estat_txt, s.hash, s.error, s.signat_data_descarrega, s.refusat_data_descarrega, "
                             "p.pachistorian, p.pacnomcomplert, u.usrnom from s_se_documents s "
                             "left join s_pacients p on p.pacregistre = s.pacregistre "
                             "left join s_usuaris u on u.usrregistre = s.enviat_usr "
                             "where s.estat between :tini and :tfin and s.pacregistre between :pacini and :pacfin "
                             "order by s.enviat_data desc, s.sdoregistre desc",
                   .key = "SDOREGISTRE"}),
      FormSeguridad1(this, protection), m_filter(new QButtonGroup(this)),
      m_onlyPatient(named("chSoloPaciente", new QCheckBox(tr("Ver solo documentos de este paciente")))),
      m_history(label({}, "lHistoria")), m_name(heading({}, "lPaciente")),
      m_inactive(label(tr(" Paciente INACTIVO "), "lInactivo")),
      m_grid(new TDadesGrid("DBGrid1", &TSignatures,
                            {GridColumn("ENVIAT_DATA", tr("Enviado "), 16).format("dd/mm/yyyy hh:nn"),
                             GridColumn("DOCUMENT", tr("Documento"), 36).stretch(),
                             {"USRNOM", tr("Usuario"), 12},
                             {"PACHISTORIAN", tr("Historia"), 7},
                             GridColumn("PACNOMCOMPLERT", tr("Paciente"), 30).stretch(),
                             {"ESTAT_TXT", tr("Estado"), 10},
                             GridColumn("SIGNAT_DATA_DESCARREGA", tr("Firmado"), 16).format("dd/mm/yyyy hh:nn"),
                             GridColumn("REFUSAT_DATA_DESCARREGA", tr("Rechazado"), 16).format("dd/mm/yyyy hh:nn"),
                             GridColumn("ESTAT", tr("E."), 3).centred().icon(stateIcon)})),
      m_detail(label({}, "lHash")), m_delete(button("bEliminar", tr("Eliminar"), "edit-delete", [this] { remove(); })),
      m_resend(button("bReenviar", tr("Volver a enviar"), "mail-send", [this] { resend(); }))
{
    std::vector<Item> choices;
    const QStringList captions{tr("Pendientes"), tr("Rechazados"), tr("Firmados"),
                               tr("Borrados"),   tr("Errores"),    tr("Todos")};
    for (int at = 0; at < captions.size(); ++at) {
        auto* choice = named("rgDocumentos" + QString::number(at), new QRadioButton(captions[at]));
        m_filter->addButton(choice, at);
        choices.push_back(choice);
    }
    choices.push_back(stretch());
    m_filter->button(0)->setChecked(true);
    setTextColour(m_inactive, Qt::red);
    m_inactive->setVisible(false);
    m_onlyPatient->setEnabled(false);
    m_detail->setWordWrap(true);
    setTextColour(m_detail, QColor(191, 0, 0));
    // Every user's name shows whole: capitals run wider than the digits that a width in characters counts.
    const QFontMetrics metrics = m_grid->fontMetrics();
    int widest = 0;
    for (const db::Row& user : DMArxius.FIBDades().select("select usrnom from s_usuaris"))
        widest = std::max(widest, metrics.horizontalAdvance(user["usrnom"].toString()));
    const int digit = std::max(1, metrics.horizontalAdvance(u'0'));
    m_grid->changeColumn("USRNOM", [&](GridColumn& column) {
        column.characters = std::max(column.characters, (widest + digit - 1) / digit + 1);
    });

    Column{
        Row{Group{tr(" Documentos "), Row(choices), "rgDocumentos"},
            button("bActualizar", tr("Actualizar"), "view-refresh", [this] { refresh(); })},
        Group{tr("Paciente seleccionado"),
              Row{toolButton("bAnterior", tr("Paciente anterior"), "go-previous", [this] { neighbour(false); }),
                  toolButton("bPaciente", tr("Buscar paciente"), "edit-find", [this] { lookUpPatient(); }),
                  toolButton("bSiguiente", tr("Paciente siguiente"), "go-next", [this] { neighbour(true); }), m_history,
                  grow(m_name), m_inactive, m_onlyPatient}},
        grow(m_grid),
        m_detail,
        Buttons{m_resend, m_delete, rejectButton("bSalir", tr("Salir"))},
    }
        .attachTo(this);
    resize(1180, 640);

    on(m_filter, &QButtonGroup::idClicked, this, [this] { Obrir(); });
    on(m_onlyPatient, &QCheckBox::toggled, this, [this] { Obrir(); });
    TSignatures.afterScroll.add(this, [this] { rowChanged(); });
    TSignatures.afterOpen.add(this, [this] { rowChanged(); });
    FormSeguridad1.RestauraPropiedades();
}

void TFSignatures::formShow()
{
    Obrir();
}

void TFSignatures::formClose()
{
    TSignatures.close();
}

void TFSignatures::Obrir()
{
    const Range range = ranges[std::max(0, m_filter->checkedId())];
    const bool onePatient = m_onlyPatient->isChecked() && m_patient > 0;
    const int current = TSignatures.isOpen() && !TSignatures.isEmpty() ? TSignatures["SDOREGISTRE"].toInt() : 0;
    TSignatures.open({{"tini", range.from},
                      {"tfin", range.to},
                      {"pacini", onePatient ? m_patient : 1},
                      {"pacfin", onePatient ? m_patient : 999999999}});
    if (current)
        TSignatures.locate("SDOREGISTRE", current);
}

void TFSignatures::rowChanged()
{
    const bool any = TSignatures.isOpen() && !TSignatures.isEmpty();
    const int state = any ? TSignatures["ESTAT"].toInt() : 0;
    const auto allowed = [this](const QString& component) {
        return FormSeguridad1.ValorPropiedad(component, "enabled").compare("NO", Qt::CaseInsensitive) != 0;
    };
    m_delete->setEnabled(any && allowed("bEliminar") && state != int(SignatureState::Deleted));
    m_resend->setEnabled(any && allowed("bReenviar") &&
                         (state == int(SignatureState::Rejected) || state == int(SignatureState::Failed)));
    // A failed request says why: the companion's reason, or the service's answer.
    const bool failed = state == int(SignatureState::Failed);
    const QString reason = failed ? TSignatures["ERROR"].toString().trimmed() : QString();
    m_detail->setText(failed ? (reason.isEmpty() ? TSignatures["HASH"].toString().trimmed() : reason) : QString());
    m_detail->setVisible(failed);
}

void TFSignatures::selectPatient(int patient)
{
    const db::Row row = DMArxius.FIBDades().selectRow(
        "select pacnomcomplert, pachistorian, pac_historia_visible, coalesce(inactiu, 0) inactiu from s_pacients "
        "where pacregistre = :patient",
        {{"patient", patient}});
    if (!row)
        return;
    m_patient = patient;
    m_historyNumber = row["PACHISTORIAN"].toInt();
    m_history->setText(row["PAC_HISTORIA_VISIBLE"].toString().trimmed());
    m_name->setText(row["PACNOMCOMPLERT"].toString().trimmed());
    m_inactive->setVisible(row["INACTIU"].toInt() == 1);
    m_onlyPatient->setEnabled(true);
    Obrir();
}

void TFSignatures::lookUpPatient()
{
    bool numeric = false;
    const int patient = ObrirConsulta("PACIENTS_AMB_HISTORIA").toString().trimmed().toInt(&numeric);
    if (numeric)
        selectPatient(patient);
}

void TFSignatures::neighbour(bool next)
{
    if (m_patient <= 0)
        return;
    const db::Value found = DMArxius.FIBDades().selectValue(
        next ? "select first 1 pacregistre from s_pacients where pachistorian > :historia order by pachistorian"
             : "select first 1 pacregistre from s_pacients where pachistorian > 0 and pachistorian < :historia "
               "order by pachistorian desc",
        {{"historia", m_historyNumber}});
    if (!found.isNull())
        selectPatient(found.toInt());
}

void TFSignatures::refresh()
{
    patients::pollSignatures();
    Obrir();
}

void TFSignatures::remove()
{
    if (TSignatures.isEmpty())
        return;
    const int request = TSignatures["SDOREGISTRE"].toInt();
    const QString document = TSignatures["DOCUMENT"].toString();
    const int patient = TSignatures["PACREGISTRE"].toInt();
    QString question;
    QString operation;
    switch (SignatureState(TSignatures["ESTAT"].toInt())) {
    case SignatureState::Sent:
        question = tr("Quieres quitar este documento de la lista de PENDIENTES de firmar ?");
        operation = "BORRAR DOC. PENDIENTE FIRMA";
        break;
    case SignatureState::Signed:
        question = tr("Quieres borrar este documento FIRMADO ?");
        operation = "BORRAR DOC. FIRMADO";
        break;
    case SignatureState::Rejected:
        question = tr("Quieres borrar este documento RECHAZADO ?");
        operation = "BORRAR DOC. FIRMADO";
        break;
    case SignatureState::Failed:
        question = tr("Quieres borrar este documento ?");
        operation = "BORRAR DOC. ERROR";
        break;
    default: return;
    }
    if (!PreguntaSiNo(question))
        return;
    const bool local = SignatureState(TSignatures["ESTAT"].toInt()) == SignatureState::Failed;
    if (!patients::deleteSignature(DMArxius.FIBDades(), request)) {
        // Without the companion nothing has been started, and nothing is announced.
        Missatge(Msg::Attention, tr("Atención"),
                 local ? tr("El documento ya no está en la lista de errores.")
                       : tr("No está instalado el programa que envía los documentos a firmar: el documento sigue "
                            "en la lista."));
        Obrir();
        return;
    }
    core::audit(windowTitle(), operation, document, patient);
    if (!local) {
        Missatge(Msg::Information, tr("Información"),
                 tr("El documento ha sido marcado para borrar, este proceso puede durar unos segundos"));
        patients::pollSignatures();
    }
    Obrir();
}

void TFSignatures::resend()
{
    if (TSignatures.isEmpty())
        return;
    if (!PreguntaSiNo(tr("Quieres volver a enviar este documento para firmar ?")))
        return;
    const int request = TSignatures["SDOREGISTRE"].toInt();
    if (!patients::resendSignature(DMArxius.FIBDades(), request)) {
        Missatge(
            Msg::Attention, tr("Atención"),
            tr("No está instalado el programa que envía los documentos a firmar: el documento sigue en la lista."));
        Obrir();
        return;
    }
    core::audit(windowTitle(), "REENVIO FIRMA", TSignatures["DOCUMENT"].toString(), TSignatures["PACREGISTRE"].toInt());
    Obrir();
}
