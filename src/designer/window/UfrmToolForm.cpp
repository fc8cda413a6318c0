/*
 * Runs the designer's main window: toolbars, palette, context menu and inspector all act on one
 * DesignPage, which holds the items and the header. The page's changed signal leads to
 * updateState(), which enables the commands and refreshes the inspector to match the selection.
 * m_isNew, kept here and not by the page, tells save() whether to insert the questionnaire or
 * rewrite it. Opening from the toolbar, starting a new one and closing first pass through
 * askToSave(), whose false answer stops them. Commands are found by object name, so they must be
 * built before updateState() runs.
 */
#include "designer/window/UfrmToolForm.h"

#include "core/messages/Missatges.h"
#include "designer/backup/QuestionnaireBackup.h"
#include "designer/commands/DesignerCommands.h"
#include "designer/dialogs/ChartEditor.h"
#include "designer/dialogs/Editors.h"
#include "designer/dialogs/UFNouCuestionari.h"
#include "designer/inspector/Inspector.h"
#include "designer/page/DesignPage.h"
#include "platform/db/Connection.h"
#include "platform/design/Dialogs.h"
#include "platform/design/PropertyGrid.h"
#include "platform/design/Surface.h"
#include "platform/forms/Widgets.h"
#include "questionnaires/chooser/UEscogeForm.h"
#include "questionnaires/items/ChartItem.h"
#include "questionnaires/items/Properties.h"
#include "questionnaires/items/StoredForm.h"
#include "questionnaires/items/TextItems.h"

#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDockWidget>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QShortcut>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

namespace designer {

using questionnaires::Item;

namespace {

// copy() puts the items under this private type and paste() looks for it, so text or pictures
// copied elsewhere are not taken for items.
const QString clipboardType = "application/x-ambrela-questionnaire-items";

/// The palette's classes, in its order.
const QStringList& paletteClasses()
{
    // Each name serves three times in makePalette(): as the class given to the page to place, as
    // the name of the icon file and as the end of the button's object name. Changing one here
    // means changing the icon resource as well.
    static const QStringList classes{"Etiqueta",      "CuadroTexto",      "CuadroMarca",    "ListaDesplegable",
                                     "GrupoOpciones", "TextoLargo",       "Dibujo",         "ImagenSinMarca",
                                     "Imagen",        "ImagenMultiCheck", "ImagenPaciente", "Grafico",
                                     "Contenedor"};
    return classes;
}

// The Dato of the two text classes as a plain number, and 0 for an item of another class or a null
// one, since dynamic_cast of null gives null. edit() compares it with 25.
int datoOf(const Item* item)
{
    if (const auto* box = dynamic_cast<const questionnaires::CuadroTexto*>(item))
        return int(box->Dato());
    if (const auto* memo = dynamic_cast<const questionnaires::TextoLargo*>(item))
        return int(memo->Dato());
    return 0;
}

}  // namespace

// Members are initialised in the order the class declares them, so m_page must stay declared ahead
// of m_inspector, which is given *m_page. The body then goes from widgets to commands to signals,
// and ends with the first updateState(), which needs the commands in place.
TfrmToolForm::TfrmToolForm(db::Connection& db, int user, QWidget* parent)
    : QMainWindow(parent), m_db(db), m_user(user), m_page(new DesignPage(db)), m_inspector(new Inspector(*m_page, db)),
      m_selection(forms::label({}, "lbSeleccion"))
{
    setObjectName("frmToolForm");
    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    m_selection->setContentsMargins(6, 2, 6, 2);
    layout->addWidget(m_selection);
    layout->addWidget(m_page, 1);
    setCentralWidget(central);

    // The dock has to be in the window before makeCommands() runs: the inspector button looks it
    // up there once, by its object name, and keeps the pointer.
    auto* dock = new QDockWidget(tr("Inspector de objetos"));
    dock->setObjectName("dockObjectInspector");
    dock->setWidget(m_inspector);
    // Without DockWidgetFloatable the inspector can be closed or moved to another edge, but not
    // detached as a window of its own.
    dock->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable);
    addDockWidget(Qt::LeftDockWidgetArea, dock);
    resizeDocks({dock}, {340}, Qt::Horizontal);

    // The order matters: makeCommands() fills m_alignments, from which makeMenu() builds its
    // alignment submenu.
    makeCommands();
    makePalette();
    makeMenu();

