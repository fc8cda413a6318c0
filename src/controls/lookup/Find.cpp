/*
 * Finds the row for a code that was typed or picked in a dialog, and shows its first column as the
 * description. The shared part binds the stored select, runs it, keeps the row and opens the
 * dialog, whose choice comes back through chosen(). The dataset's field checks a typed code when
 * its link hands it over, and accepts the row once the field has the code. The unbound field
 * checks on leaving, and uses ValorAnterior to spare a second lookup of the same code.
 */
#include "controls/lookup/Find.h"

#include "controls/lookup/UFConsultes.h"
#include "core/messages/Missatges.h"
#include "core/routines/Text.h"
#include "core/session/UDMArxius.h"
#include "platform/db/Connection.h"
#include "platform/db/SqlText.h"
#include "platform/forms/Guard.h"

#include <QKeyEvent>

namespace controls {

QString bindMarkers(const QString& sql)
{
    QString bound = sql;
    const std::vector<db::Token> tokens = db::tokenize(sql);
    // Goes from the last token to the first, since a replacement changes the length of the text
    // and would shift the positions of the tokens behind it.
    for (auto token = tokens.rbegin(); token != tokens.rend(); ++token) {
        // A name right after ":", "?" or "." is a parameter or a qualified column, so :FILTRE and
        // T.FILTRE stay as written.
        const bool isParameter = token->position > 0 && QStringView(u":?.").contains(sql[token->position - 1]);
        // The quotes go with the marker, because a parameter inside them would be plain text: K =
        // '&' becomes K = :LOOKUP_KEY.
        if (token->is(u"&") || token->is(u"'&'"))
            bound.replace(token->position, token->text.size(), ":LOOKUP_KEY");
        else if ((token->text == u"FILTRE" && !isParameter) || token->text == u"'FILTRE'")
            bound.replace(token->position, token->text.size(), ":LOOKUP_FILTER");
    }
    return bound;
}

bool holdsUnreplacedMarker(const QString& sql)
{
    // A marker such as $$MUTUA$$ is a word of its own; system names such as rdb$database only contain a "$".
    const std::vector<db::Token> tokens = db::tokenize(sql);
    return std::ranges::any_of(tokens, [](const db::Token& token) { return token.text.startsWith(u'$'); });
}

Find::Find(const QString& name, const QString& caption, TRoundEdit* codeEditor, FindOptions findOptions)
    : Labelled(name, caption), options(std::move(findOptions)), EditCodi(codeEditor), EditDisplay(new TRoundEdit)
{
    addEditor(EditCodi);
    addEditor(EditDisplay);
    EditCodi->setCharacters(options.WidthCodi);
    EditCodi->setMajuscules(options.O_Majuscules);
    EditDisplay->setCharacters(options.WidthDisplay);
    EditDisplay->setLocked(true);
    if (options.O_CodiVisible) {
        EditDisplay->setFocusPolicy(Qt::NoFocus);
    } else {
        EditCodi->hide();
        setFocusProxy(EditDisplay);
    }

    BotoLupa = addButton("edit-find", tr("Buscar (+)"), [this] { openDialog(); });
    BotoLupa->setObjectName(name + "Lupa");
    BotoLupa->setHidden(!options.O_LupaVisible);
    for (TRoundEdit* editor : {EditCodi, EditDisplay}) {
        openWithKeys(editor, BotoLupa);
        editor->OnKeyPress.add(this, [this](QKeyEvent& key) {
            if (key.text() == u"+" && mayOpenDialog()) {
                key.accept();
                openDialog();
            }
        });
    }
    EditCodi->OnEnter.add(this, [this] { ValorAnterior = code(); });
    setEditable(options.O_Editable);
}

void Find::applyEditable()
{
    EditCodi->setLocked(!isEditable());
    if (!options.O_CodiVisible)
        EditDisplay->setFocusPolicy(isEditable() ? Qt::StrongFocus : Qt::ClickFocus);
    for (QToolButton* button : {BotoLupa, BotoAltas})
        if (button)
            button->setEnabled(isEditable());
}

void Find::setOnClickAltas(std::function<void()> handler)
{
    delete BotoAltas;
    BotoAltas = addButton("list-add", tr("Nuevo"), std::move(handler));
    BotoAltas->setObjectName(objectName() + "Altas");
    // Insert adds, as it does in the lists.
    for (TRoundEdit* editor : {EditCodi, EditDisplay})
        openWithKeys(editor, BotoAltas, {Qt::Key_Insert});
    applyEditable();
}

db::Row Find::lookUp(const QString& code) const
{
    constexpr int tooLong = -802;
    constexpr int notConvertible = -413;
    if (code.isEmpty() || options.O_SQLSentencia.isEmpty())
        return {};
    db::Params values = params;
    // The name is taken from the statement before its markers are bound, so in "K = & and C = :C"
    // the code goes to C and not to LOOKUP_KEY.
    values.set(db::parameterNames(options.O_SQLSentencia).value(0), code);
    values.set("LOOKUP_KEY", Clau).set("LOOKUP_FILTER", Filtre);
    try {
        return DMArxius.FIBDades().selectRow(bindMarkers(options.O_SQLSentencia), values);
    } catch (const db::Error& error) {
        // Other database errors go on to the caller, so that a failure of the query does not pass
        // for an unknown code.
        if (error.sqlCode() != tooLong && error.sqlCode() != notConvertible)
            throw;
    } catch (const Error&) {  // letters for a number
    }
    return {};
}

void Find::showRow(const db::Row& row)
{
    // An empty row clears everything: found() turns false, and Resultats and the description
    // become empty.
    m_found = row;
    Resultats.clear();
    for (const db::Value& value : row.values())
        Resultats << value.toString();
    EditDisplay->setText(Resultats.value(0));
    // Shows the start of a description that is longer than its editor.
    EditDisplay->setCursorPosition(0);
}

void Find::complain() const
{
    const QString own = options.O_MensaError.trimmed();
    Missatge(Msg::Error, "ERROR", own.isEmpty() ? tr("ERROR en el %1").arg(caption().trimmed()) : own);
}

void Find::expandAccount()
{
    if (options.O_Comptabilitat && !code().isEmpty())
        EditCodi->setText(ExpandeixCompte(code()));
}

void Find::openDialog()
{
    if (!isEditable() || !mayOpenDialog())
        return;
    setFocus();
    OnClickButton();
    TFConsultes dialog(options.O_SQLConsulta, Clau, this);
    dialog.setWindowTitle(tr("Consultar %1").arg(options.O_SQLConsulta.section(u'_', 0, 0)));
    dialog.SQLPropia = O_QueryEspecial;
    dialog.params = params;
    dialog.params.set("LOOKUP_FILTER", Filtre);
    // A null value means that nothing was picked, and chosen() is then not called; OnClickBtnAfter
    // runs in either case.
    if (const db::Value code = dialog.Mostrar(); !code.isNull())
        chosen(code.toString());
    OnClickBtnAfter();
}

}  // namespace controls

