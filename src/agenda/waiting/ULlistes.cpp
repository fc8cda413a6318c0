/*
 * Shows the entries of one waiting list and lets the user add, edit, remove, annotate, find, print
 * and drag them. The list and the two check boxes feed load(), which reopens TListas; its
 * afterOpen and afterScroll events run showEntry(), which fills the side panel from the current
 * row. load() ends in updateButtons(), and the add, edit and remove handlers trust the enabled
 * state it leaves. Changes are written by the dialogs or by agenda::waiting, and the query is then
 * read again. The user's choices are read in formShow() and stored in formClose().
 */
#include "agenda/waiting/ULlistes.h"

#include "agenda/waiting/ULlistesNotes.h"
#include "agenda/waiting/ULlistesNova.h"
#include "agenda/waiting/Waiting.h"
#include "controls/Controls.h"
#include "core/messages/Missatges.h"
#include "core/session/UDMArxius.h"
#include "core/session/UFValors.h"
#include "listings/ULlistats.h"
#include "patients/record/UPacients3.h"
#include "platform/db/Connection.h"
#include "platform/forms/Components.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDrag>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>

using namespace forms;

namespace {

// Becomes null by itself when the window is destroyed, so open() and shown() never hand out a
// dangling pointer.
QPointer<TFLlistes> openWindow;

// dragData() writes under this type and dragged() reads it back, so a drag from elsewhere is not
// taken for an entry.
const QString mimeType = "application/x-ambrela-waiting";

db::Connection& database()
{
    return DMArxius.FIBDades();
}

}  // namespace

// While a window is open, it is reused and `parent` is ignored.
TFLlistes* TFLlistes::open(QWidget* parent)
{
    if (!openWindow) {
        openWindow = new TFLlistes(parent);
        // Closing frees the window, so the next open() builds a new one and formShow() reads the
        // choices afresh.
        openWindow->setAttribute(Qt::WA_DeleteOnClose);
    }
    openWindow->showNormal();
    openWindow->raise();
    openWindow->activateWindow();
    return openWindow;
}

TFLlistes* TFLlistes::shown()
{
    return openWindow;
}