    connect(m_page, &DesignPage::changed, this, [this] { updateState(); });
    // The armed class is copied before arm({}) clears it, and the palette returns to the arrow
    // before the item is placed. One press of a palette button thus places one item, and a failure
    // while placing does not leave the class armed.
    connect(m_page, &DesignPage::placeRequested, this, [this](int container, QPointF at) {
        const QString armed = m_armed;
        arm({});
        if (!armed.isEmpty())
            forms::guarded([&] { m_page->place(armed, container, at); });
    });
    connect(m_page, &DesignPage::editRequested, this, [this] { forms::guarded([this] { edit(); }); });
    connect(m_page, &DesignPage::menuRequested, this, [this](QPoint at) { m_menu->popup(at); });
    resize(1280, 720);
    updateCaption();
    updateState();
    // The open questionnaire is backed up every three minutes from the start.
    new QuestionnaireBackup([this] { return pageContents(*this); }, this);
}

TfrmToolForm::~TfrmToolForm() = default;

// Searches the window's children by object name and gives null for an unknown one. Several callers
// use the result unchecked, so renaming an action means changing the names in updateState(),
// formCloseQuery() and the lock entry of the menu too.
QAction* TfrmToolForm::command(const QString& name) const
{
    return findChild<QAction*>(name);
}

bool TfrmToolForm::modified() const
{
    return m_page->modified();
}