TDBFind::TDBFind(const QString& name, const QString& caption, data::DataSet& set, const QString& field,
                 controls::FindOptions findOptions)
    : Find(name, caption, new TRoundDBEdit({}, set, field), std::move(findOptions))
{
    if (options.O_Esc_Cancela)
        cancelWithEscape(static_cast<TRoundDBEdit*>(EditCodi));
    // The check and the acceptance are separate steps, so that handlers of OnChange and OnFound
    // run when the field already has the new code.
    link().typed = [this] { return checkTypedCode(); };
    link().handedOver = [this] {
        // Emptied before use, so the same row cannot be accepted twice.
        if (const auto row = std::exchange(m_checked, std::nullopt))
            acceptRow(*row);
    };
    forms::on(EditCodi, &QLineEdit::textChanged, this, [this] { codeChanged(); });
    // A text that the editor got before textChanged was connected has no description yet.
    if (!code().isEmpty())
        describe();
}

db::Row TDBFind::lookUpShown()
{
    if (controls::holdsUnreplacedMarker(options.O_SQLSentencia))
        return {};
    // The "0" stays in Clau, so a dialog opened later gets it as well.
    if (Clau.isEmpty())
        Clau = "0";
    return lookUp(code());
}

void TDBFind::describe()
{
    showRow(lookUpShown());
}