// TListas is declared before the widgets, so it is already built when the grid takes its address.
// The select keeps its parameters open: load() gives them for each combination of list and check
// boxes.
TFLlistes::TFLlistes(QWidget* parent)
    : Dialog("FLlistes", tr("Gestión de listas de espera"), parent), TListas(database(), R"(
          select * from wlistas
          where lstregistre = :lista and citregistre between :desde and :fins and cerrada = :cerrada
          order by lisdata, lisregistre)"),
      m_list(new controls::Choice("cbLlista", tr("Lista"))), m_booked(named("cbCitados", new QCheckBox(tr("Citados")))),
      m_removed(named("cbBajas", new QCheckBox(tr("Bajas")))),
      m_grid(new TDadesGrid(
          "DadesGridListas", &TListas,
          {GridColumn("ACRONIMO", tr("Pr."), 3).sortable(),
           GridColumn("LISDATA", tr("Fecha"), 10).sortable().styled([](const data::Record& row, CellStyle& style) {
               // Red marks an entry that has an appointment, that is, a CITREGISTRE other than 0.
               style.text = row["CITREGISTRE"].toInt() != 0 ? QColor(Qt::red) : QColor(Qt::black);
           }),
           GridColumn("PACNOMCOMPLERT", tr("Paciente"), 28).stretch().sortable(),
           GridColumn("PACTELEFON1", tr("Teléfono"), 11).sortable(),
           GridColumn("PRFNOMCOMPLERT", tr("Profesional"), 20).sortable()})),
      m_history(named("mComentarios", new QPlainTextEdit)), m_joined(label({}, "lFecha")),
      m_patient(label({}, "lPaciente")), m_phones(label({}, "lTelefonos")), m_bookedOn(label({}, "lCitado")),
      m_bookedWith(label({}, "lCon")), m_search(named("eBuscar", new QLineEdit)),
      m_add(button("sbAnyadir", tr("Añadir"), "list-add", [this] { addEntry(); })),
      m_edit(button("sbEditar", tr("Editar"), "document-edit", [this] { editEntry(); })),
      m_remove(button("sbBorrar", tr("Borrar"), "edit-delete", [this] { removeEntry(); }))
{
    // The select stays as the constructor gave it; this adds LISREGISTRE as the key.
    TListas.setStatements({.select = TListas.select(), .key = "LISREGISTRE"});
    m_history->setReadOnly(true);
    m_patient->setToolTip(tr("Doble click para acceder a ficha del paciente"));
    m_patient->setCursor(Qt::PointingHandCursor);
    QFont bold = m_patient->font();
    bold.setBold(true);
    m_patient->setFont(bold);
    m_search->setPlaceholderText(tr("Buscar"));
    m_search->setClearButtonEnabled(false);
    setContextMenu(m_grid,
                   {action(this, "acEditarDatos", tr("Editar datos"), "document-edit", [this] { editEntry(); }),
                    action(this, "acBorrarDatos", tr("Borrar datos"), "edit-delete", [this] { removeEntry(); })});
    Column{
        Row{m_list, m_booked, m_removed, stretch(), m_search,
            toolButton("sbLimpiar", tr("Limpiar busqueda"), "edit-clear", [this] { m_search->clear(); })},
        grow(SplitRow{grow(m_grid, 3), grow(Column{Grid{{tr("Fecha "), m_joined},
                                                        {tr("Paciente"), m_patient},
                                                        {tr("Teléfonos"), m_phones},
                                                        {tr("Citado el"), m_bookedOn},
                                                        {tr("con"), m_bookedWith}},
                                                   Group{tr("Comentarios"), Column{grow(m_history)}}},
                                            2)}),
        Row{m_add, m_edit, m_remove, stretch(),
            button("sbListados", tr("Listados"), "document-print", [this] { print(); })},
    }
        .attachTo(this);
    // The window must stay visible above the agenda and leave it usable, or an entry could not be
    // dragged there. Changing the flags hides a visible window, which does no harm here because it
    // has not been shown yet.
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
    setModal(false);
    resize(1000, 440);

    m_list->OnChange.add(this, [this] { load(); });
    // clicked() reports only the user's action, unlike toggled(), so the setChecked() calls in
    // formShow() start no load of their own.
    on(m_booked, &QCheckBox::clicked, this, [this] { load(); });
    on(m_removed, &QCheckBox::clicked, this, [this] { load(); });
    on(m_search, &QLineEdit::textChanged, this, [this](const QString& text) { search(text); });
    TListas.afterScroll.add(this, [this] { showEntry(); });
    TListas.afterOpen.add(this, [this] { showEntry(); });
    m_grid->OnDblClick.add(this, [this] { editEntry(); });
    m_grid->viewport()->installEventFilter(this);
    // A text box receives the mouse on its viewport but the keys on itself, so both are watched:
    // one for the double click, the other for Enter.
    m_history->viewport()->installEventFilter(this);
    m_history->installEventFilter(this);
    m_patient->installEventFilter(this);
}

// Restores the user's choices first and loads last, because load() reads the list and both boxes.
void TFLlistes::formShow()
{
    place({600, 360});
    const agenda::waiting::Choices choices = agenda::waiting::readChoices(database(), FValors.Usuari);
    m_booked->setChecked(choices.booked);
    m_removed->setChecked(choices.removed);
    m_list->setOptions(controls::Choice::optionsFrom(database().select(
        "select lstregistre, trim(lstdescripcion) from listas_tipo where activa = 1 order by lstdescripcion")));
    m_list->setValue(choices.list);
    // With nothing selected after restoring the stored list, the first one by description is
    // taken. When there are no active lists the value stays null and load() shows an empty window.
    if (m_list->value().isNull() && m_list->Combo->count() > 0)
        m_list->Combo->setCurrentIndex(0);
    load();
}

void TFLlistes::formClose()
{
    agenda::waiting::storeChoices(
        database(), FValors.Usuari,
        {.list = selectedList(), .booked = m_booked->isChecked(), .removed = m_removed->isChecked()});
    TListas.close();
    // Deletion on close is deferred, so the pointer is cleared now; otherwise an open() in between
    // would raise the window that is about to go.
    if (openWindow == this)
        openWindow = nullptr;
}

// Moves the window as near to `topLeft` as fits the available area. QRect::right() is the last
// pixel inside, hence the + 1: in an area from 0 to 1919, a window 1000 wide can start at 1919 -
// 1000 + 1 = 920 at most.
void TFLlistes::place(QPoint topLeft)
{
    // A point that lies on none of the screens falls back to the window's own screen.
    const QScreen* screen = QApplication::screenAt(topLeft) ? QApplication::screenAt(topLeft) : this->screen();
    const QRect room = screen->availableGeometry();
    // Bounding the size keeps the upper limit from falling below the lower one, which std::clamp
    // requires.
    const QSize size = frameGeometry().size().boundedTo(room.size());
    move(std::clamp(topLeft.x(), room.left(), room.right() - size.width() + 1),
         std::clamp(topLeft.y(), room.top(), room.bottom() - size.height() + 1));
}