void TfrmToolForm::makeCommands()
{
    using forms::action;
    // Makes a toolbar action and gives it the hint as its tooltip. The handler may be empty: the
    // lock and run toggles pass {} and are connected further down, because they need the new
    // checked state.
    const auto guardedAction = [this](const QString& name, const QString& hint, const QString& icon,
                                      std::function<void()> handler, const QKeySequence& key = {}) {
        QAction* a = action(this, name, hint, icon, std::move(handler), key);
        a->setToolTip(hint);
        return a;
    };
    QList<QAction*> first{
        guardedAction("sbtOpen", tr("Abrir de la base de datos"), "document-open",
                      [this] {
                          // Asked before the chooser appears, so cancelling here, or a save that
                          // fails, leaves the page as it is without a choice having been made.
                          if (!askToSave())
                              return;
                          int number = 0;
                          TFEscogeForm chooser(m_db, m_user, true, this);
                          if (chooser.Mostrar("DI", number) == QDialog::Accepted && number > 0)
                              open(number);
                      }),
        guardedAction("SpeedButton5", tr("Cerrar el formulario"), "document-close", [this] { closeQuestionnaire(); }),
        guardedAction("SpeedButton1", tr("Borrar Formularios"), "edit-delete", [this] { deleteStored(); }),
        guardedAction("sbtSource", tr("Crear uno nuevo"), "document-new", [this] { newQuestionnaire(); }),
        guardedAction("SpeedButton3", tr("Importar Zezozudadaruz"), "document-import",
                      [this] { importQuestionnaires(*this, m_db); }),
        guardedAction("SpeedButton4", tr("Exportar el cuestionario"), "document-export",
                      [this] { exportQuestionnaire(*this); }),
        nullptr,
        guardedAction("sbtCut", tr("Cortar (Ctrl + X)"), "edit-cut", [this] { cut(); }),
        guardedAction("sbtCopy", tr("Copiar (Ctrl + C)"), "edit-copy", [this] { copy(); }),
        guardedAction("sbtPaste", tr("Pegar (Ctrl + V)"), "edit-paste", [this] { paste(); }),
        guardedAction("sbtDelete", tr("Borrar (Supr)"), "edit-delete-shred", [this] { deleteSelection(); }),
        guardedAction("sbtSelectAll", tr("Seleccionar Todo"), "edit-select-all",
                      [this] { m_page->design().selectAll(); }),
        nullptr,
        guardedAction(
            "aDeshacer", tr("Deshacer"), "edit-undo", [this] { m_page->design().undo(); }, QKeySequence::Undo),
        guardedAction(
            "aRehacer", tr("Rehacer"), "edit-redo", [this] { m_page->design().redo(); },
            QKeySequence(Qt::CTRL | Qt::Key_Y)),
        nullptr,
        guardedAction("SBFre", tr("Traer al frente"), "object-order-front", [this] { m_page->bringToFront(); }),
        guardedAction("SBFon", tr("Enviar al fondo"), "object-order-back", [this] { m_page->sendToBack(); }),
        guardedAction("sbtAlignToGrid", tr("Alinear a la rejilla"), "snap-page",
                      [this] { m_page->design().alignToGrid(); }),
        guardedAction("sbtAlign", tr("Alinear"), "align-horizontal-left",
                      [this] { design::alignSelection(this, m_page->design()); }),
        guardedAction("sbtSize", tr("Tamaño"), "transform-scale",
                      [this] { design::sizeSelection(this, m_page->design()); }),
        guardedAction("sbtTabOrder", tr("Orden tabulación"), "format-list-ordered",
                      [this] {
                          // A negative container in the selection is taken as 0, the page itself.
                          // The order returned by the dialog is applied to the same container
                          // whose items were listed; without an answer the tab order stays as it
                          // was.
                          const int container = std::max(0, m_page->design().selection().container);
                          QStringList names;
                          for (const Item* item : m_page->tabItems(container))
                              names << item->widget().objectName();
                          if (const auto order = design::askTabOrder(this, names))
                              m_page->setTabOrder(container, *order);
                      }),
        guardedAction("sbtAlignPalette", tr("Mostrar la paleta para alinear"), "align-vertical-center",
                      [this] {
                          // Each press makes a new palette, which deletes itself when closed.
                          // m_alignments is assigned at the end of this method, but the lambda
                          // reads it through this when pressed, by which time it is filled.
                          auto* palette = new design::AlignmentPalette(m_alignments, this);
                          palette->setAttribute(Qt::WA_DeleteOnClose);
                          palette->show();
                      }),
        nullptr,
    };
    QAction* lock = guardedAction("sbtLock", tr("Bloquear/Desbloquear"), "object-locked", {});
    QAction* run = guardedAction("sbtRun", tr("Previsualizar el formulario"), "media-playback-start", {});
    QAction* exit = guardedAction("SBSalir", tr("Salir"), "application-exit", [this] { close(); });
    for (QAction* toggle : {lock, run, exit})
        toggle->setCheckable(true);
    auto* group = new QActionGroup(this);
    // At most one of the three is down, and the one that is down can be released again. Checking
    // one from code also releases the others: with the trial running, checking lock or exit
    // unchecks run, and its toggled signal ends the trial.
    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (QAction* toggle : {lock, run, exit})
        group->addAction(toggle);
    // Connected to triggered, which a press emits and setChecked() does not. updateState() can
    // therefore show the selected item's lock on this button without locking or unlocking
    // anything.
    connect(lock, &QAction::triggered, this, [this](bool down) { m_page->setLocked(m_page->selectedItems(), down); });
    // Connected to toggled, unlike the lock, so that unchecking from code ends the trial too;
    // formCloseQuery() relies on this.
    connect(run, &QAction::toggled, this, [this](bool down) { m_page->setTrial(down); });
    exit->setChecked(false);
    QList<QAction*> second{
        guardedAction(
            "sbtSave", tr("Guardar en la base de datos"), "document-save", [this] { save(); }, QKeySequence::Save),
        guardedAction("TBGuardarComo", tr("Guardar en la base de datos como..."), "document-save-as",
                      [this] { saveAs(); }),
        guardedAction("sbtSetup", tr("Propiedades"), "document-properties", [this] { properties(); }),
        nullptr,
        lock,
        guardedAction("sbtObjectInspector", tr("Inspector de objetos"), "document-edit",
                      [this, dock = findChild<QDockWidget*>("dockObjectInspector")] {
                          // show() brings back a dock that was closed, and raise() puts it in
                          // front when it shares its place with other docks as tabs.
                          dock->show();
                          dock->raise();
                          m_inspector->setFocus();
                      }),
        run,
        guardedAction("SpeedButton2", tr("Previsualizar el formulario en impresión"), "document-print-preview",
                      [this] { previewQuestionnaire(*this); }),
        guardedAction("SpeedButton6", tr("Configurar Estadísticas"), "office-chart-bar",
                      [this] { configureStatistics(*this, m_db); }),
        exit,
    };
    QToolBar* bar = forms::toolBar(first + second, Qt::ToolButtonIconOnly);
    bar->setObjectName("tbComandos");
    bar->setWindowTitle(tr("Comandos"));
    bar->setMovable(false);
    bar->setIconSize({22, 22});
    addToolBar(Qt::TopToolBarArea, bar);

    // Keys of the page, only while it has the focus.
    const auto pageKey = [this](const QKeySequence& key, void (TfrmToolForm::*command)()) {
        // Each shortcut belongs to the page and reacts while the page or a widget inside it has
        // the focus. Ctrl+C or Delete typed in an inspector field therefore stays with that field
        // and does not touch the selected items.
        auto* shortcut = new QShortcut(key, m_page);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this,
                [this, command] { forms::guarded([&] { (this->*command)(); }); });
    };
    pageKey(QKeySequence(Qt::CTRL | Qt::Key_C), &TfrmToolForm::copy);
    pageKey(QKeySequence(Qt::CTRL | Qt::Key_Insert), &TfrmToolForm::copy);
    pageKey(QKeySequence(Qt::CTRL | Qt::Key_V), &TfrmToolForm::paste);
    pageKey(QKeySequence(Qt::SHIFT | Qt::Key_Insert), &TfrmToolForm::paste);
    pageKey(QKeySequence(Qt::CTRL | Qt::Key_X), &TfrmToolForm::cut);
    pageKey(QKeySequence(Qt::SHIFT | Qt::Key_Delete), &TfrmToolForm::cut);
    pageKey(QKeySequence(Qt::Key_Delete), &TfrmToolForm::deleteSelection);
    // One set of alignment actions serves both the context menu and the floating palette.
    m_alignments = design::alignmentActions(this, m_page->design());
}

