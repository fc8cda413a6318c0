/*
 * Builds the patient record's fields and the small rules that tie them together, all over one
 * shared data set. Three builder methods create the bound controls, and those that depend on the
 * record leave a closure in m_followers through follow(). The constructor runs these closures once
 * the layout exists and again at each reset or change of the data set. Lookups have a second path:
 * their own found and change events refresh the labels beside them, and write into the record only
 * while it is being edited.
 */
#include "patients/record/RecordFields.h"

#include "controls/Controls.h"
#include "core/routines/Dates.h"
#include "core/session/UDMArxius.h"
#include "patients/record/PhotoPanel.h"
#include "patients/record/UHuecos.h"
#include "patients/record/UPacientsDocs.h"
#include "patients/record/UPacientsTVias.h"
#include "platform/db/Connection.h"
#include "platform/richtext/RichTextField.h"

using namespace forms;
using controls::Choice;

namespace patients {
namespace {

// The column order matters: shownFrom() reads province and country as columns 1 and 2, and
// lookup() copies the last column, the postal code, into the record. A new column must go before
// pobcodipos and after pobpais, or those readers take the wrong value.
const QString townSelect =
    "select pobnom, pobprovincia, pobpais, pobcodipos from s_poblacions where pobregistre = :codi";

}  // namespace

RecordFields::RecordFields(data::DataSet& patient) : m_patient(patient)
{
    // The three builders also fill m_followers, m_history, m_documentKind and m_fieldAtFault as
    // they run, so nothing may use those members before this layout is built.
    Column{
        Row{grow(personalData()), new PhotoPanel(patient)},
        grow(withPages(new Tabs("pcDades"), {{"tsAltres", tr(" Otros datos generales"), otherData()},
                                             {"tsEconomics", tr(" Datos económicos "), economicData()}})),
    }
        .attachTo(this);

    // The list is walked at the time of the call, in the order in which the builders registered
    // their closures. Each closure reads the current record afresh, so running them more often
    // than needed changes nothing.
    const auto updateAll = [this] {
        for (const auto& update : m_followers)
            update();
    };
    on(&patient, &data::DataSet::reset, this, updateAll);
    on(&patient, &data::DataSet::currentChanged, this, updateAll);
    // The signals report only later changes, so without this first run the age, the button states
    // and the visibility of the tutor rows would not match a record that is already loaded.
    updateAll();
}

Item RecordFields::personalData()
{
    // Kinds are read once, when the panel is built, in the language set for terminal 1. The same
    // rows feed the options of the choice and the rules below, so both cover the same kinds.
    const db::Rows kinds = DMArxius.FIBDades().select(
        "select pdcregistre, descripcion, obligatorio from tipus_document "
        "where idioma = (select idioma from parametres where terminal = 1) order by pdcregistre");
    // The number in obligatorio is cast straight to the enumeration, so the values of DocumentRule
    // have to agree with those stored in tipus_document.
    for (const db::Row& kind : kinds)
        m_documentRules[kind["pdcregistre"].toInt()] = DocumentRule(kind["obligatorio"].toInt());

    m_history = edit(tr("Historia"), "PAC_HISTORIA_VISIBLE", {.width = 9});
    // Up to nine digits, or nothing at all. The largest number that fits the pattern, 999999999,
    // still fits a 32-bit int.
    m_history->Dbedit->setPattern("\\d{0,9}");
    m_freeNumbers = toolButton("BHist", tr("Números libres"), "view-list-text", [this] { pickFreeNumber(); });
    m_documentKind =
        new Choice("ePDCREGISTRE", tr("Tipo de documento"), m_patient, "PDCREGISTRE", Choice::optionsFrom(kinds));
    QWidget* documents = toolButton("dxBtnDocs", tr("Documentación digitalizada"), "view-preview",
                                    [this] { TFPacientsDocs(this).Mostrar(m_patient["PACREGISTRE"].toInt()); });
    QWidget* address = toolButton("JvXPButton1", tr("Dirección detallada"), "go-home", [this] { editAddress(); });
    TDBFind* town = lookup(tr("Población"), "POBREGISTRE", "POBLACIONS_00", townSelect, "PACCP");
    auto* age = new TEditLabelO("eEdat", tr("Edad"), {.width = 3, .Editable = false});
    // Ties each fault to the field that focusOn() must reach. The grid below takes these same
    // controls from the map instead of creating them again. A new kind of fault needs an entry
    // here, because a missing key yields a null pointer.
    m_fieldAtFault = {{Fault::Name, edit(tr("Nombre"), "PACNOM", {.Majuscules = true})},
                      {Fault::Surname, edit(tr("Apellidos"), "PACCOGNOM1", {.Majuscules = true})},
                      {Fault::Document, edit(tr("Documento"), "PACNIF", {.Majuscules = true})},
                      {Fault::Telephone, telephone(tr("Teléfono"), "PACTELEFON1")},
                      {Fault::Email, edit(tr("e-mail"), "PACEMAIL")}};
    // An age of 0 is left blank, while 34 shows as "34". The address can be detailed whenever the
    // record is being edited, but the documents need the Edit state: their window writes to the
    // database at once, under the patient's PACREGISTRE, without waiting for the record to be
    // saved.
    follow([=, this] {
        const int years = Edat(m_patient["PACNAIXEMENT"].toDate());
        age->setText(years == 0 ? QString() : QString::number(years));
        address->setEnabled(m_patient.isEditing());
        documents->setEnabled(m_patient.state() == data::State::Edit);
    });

    return Grid{
        {grow(Row{m_history, m_freeNumbers, stretch()}), grow(m_documentKind),
         grow(Row{grow(m_fieldAtFault[Fault::Document]), documents})},
        {m_fieldAtFault[Fault::Name], m_fieldAtFault[Fault::Surname],
         edit(tr("2º apellido"), "PACCOGNOM2", {.Majuscules = true})},
        {span(Row{grow(edit(tr("Dirección"), "PACADRECA")), address}, 2), town},
        {Row{edit(tr("Código Postal"), "PACCP", {.width = 6}), stretch()},
         shownFrom(town, 1, "eProvincia", tr("Provincia")), shownFrom(town, 2, "ePais", tr("Pais"))},
        {m_fieldAtFault[Fault::Telephone], telephone(tr("Teléfono movil"), "PACTELEFON2"),
         m_fieldAtFault[Fault::Email]},
        {Row{new TDBDtLabel("ePACNAIXEMENT", tr("F. nacimiento"), m_patient, "PACNAIXEMENT"), age, stretch()},
         edit(tr("Sexo"), "PACSEXE", {.Majuscules = true}),
         edit(tr("Estado civil"), "PACESTCIVIL", {.Majuscules = true})},
        {edit(tr("Profesión"), "PACPROFESSIO"), edit(tr("Seg. Social"), "PACNSS"),
         Row{edit(tr("Fecha de alta"), "PACDATAINICI", {.width = 11, .Editable = false}), stretch()}},
        {span(Row{check(tr("Avisar citas por SMS"), "AVISO_SMS"), check(tr("Admite campañas SMS"), "PUBLICITAT_SMS"),
                  check(tr("Admite campañas de e-mailing"), "EMAILING"), check(tr("Consentimiento RGPD"), "PACLOPD"),
                  stretch()},
              3)},
    };
}

Item RecordFields::otherData()
{
    auto* remarks = new richtext::RichTextField("ePACOBSERVACIONS", m_patient, "PACOBSERVACIONS");
    remarks->setMinimumHeight(48);
    // Ignoring the vertical size hint lets the remarks take whatever height is left, instead of
    // pushing the page taller. The minimum of 48 keeps them visible when space is short.
    remarks->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    const db::Rows languages =
        DMArxius.FIBDades().select("select idiregistre, idinom from s_idiomes where uso_clientes = 1 order by idinom");
    // Both origin lookups select the name first and otros second, since origin() takes column 1 as
    // the flag that asks for a free text.
    return Row{
        grow(Column{tr("Observaciones"), grow(remarks), edit(tr("Alertas agenda"), "ALERTES_AGENDA")}),
        space(),
        grow(Column{
            lookup(
                tr("Comercial"), "CMRREGISTRE", "COMERCIALS_00",
                "select trim(cmrnom || ' ' || coalesce(cmrcognom1, '')) from s_comercials where cmrregistre = :codi"),
            origin(lookup(tr("Procedencia"), "PROCREGISTRE", "PROCEDENCIAS",
                          "select procnom, otros from s_procedencias where procregistre = :codi"),
                   "PROCEDENCIA_OTROS"),
            origin(lookup(tr("Origen Visita"), "ORGREGISTRE", "ORIGENES",
                          "select orgnom, otros from s_origenes where orgregistre = :codi"),
                   "ORIGEN_OTROS"),
            Row{new Choice("ePACIDIOMA", tr("Mostrar documentos en Idioma"), m_patient, "PACIDIOMA",
                           Choice::optionsFrom(languages))}
                .toWidget(),
            Group{tr(" Baja en centro "),
                  Column{Row{new TDBDtLabel("eINACTIU_DATA", tr("Fecha de baja"), m_patient, "INACTIU_DATA"),
                             check(tr("Inactivo / baja"), "INACTIU"), stretch()},
                         edit(tr("Motivo baja"), "INACTIU_MOTIU")}},
            stretch(),
        }),
    };
}

Item RecordFields::economicData()
{
    TDBFind* town = lookup(tr("Población"), "DOM_POBREGISTRE", "POBLACIONS_00", townSelect, "DOM_CP");
    TDBEditLabel* iban = edit(tr("IBAN"), "DOM_IBAN", {.Majuscules = true});
    // Checks the shape only: two letters, two digits and up to 30 more letters or digits, each of
    // which may have one space before it, which allows the 34 characters of the longest IBAN.
    // "ES91 2100 0418" fits, and so does an empty field, because the whole group is optional. The
    // control digits are not verified here.
    iban->Dbedit->setPattern("([A-Za-z]{2}\\d{2}( ?[A-Za-z0-9]){0,30})?");
    // Two lookups here fill a second field: the town puts its postal code in DOM_CP, and the bank
    // puts entcodi in DOM_ENTCODI, each being the last column of its select.
    return Column{
        Grid{{grow(lookup(tr("Tarifa"), "TRFREGISTRE", "TARIFES",
                          "select trfdescripcio from tarifes where trfregistre = :codi")),
              grow(Row{grow(edit(tr("Póliza"), "PACPOLISSA")), check(tr("Quiere factura"), "PACVOLFACTURA"),
                       check(tr("Es TUTOR"), "PACFRATUTOR")})},
             {tutor(tr("Tutor 1"), "PACTUTOR", "sbTutorNull"), tutor(tr("Tutor 2"), "PACTUTOR2", "sbTutorNull2")}},
        Row{
            grow(Group{tr(" Datos domiciliación "),
                       Column{edit(tr("Nombre"), "DOM_NOM", {.Majuscules = true}), edit(tr("Dirección"), "DOM_ADRECA"),
                              town,
                              Row{edit(tr("C.P."), "DOM_CP", {.width = 6}),
                                  grow(shownFrom(town, 1, "eDomProvincia", tr("Provincia")))}}}),
            grow(Group{
                tr(" Datos SEPA "),
                Column{edit(tr("Titular"), "DOM_TITULAR"), edit(tr("Documento"), "DOM_DNI", {.Majuscules = true}), iban,
                       lookup(tr("Entidad"), "DOM_ENTREGISTRE", "ENTITATS_00",
                              "select entnom, entcodi from s_entitats where entregistre = :codi", "DOM_ENTCODI")}}),
        },
        stretch(),
    };
}

TDBEditLabel* RecordFields::edit(const QString& caption, const QString& field, const controls::EditOptions& options)
{
    // The control's name is the field's name with an "e" in front, so PACNOM gives "ePACNOM".
    // check() and lookup() follow the same rule.
    return new TDBEditLabel('e' + field, caption, m_patient, field, options);
}

TDBEditLabel* RecordFields::edit(const QString& caption, const QString& field)
{
    return edit(caption, field, {});
}

TDBEditLabel* RecordFields::telephone(const QString& caption, const QString& field)
{
    TDBEditLabel* number = edit(caption, field);
    // Replaces what the field would store by the cleaned number. When nothing is left after
    // cleaning, an empty db::Value is stored rather than an empty text.
    number->Dbedit->link().typed = [number] {
        const QString digits = cleanTelephone(number->text());
        return digits.isEmpty() ? db::Value() : db::Value(digits);
    };
    return number;
}

QWidget* RecordFields::check(const QString& caption, const QString& field)
{
    return new TDBChkLabel('e' + field, caption, m_patient, field);
}

/// The select's last column goes into `filledField` when a row is chosen.
TDBFind* RecordFields::lookup(const QString& caption, const QString& field, const QString& search,
                              const QString& select, const QString& filledField)
{
    auto* find = new TDBFind('e' + field, caption, m_patient, field,
                             {.O_SQLConsulta = search, .O_SQLSentencia = select, .O_CodiVisible = false});
    // Copies only while the record is being edited, so a search that runs as records are browsed
    // leaves them untouched. Code "0" stands for no choice and keeps the filled field as it was.
    // With townSelect, choosing a town whose code is 08001 puts 08001 in the postal code, over
    // whatever was typed there.
    find->OnFound.add(this, [=, this] {
        if (!filledField.isEmpty() && m_patient.isEditing() && find->code() != "0")
            m_patient.set(filledField, find->found().values().back());
    });
    return find;
}

// Shows one column of the lookup's result, counted from 0, in a label that never writes to the
// record. It refreshes when the lookup changes and also as a follower, so it keeps up both with
// the user's choice and with a move to another record.
QWidget* RecordFields::shownFrom(TDBFind* find, int column, const QString& name, const QString& caption)
{
    auto* shown = new TEditLabelO(name, caption, {.Editable = false});
    const auto update = [=] { shown->setText(find->Resultats.value(column)); };
    find->OnChange.add(this, update);
    follow(update);
    return shown;
}

/// A lookup of origins, followed by a free text when the chosen one asks for it.
Item RecordFields::origin(TDBFind* find, const QString& otherField)
{
    TDBEditLabel* other = edit({}, otherField);
    const auto asksForText = [find] { return find->Resultats.value(1) == "1"; };
    // Following the record only shows or hides the text. Clearing it is left to the handler below,
    // so that loading a record does not modify it.
    follow([=] { other->setVisible(asksForText()); });
    // A choice whose otros is not "1" hides the text and also empties it while editing. Otherwise
    // the explanation of the former origin would stay stored where the user cannot see it.
    find->OnFound.add(this, [=, this] {
        other->setVisible(asksForText());
        if (m_patient.isEditing() && !asksForText())
            m_patient.set(otherField, {});
    });
    return Row{grow(find), grow(other)};
}

QWidget* RecordFields::tutor(const QString& caption, const QString& field, const QString& unlinkName)
{
    // Key 0 means that there is no tutor, and the follower below disables the button on that same
    // value.
    QWidget* unlink =
        toolButton(unlinkName, tr("Desvincular tutor"), "remove-link", [=, this] { m_patient.set(field, 0); });
    TDBFind* find =
        lookup(caption, field, "PACIENTS_TUTORS", "select pacnomcomplert from s_pacients where pacregistre = :codi");
    // Lookup and button share one widget so that a single call hides both.
    QWidget* row = Row{grow(find), unlink}.toWidget();
    // A patient marked as a tutor cannot be given one, so the row disappears. Unlinking needs a
    // stored patient in edition and a tutor to remove.
    follow([=, this] {
        row->setVisible(!m_patient["PACFRATUTOR"].toBool());
        unlink->setEnabled(m_patient.state() == data::State::Edit && m_patient[field].toInt() != 0);
    });
    return row;
}

void RecordFields::follow(const std::function<void()>& update)
{
    // Only stores the closure: the constructor runs the whole list after the layout, when the
    // controls that the closures capture are in place.
    m_followers.push_back(update);
}

void RecordFields::editAddress()
{
    QString address = m_patient["PACADRECA"].toString();
    // The dialog works on the local copy, so declining it leaves the record alone. The accepted
    // text is cut to the field's size: with a size of 60, an address of 75 characters keeps its
    // first 60.
    if (TFPacientsTVias(this).Mostrar(m_patient["PACREGISTRE"].toInt(), address))
        m_patient.set("PACADRECA", address.left(m_patient.field("PACADRECA").size));
}

void RecordFields::pickFreeNumber()
{
    m_patient.set("PAC_HISTORIA_VISIBLE", TFHuecos(this).Mostrar("HISTORIA"));
}

void RecordFields::setHistoryAccess(bool editable, bool offersFreeNumbers, bool numbering)
{
    m_history->setEditable(editable);
    m_freeNumbers->setVisible(offersFreeNumbers);
    m_freeNumbers->setEnabled(numbering);
}

DocumentRule RecordFields::documentRule() const
{
    // A kind that was not among the rows read at construction counts as Optional.
    return m_documentRules.value(m_patient["PDCREGISTRE"].toInt(), DocumentRule::Optional);
}

void RecordFields::focusFirst()
{
    // The history number is often locked, and then the document kind is the first field that takes
    // input.
    if (m_history->isEditable())
        m_history->SetFocus();
    else
        m_documentKind->SetFocus();
}

void RecordFields::focusOn(Fault fault)
{
    m_fieldAtFault[fault]->SetFocus();
}

}  // namespace patients