int TFLlistes::selectedList() const
{
    return m_list->value().isNull() ? 0 : m_list->value().toInt();
}

QString TFLlistes::listName() const
{
    return m_list->Combo->currentText();
}

void TFLlistes::load()
{
    // Without a list no query is opened, so afterOpen does not run and the panel has to be emptied
    // by hand.
    if (m_list->value().isNull()) {
        TListas.close();
        showEntry();
        return updateButtons();
    }
    const bool booked = m_booked->isChecked();
    // An entry without appointment has citregistre 0, so the range 0 to 0 finds those that wait
    // and 1 to 999999999 those booked. A cerrada of 2 is what agenda::waiting::removeEntry()
    // writes. The boxes combine: with both checked, the rows are removed entries that hold an
    // appointment.
    TListas.open({{"lista", selectedList()},
                  {"desde", booked ? 1 : 0},
                  {"fins", booked ? 999999999 : 0},
                  {"cerrada", m_removed->isChecked() ? 2 : 0}});
    updateButtons();
}

void TFLlistes::reload()
{
    // The key is taken before load(), which replaces the rows; 0 means there was no current row to
    // return to.
    const int entry = TListas.isOpen() && !TListas.isEmpty() ? TListas["LISREGISTRE"].toInt() : 0;
    load();
    if (entry != 0)
        TListas.locate("LISREGISTRE", entry);
}

// Entries can be changed only in the plain view, with neither box checked. Adding needs just a
// list, while editing and removing also need a row.
void TFLlistes::updateButtons()
{
    const bool plain = !m_booked->isChecked() && !m_removed->isChecked();
    const bool hasRows = TListas.isOpen() && !TListas.isEmpty();
    m_add->setEnabled(plain && !m_list->value().isNull());
    m_edit->setEnabled(plain && hasRows);
    m_remove->setEnabled(plain && hasRows);
    for (QAction* command : m_grid->actions())
        command->setEnabled(plain && hasRows);
}

// Runs at each change of row and reads the comments from the database each time. Without a row it
// clears all the fields, so nothing of the previous entry remains.
void TFLlistes::showEntry()
{
    const bool hasRow = TListas.isOpen() && !TListas.isEmpty();
    const QString history = hasRow ? agenda::waiting::history(database(), TListas["LISREGISTRE"].toInt()) : QString();
    m_history->setPlainText(history);
    m_history->setToolTip(history);
    m_joined->setText(hasRow ? TListas["LISDATA"].toDate().toString("dd/MM/yyyy") : QString());
    m_patient->setText(hasRow ? TListas["PACNOMCOMPLERT"].toString().trimmed() : QString());
    // The filter drops empty numbers before joining: with the first one blank and "123" as the
    // second, the label reads "123" without leading spaces.
    m_phones->setText(
        hasRow ? QStringList{TListas["PACTELEFON1"].toString().trimmed(), TListas["PACTELEFON2"].toString().trimmed()}
                     .filter(QRegularExpression("."))
                     .join("  ")
               : QString());
    // Both the appointment's key and its date are needed; with either missing, the day and the
    // professional stay blank.
    const bool booked = hasRow && TListas["CITREGISTRE"].toInt() != 0 && !TListas["CITDATA"].isNull();
    m_bookedOn->setText(booked ? TListas["CITDATA"].toDate().toString("dd/MM/yyyy") + ' ' +
                                     TListas["CITHORA"].toString().trimmed()
                               : QString());
    m_bookedWith->setText(booked ? TListas["PRFNOMCOMPLERT"].toString().trimmed() : QString());
}

void TFLlistes::addEntry()
{
    if (!m_add->isEnabled())
        return;
    TFLlistesNova dialog(this);
    if (dialog.Mostrar(selectedList(), listName()))
        load();
}

void TFLlistes::editEntry()
{
    // A double click on the grid arrives here whatever the state of the button, so the state is
    // tested again.
    if (!m_edit->isEnabled())
        return;
    TFLlistesNova dialog(this);
    if (dialog.Mostrar(selectedList(), listName(), TListas["LISREGISTRE"].toInt()))
        reload();
}

void TFLlistes::removeEntry()
{
    // The question is asked only when removal is allowed, since the first condition ends the test.
    if (!m_remove->isEnabled() || !PreguntaSiNo(tr("Quieres eliminar el registro de la lista de espera?")))
        return;
    agenda::waiting::removeEntry(database(), TListas["LISREGISTRE"].toInt());
    load();
}