void TfrmToolForm::makePalette()
{
    m_palette = new QActionGroup(this);
    QToolBar* bar = new QToolBar(tr("Objetos"));
    bar->setObjectName("pgcMain");
    bar->setMovable(false);
    bar->setIconSize({24, 24});
    // The empty name in front stands for the selection arrow. arm() counts on it being the first
    // action of the group.
    QStringList classes{QString()};
    classes << paletteClasses();
    for (const QString& className : classes) {
        const QString glyph = className.isEmpty() ? "Flecha" : className;
        auto* a = new QAction(QIcon(":/designer/palette/" + glyph + ".svg"),
                              className.isEmpty() ? tr("Seleccionar") : className, this);
        a->setObjectName("sbtPalette" + glyph);
        a->setCheckable(true);
        a->setChecked(className.isEmpty());
        // A QActionGroup is exclusive by default, so checking one class releases the one before
        // it.
        m_palette->addAction(a);
        bar->addAction(a);
        // Pressed from the keyboard, a button places its item at once.
        QWidget* button = bar->widgetForAction(a);
        // With TabFocus a mouse click does not give the button the focus. The handler can then use
        // hasFocus() to tell a button reached with Tab, whose item goes straight onto the page,
        // from a clicked one, which waits for a place to be pointed at.
        button->setFocusPolicy(Qt::TabFocus);
        // triggered does not fire for setChecked(), so arm() can check the arrow again without
        // coming back into this handler.
        connect(a, &QAction::triggered, this, [this, className, button] {
            forms::guarded([&] {
                if (!className.isEmpty() && button->hasFocus())
                    placeAtCorner(className);
                else
                    arm(className);
            });
        });
    }
    addToolBarBreak();
    addToolBar(Qt::TopToolBarArea, bar);
}