// QLineEdit's modified flag, set by the user's typing and reset by setText(), tells a half-typed
// code from one that the program put there. Typing waits for checkTypedCode(). While browsing, a
// new code gets the full lookup with its events; while editing it gets just its description, so
// the assigned fields are not overwritten.
void TDBFind::codeChanged()
{
    if (code().isEmpty())
        showRow({});
    else if (O_ConsultaActivada && !link().isEditing() && !EditCodi->isModified())
        ConsultaCodi();
    else if (O_ConsultaActivada && !EditCodi->isModified())
        describe();
}

db::Value TDBFind::checkTypedCode()
{
    expandAccount();
    if (code().isEmpty())
        return {};
    if (options.O_SQLSentencia.isEmpty())
        return code();
    if (controls::holdsUnreplacedMarker(options.O_SQLSentencia)) {
        showRow({});
        return code();
    }
    if (const db::Row row = lookUpShown()) {
        m_checked = row;
        return code();
    }
    // The earlier code must be back first, because describe() looks up what the editor shows.
    link().revert();
    describe();
    complain();
    throw Abort();
}

void TDBFind::acceptRow(const db::Row& row)
{
    showRow(row);
    OnChange();
    // Handlers of OnChange run before the assigned fields are filled, those of OnFound after.
    if (link().isEditing())
        for (const auto& [column, field] : options.O_SQLAssignacions)
            link().dataSet()->set(field, row[column]);
    OnFound();
}

bool TDBFind::ConsultaCodi()
{
    // Handing over a pending code already runs checkTypedCode() and then acceptRow(), so a further
    // lookup here would fire the events twice.
    if (link().isPending()) {
        if (!forms::guarded([this] { link().handOver(); }))
            SetFocus();
        return bool(found());
    }
    const db::Row row = lookUpShown();
    if (row)
        acceptRow(row);
    else
        showRow(row);
    return bool(row);
}

void TDBFind::chosen(const QString& code)
{
    if (!link().userChanged())
        return;
    EditCodi->setText(code);
    ConsultaCodi();
}

TEditFind::TEditFind(const QString& name, const QString& caption, controls::FindOptions findOptions)
    : Find(name, caption, new TRoundEdit, std::move(findOptions))
{
    forms::on(EditCodi, &QLineEdit::textChanged, this, [this] {
        if (code().isEmpty())
            showRow({});
        OnChange();
    });
    EditCodi->OnExit.add(this, [this] {
        if (!finishTyping())
            throw Abort();
    });
}

bool TEditFind::finishTyping()
{
    expandAccount();
    if (code().isEmpty())
        ValorAnterior.clear();
    // The order matters: an empty code passes, one that equals ValorAnterior and has its row
    // passes without a query, and only another one is looked up.
    return code().isEmpty() || (code() == ValorAnterior && found()) || ConsultaCodi(code());
}

void TEditFind::acceptRow(const QString& code, const db::Row& row)
{
    showRow(row);
    ValorAnterior = code;
    if (options.O_CodiVisible) {
        // Otherwise setText() would fire OnChange through textChanged, in addition to the call
        // below.
        const QSignalBlocker oneChangeIsEnough(EditCodi);
        EditCodi->setText(code);
    }
    OnChange();
    OnFound();
}

bool TEditFind::ConsultaCodi(const QString& code)
{
    if (code.isEmpty() || options.O_SQLSentencia.isEmpty())
        return false;
    if (const db::Row row = lookUp(code)) {
        acceptRow(code, row);
        return true;
    }
    if (options.O_ObrirConsultaSiError) {
        openDialog();
        // A row picked in the dialog has been through this method again, which leaves the code and
        // ValorAnterior equal: after an unknown 99, picking 15 makes both 15.
        if (found() && this->code() == ValorAnterior)
            return true;
        showRow({});  // the unknown code stays, and must not pass for the earlier row
        return false;
    }
    complain();
    // The failed lookup has not touched found(), so the earlier code matches the description still
    // shown: after 12, a refused 99 goes back to 12.
    EditCodi->setText(found() ? ValorAnterior : QString());
    setFocus();
    return false;
}

bool TEditFind::setCode(const db::Value& code)
{
    const db::Row row = lookUp(code.toString());
    // An empty code finds nothing in lookUp(), so it clears the field too.
    if (row)
        acceptRow(code.toString(), row);
    else
        clear();
    return bool(row);
}

void TEditFind::clear()
{
    showRow({});
    ValorAnterior.clear();
    EditCodi->clear();
}