void TFLlistes::print()
{
    // The window would float over the listing, so it gives up its place on top and is minimised
    // meanwhile. Changing the flag hides the window, so a show call has to follow, here and in the
    // guard.
    setWindowFlag(Qt::WindowStaysOnTopHint, false);
    showMinimized();
    // A scope guard brings the window back even when the listing ends in an exception.
    const auto restore = qScopeGuard([this] {
        setWindowFlag(Qt::WindowStaysOnTopHint, true);
        showNormal();
        place({320, 250});
    });
    Llistar("LLISTES", this);
}

// Goes to the first row whose patient name begins with the text, in the order of the query and
// minding capitals: "Gar" finds "Garden" but not "garden". Without a match the current row stays.
void TFLlistes::search(const QString& text)
{
    if (text.isEmpty() || !TListas.isOpen())
        return;
    // The loop sees only fetched rows, so the rest are brought in first.
    TListas.fetchUpTo(std::numeric_limits<int>::max());
    for (int row = 0; row < TListas.fetchedCount(); ++row) {
        if (TListas.at(row)["PACNOMCOMPLERT"].toString().startsWith(text, Qt::CaseSensitive)) {
            TListas.moveTo(row);
            return;
        }
    }
}

void TFLlistes::openNotes()
{
    if (!TListas.isOpen() || TListas.isEmpty())
        return;
    // Kept apart because load() replaces the rows. If the dialog moved the entry to another list,
    // it is no longer among them.
    const int entry = TListas["LISREGISTRE"].toInt();
    TFLlistesNotes dialog(this);
    if (dialog.Mostrar(entry, listName())) {
        load();
        TListas.locate("LISREGISTRE", entry);
    }
}

void TFLlistes::openPatient()
{
    if (!TListas.isOpen() || TListas.isEmpty() || TListas["PACREGISTRE"].toInt() <= 0)
        return;
    TFPacients3 record(this);
    record.Origen = "AN";
    record.Pacient = TListas["PACREGISTRE"].toInt();
    record.Historia = TListas["PACHISTORIAN"].toInt();
    record.Mostra();
    // The record may have changed the name or the phones shown here.
    reload();
}

bool TFLlistes::eventFilter(QObject* watched, QEvent* event)
{
    // Enter in the comments opens them, as a double click does.
    if (watched == m_history && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            guarded([this] { openNotes(); });
            return true;
        }
    }
    // The grid is left out because its own OnDblClick opens the editor. Of the other watched
    // widgets, the patient's name opens the record and the comments open the notes.
    if (event->type() == QEvent::MouseButtonDblClick && watched != m_grid->viewport()) {
        guarded([this, watched] { watched == m_patient ? openPatient() : openNotes(); });
        return true;
    }
    // The press is only noted and goes on to the grid, which still handles it as usual.
    if (watched == m_grid->viewport()) {
        if (event->type() == QEvent::MouseButtonPress)
            m_pressedAt = static_cast<QMouseEvent*>(event)->position().toPoint();
        if (event->type() == QEvent::MouseMove) {
            const auto* move = static_cast<QMouseEvent*>(event);
            // The distance is the sum of both axes: where the system asks for 10 pixels, 6 across
            // and 4 down start the drag. A shorter move counts as part of a click.
            if (move->buttons() & Qt::LeftButton &&
                (move->position().toPoint() - m_pressedAt).manhattanLength() >= QApplication::startDragDistance()) {
                guarded([this] { startDrag(); });
                return true;
            }
        }
    }
    return Dialog::eventFilter(watched, event);
}

// The key travels as decimal text, 42 as "42". The caller owns the result until it hands it on, as
// startDrag() does to QDrag.
QMimeData* TFLlistes::dragData(int entry)
{
    auto* data = new QMimeData;
    data->setData(mimeType, QByteArray::number(entry));
    return data;
}

// Data without this type give an empty array, which fails to convert and so yields nothing. Zero
// and negative numbers are refused too, as no entry has them.
std::optional<int> TFLlistes::dragged(const QMimeData& data)
{
    bool isNumber = false;
    const int entry = data.data(mimeType).toInt(&isNumber);
    return isNumber && entry > 0 ? std::optional(entry) : std::nullopt;
}

void TFLlistes::startDrag()
{
    if (!TListas.isOpen() || TListas.isEmpty())
        return;
    auto* drag = new QDrag(this);
    drag->setMimeData(dragData(TListas["LISREGISTRE"].toInt()));
    // Returns once the drag has ended. The outcome is not used and the list is not read again
    // here.
    drag->exec(Qt::MoveAction);
}