void TfrmToolForm::makeMenu()
{
    // Makes a menu entry as a child of the window, which lets command() and updateState() find it
    // by name like the toolbar's actions.
    const auto item = [this](const QString& name, const QString& text, std::function<void()> handler,
                             const QKeySequence& key = {}) {
        auto* a = new QAction(text, this);
        a->setObjectName(name);
        a->setShortcut(key);
        a->setShortcutVisibleInContextMenu(true);
        // The page's own shortcuts act; these only show the keys.
        a->setShortcutContext(Qt::WidgetShortcut);
        connect(a, &QAction::triggered, this, [handler] { forms::guarded(handler); });
        return a;
    };
    m_menu = new QMenu(this);
    m_menu->setObjectName("pmnMain");
    m_menu->addAction(item("mniAlignToGrid", tr("Align to &Grid"), [this] { m_page->design().alignToGrid(); }));
    m_menu->addAction(item("mniBringToFront", tr("Bring to &Front"), [this] { m_page->bringToFront(); }));
    m_menu->addAction(item("mniSendToBack", tr("Send to &Back"), [this] { m_page->sendToBack(); }));
    m_menu->addMenu(design::alignmentMenu(this, m_alignments));
    m_menu->addSeparator();
    // The keys shown for cut, copy and paste are the Shift and Insert forms. makeCommands() binds
    // these on the page as well as Ctrl+X, Ctrl+C and Ctrl+V, so a change of key has to be made in
    // both places.
    m_menu->addAction(item(
        "mniCut", tr("Cu&t"), [this] { cut(); }, QKeySequence(Qt::SHIFT | Qt::Key_Delete)));
    m_menu->addAction(item(
        "mniCopy", tr("&Copy"), [this] { copy(); }, QKeySequence(Qt::CTRL | Qt::Key_Insert)));
    m_menu->addAction(item(
        "mniPaste", tr("&Paste"), [this] { paste(); }, QKeySequence(Qt::SHIFT | Qt::Key_Insert)));
    m_menu->addAction(item(
        "mniDelete", tr("&Delete"), [this] { deleteSelection(); }, QKeySequence(Qt::Key_Delete)));
    m_menu->addAction(item("mniSelectAll", tr("Select &All"), [this] { m_page->design().selectAll(); }));
    m_menu->addSeparator();
    // Flips the toolbar button and takes the new state from it, not from the entry's own check
    // mark. setChecked() does not emit triggered, so the lock has to be applied here explicitly.
    QAction* lock = item("mniLock", tr("&Lock"), [this] {
        QAction* button = command("sbtLock");
        button->setChecked(!button->isChecked());
        m_page->setLocked(m_page->selectedItems(), button->isChecked());
    });
    lock->setCheckable(true);
    m_menu->addAction(lock);
    // The toolbar button holds the lock state; the entry copies it each time the menu opens, which
    // also corrects the mark its own click flipped.
    connect(m_menu, &QMenu::aboutToShow, this, [this, lock] { lock->setChecked(command("sbtLock")->isChecked()); });
}

// Sets the class that the next placeRequested will place, and puts the layer in or out of placing
// mode to match. An empty name disarms and checks the arrow, which releases the class button
// through the group.
void TfrmToolForm::arm(const QString& className)
{
    m_armed = className;
    m_page->layer().setPlacing(!className.isEmpty());
    if (className.isEmpty())
        m_palette->actions().first()->setChecked(true);
}

// Places an item without the mouse. With one item selected inside container 3, or container 3
// current and nothing in it selected, the new item goes into container 3; in the other cases it
// goes on the page, container 0.
void TfrmToolForm::placeAtCorner(const QString& className)
{
    const design::Selection& selection = m_page->design().selection();
    int container = 0;
    if (const QList<Item*> selected = m_page->selectedItems();
        selected.size() == 1 && m_page->containerOf(selected.first()) > 0)
        container = m_page->containerOf(selected.first());
    else if (selection.container > 0 && selection.items.empty())
        container = selection.container;
    // Inside a container the place is (8, 8) from its corner. On the page it starts from the
    // corner in view, so a scrolled page still shows the new item: a visible corner of (0, 200)
    // gives (8, 208).
    const QPointF corner = container > 0 ? QPointF(8, 8) : m_page->layer().visibleCorner(0) + QPointF(8, 8);
    m_page->place(className, container, corner);
    // Pressing the button checked it although nothing was armed, so the arrow is restored. The
    // focus then goes to the page, where the keys for the new item, such as Delete, take effect.
    arm({});
    m_page->layer().setFocus();
}

// Number 0 stands for no open questionnaire and gives the plain title.
void TfrmToolForm::updateCaption()
{
    const Header& header = m_page->header();
    setWindowTitle(header.number == 0 ? tr("Diseñador de zezozudadaruz")
                                      : tr("Diseño del cuestionario %1 %2").arg(header.number).arg(header.description));
}

// Brings everything that depends on the page up to date: title, enabled commands, lock button,
// selection text and inspector. It works from the page's present state and not from what changed,
// so it can be called at any time once the commands exist.
void TfrmToolForm::updateState()
{
    updateCaption();
    const bool selected = m_page->design().hasSelection();
    for (const char* name : {"sbtLock", "sbtAlignToGrid", "sbtAlign", "sbtSize", "sbtDelete", "sbtCopy", "sbtCut",
                             "mniLock", "mniAlignToGrid", "mniDelete", "mniCopy", "mniCut"})
        if (QAction* a = command(name))
            a->setEnabled(selected);
    const bool open = m_page->isOpen();
    for (const char* name : {"sbtSave", "sbtSetup", "SpeedButton5"})
        command(name)->setEnabled(open);
    // Saving as copies a stored questionnaire, so one that is still new has to be saved first.
    // saveAs() tests the same condition.
    command("TBGuardarComo")->setEnabled(open && !m_isNew);
    command("aDeshacer")->setEnabled(m_page->design().canUndo());
    command("aRehacer")->setEnabled(m_page->design().canRedo());
    // When there is a selection but no single selected item, the text falls back to the number of
    // items. The lock button then keeps the state it had.
    if (Item* item = m_page->selectedItem()) {
        command("sbtLock")->setChecked(m_page->isLocked(item));
        const QRect geometry = item->storedGeometry();
        m_selection->setText(tr("Nombre: %1; Tipo: %2; Izquierda: %3; Arriba: %4; Ancho: %5; Alto: %6")
                                 .arg(item->widget().objectName(), item->className())
                                 .arg(geometry.x())
                                 .arg(geometry.y())
                                 .arg(geometry.width())
                                 .arg(geometry.height()));
    } else if (selected) {
        m_selection->setText(tr("%1 controles seleccionados").arg(m_page->selectedItems().size()));
    } else {
        m_selection->setText(tr("[no hay nada seleccionado]"));
    }
    m_inspector->refresh();
}

// Replaces the page without asking about unsaved changes, so a caller that may lose some calls
// askToSave() first.
void TfrmToolForm::open(int number)
{
    try {
        // The definition is read completely before load() is called, so a questionnaire that
        // cannot be read is reported without load() having touched the page.
        m_page->load(readDefinition(m_db, number));
    } catch (const Error& error) {
        m_isNew = false;
        updateCaption();
        updateState();
        Missatge(Msg::Error, tr("Error"), error.message());
        return;
    }
    m_isNew = false;
    updateCaption();
    updateState();
}

void TfrmToolForm::newQuestionnaire()
{
    if (!askToSave())
        return;
    Header header;
    // The new header starts with the font the page surface has now, in its stored form, before the
    // dialog gets the header to fill in.
    header.font = questionnaires::writePageFont(m_page->surface()->font());
    if (TFNouCuestionari::Nuevo(m_db, header, false, this))
        start(header);
}

// Nothing is written to the database here. m_isNew makes the first save() insert the
// questionnaire, and it is then that a number already taken is reported.
void TfrmToolForm::start(const Header& header)
{
    m_page->start(header);
    m_isNew = true;
    updateCaption();
    updateState();
}

// Returns whether the caller may go on: true after a successful save or with nothing open, false
// after an error has been shown. askToSave() passes the result on, so a failed save also stops
// closing or opening another.
bool TfrmToolForm::save()
{
    if (!m_page->isOpen())
        return true;
    const Header& header = m_page->header();
    try {
        // The rows are collected inside the try, so an Error raised while making them is reported
        // in the same way as one from the database.
        const std::vector<questionnaires::StoredRow> rows = m_page->rowsToStore();
        if (m_isNew)
            storeNew(m_db, header, rows);
        else
            storeExisting(m_db, header, rows);
    } catch (const Error& error) {
        Missatge(Msg::Error, tr("Error"), error.message());
        updateState();
        return false;
    }
    // Reached once the whole store has succeeded. After a failure m_isNew and the page's modified
    // mark stay as they were, so the next attempt takes the same path.
    m_isNew = false;
    m_page->markSaved();
    updateState();
    return true;
}

// Stores the page as it stands, unsaved changes included, under another number and then opens that
// copy. The original keeps what was last stored, and if storing fails it stays open on the page.
void TfrmToolForm::saveAs()
{
    if (!m_page->isOpen() || m_isNew)
        return;
    Header copy = m_page->header();
    // Taken before the dialog changes the number in copy; copiedRows() needs both. Going from 12
    // to 15, a formula's "[12." becomes "[15.", so the copy refers to its own fields.
    const int from = copy.number;
    if (!TFNouCuestionari::Nuevo(m_db, copy, true, this))
        return;
    // The copy keeps the page's format.
    copy.width = m_page->header().width;
    copy.height = m_page->header().height;
    try {
        storeNew(m_db, copy, copiedRows(m_page->rowsToStore(), from, copy.number));
    } catch (const Error& error) {
        Missatge(Msg::Error, tr("Error"), error.message());
        updateState();
        return;
    }
    open(copy.number);
}

void TfrmToolForm::properties()
{
    if (!m_page->isOpen())
        return;
    // The dialog works on a copy of the header, so cancelling it leaves the page's own untouched.
    Header header = m_page->header();
    // The number of a questionnaire never stored may still change.
    if (!TFNouCuestionari::Modificar(m_db, header, !m_isNew, this))
        return;
    m_page->setHeader(header);
    updateCaption();
}

void TfrmToolForm::deleteStored()
{
    int number = 0;
    TFEscogeForm chooser(m_db, m_user, true, this);
    if (chooser.Mostrar("DI", number) != QDialog::Accepted || number <= 0)
        return;
    // Read for the question alone, so that the user confirms by description and not by number.
    const QString description =
        m_db.selectValue("select descripcion from cs_cuestionaris where id_cuestionari = :id", {{"id", number}})
            .toString();
    if (!PreguntaSiNo(tr("¿Está Seguro de querer borrar el cuestionario %1?").arg(description)))
        return;
    deleteQuestionnaire(m_db, number);
    // The page is emptied when the deleted questionnaire is the one open on it, without asking
    // about its changes. A new one that merely has the same number was not the one deleted, so it
    // stays. As the deletion comes first, an exception from it leaves the page as it was.
    if (number == m_page->header().number && !m_isNew) {
        m_page->reset();
        updateCaption();
        updateState();
    }
}

// True means the caller may discard what is on the page. The buttons are No, OK and Cancel in that
// order: the first goes on without saving, the second goes on if save() succeeds, and any other
// answer stops the caller.
bool TfrmToolForm::askToSave()
{
    if (!m_page->isOpen() || !m_page->modified())
        return true;
    const int answer =
        Missatge(Msg::Question, {}, tr("¿Desea guardar los cambios?"), tr("No,OK,Cancelar"), SecondButton);
    if (answer == FirstButton)
        return true;
    if (answer == SecondButton)
        return save();
    return false;
}

// Returns false when the user cancels or the save fails, and the page then stays open; with
// nothing open it returns true at once.
bool TfrmToolForm::closeQuestionnaire()
{
    if (!m_page->isOpen())
        return true;
    if (!askToSave())
        return false;
    m_page->reset();
    m_isNew = false;
    updateCaption();
    updateState();
    return true;
}

bool TfrmToolForm::formCloseQuery()
{
    // Unchecking run ends the trial through its toggled signal. This comes before the question, so
    // that a save made from it finds the page back in design mode.
    command("sbtRun")->setChecked(false);
    const bool closing = askToSave();
    // The exit button is checkable and stays down once pressed, so it is released after the
    // answer. Otherwise a refused close would leave it pressed.
    command("SBSalir")->setChecked(false);
    return closing;
}

// Ignoring the event is what keeps the window open when a closing step refuses.
void TfrmToolForm::closeEvent(QCloseEvent* event)
{
    if (!runClosingSteps())
        return event->ignore();
    QMainWindow::closeEvent(event);
}

void TfrmToolForm::cut()
{
    if (!m_page->design().hasSelection())
        return;
    // The copy has to come first, since deleting removes the items it is made from.
    copy();
    m_page->deleteSelection();
}

void TfrmToolForm::copy()
{
    // Returning early keeps the present clipboard contents when nothing is selected.
    if (!m_page->design().hasSelection())
        return;
    auto* data = new QMimeData;
    data->setData(clipboardType, m_page->copySelection());
    // The clipboard takes ownership of the data, so it must not be deleted here.
    QApplication::clipboard()->setMimeData(data);
}

void TfrmToolForm::paste()
{
    // With no controls on the clipboard there is nothing to paste.
    const QMimeData* data = QApplication::clipboard()->mimeData();
    // mimeData() may be null, hence the first test.
    if (data && data->hasFormat(clipboardType))
        m_page->paste(data->data(clipboardType));
}

void TfrmToolForm::deleteSelection()
{
    m_page->deleteSelection();
    m_inspector->refresh();
}

// Sets a property by its stored name, ignoring case. The value is checked before it is set, except
// for null, which goes to the setter as it is. A name the item does not have changes nothing and
// raises no error.
void TfrmToolForm::setStored(Item* item, const QString& name, const QJsonValue& value)
{
    for (const questionnaires::ItemProperty& property : item->properties())
        if (property.name.compare(name, Qt::CaseInsensitive) == 0) {
            if (!value.isNull())
                questionnaires::checkValue(property, value);
            property.set(*item, value);
            return;
        }
}

// Chooses the editor by the item's class. Text items have one when their Dato is 25, the number
// editFormula() also writes at the start of the hint; a CuadroMarca gets the formula editor
// whatever it holds. The remaining classes have none here, and the request does nothing.
void TfrmToolForm::edit()
{
    Item* item = m_page->selectedItem();
    if (!item)
        return;
    const QString kind = item->className();
    if (kind == "ImagenSinMarca" || kind == "Imagen" || kind == "ImagenMultiCheck")
        editPicture(item);
    else if ((kind == "CuadroTexto" || kind == "TextoLargo") && datoOf(item) == 25)
        editFormula(item, false);
    else if (kind == "CuadroMarca")
        editFormula(item, true);
    else if (kind == "Grafico")
        editChart(item);
}

void TfrmToolForm::editPicture(Item* item)
{
    const std::optional<QByteArray> bytes = askPictureFile(this);
    if (!bytes)
        return;
    const QJsonValue picture = QString::fromLatin1(bytes->toBase64());
    // Both properties are set inside one changeItem() call, so the picture and its original change
    // together.
    m_page->changeItem(item, [&] {
        setStored(item, "Picture", picture);
        // Imagen and ImagenMultiCheck also store an Original. It is made from the decoded image
        // and not from the file's bytes, so it can differ in form from Picture, which carries the
        // file itself in base64.
        if (item->className() != "ImagenSinMarca")
            setStored(item, "Original",
                      questionnaires::pictureToJson(
                          questionnaires::Picture::fromImage(questionnaires::Picture::fromFile(*bytes).image())));
    });
}

void TfrmToolForm::editFormula(Item* item, bool checkBox)
{
    QString formula;
    if (const auto* box = dynamic_cast<const questionnaires::CuadroTexto*>(item))
        formula = box->Formula();
    else if (const auto* memo = dynamic_cast<const questionnaires::TextoLargo*>(item))
        formula = memo->Formula();
    else if (const auto* check = dynamic_cast<const questionnaires::CuadroMarca*>(item))
        formula = check->Formula;
    // When the property is empty the formula is taken from the hint. The prefix "25 Formula: " is
    // 12 characters long, so "25 Formula: [12.3]" gives "[12.3]"; the minimum of 14 asks for at
    // least two characters after it.
    if (formula.isEmpty() && item->Hint().size() >= 14 && item->Hint().startsWith("25"))
        formula = item->Hint().mid(12);
    const std::optional<QString> built = TfExpresiones::edit(m_db, formula, m_page->header().number, checkBox, this);
    // Cancelling and accepting an empty formula have the same effect: the item keeps the formula
    // it had.
    if (!built || built->isEmpty())
        return;
    const QString text = bracketedFormula(*built);
    // The formula is kept in several properties that must agree: Formula, the hint with its
    // prefix, and the text on show. That text is Text in a CuadroTexto and a single entry of Lines
    // in a TextoLargo; a CuadroMarca has neither set.
    m_page->changeItem(item, [&] {
        setStored(item, "Formula", text);
        setStored(item, "Hint", "25 Formula: " + text);
        if (item->className() == "CuadroTexto")
            setStored(item, "Text", text);
        else if (item->className() == "TextoLargo")
            setStored(item, "Lines", QJsonArray{text});
    });
}

// Called for a Grafico, which is why the cast is used without a test. The editor's results are
// applied together, after run() has accepted them.
void TfrmToolForm::editChart(Item* item)
{
    auto* chart = dynamic_cast<questionnaires::Grafico*>(item);
    ChartEditor editor(m_db, m_page->header().number, *chart, this);
    if (!editor.run())
        return;
    m_page->changeItem(item, [&] {
        chart->setSeries(editor.series());
        chart->setBackWall(editor.wallColour(), editor.wallVisible());
        chart->setTitle(editor.title());
        chart->setLegend(editor.legend());
        chart->setSerie1(editor.data());
    });
    // Plots the new lists at once, provided there is a series to plot. It runs after changeItem()
    // has finished, so a list that cannot be plotted does not undo the edit.
    if (!chart->Series().isEmpty())
        try {
            chart->setValores(chart->Serie1().DatosX, chart->Serie1().DatosY, chart->Serie1().Etiquetas);
            chart->CargaSerie();
        } catch (const std::exception&) {
            // A chart whose lists are formulas plots only when the questionnaire is filled.
        }
}

void TfrmToolForm::comeForward()
{
    // show() alone leaves a minimised window minimised, so it is restored first.
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
    // The window system may refuse to let a program take the focus. The alert then marks the
    // window for the user, for example in the taskbar.
    if (!isActiveWindow())
        QApplication::alert(this);
}

}  // namespace designer
