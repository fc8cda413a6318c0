#include "patients/store/UfrImatges.h"

#include "core/messages/Missatges.h"
#include "core/routines/ClinicRules.h"
#include "core/security/FormSeguridad.h"
#include "core/session/UDMArxius.h"
#include "core/session/UFValors.h"
#include "core/windows/ModuleWindows.h"
#include "patients/images/Main.h"
#include "patients/images/UFImagen.h"
#include "patients/record/Providers.h"
#include "patients/store/Archive.h"
#include "patients/store/FileDialogs.h"
#include "patients/store/Store.h"
#include "patients/store/UFImatgesCarpetes.h"
#include "patients/store/UfVisorPDF.h"
#include "platform/base/Clock.h"
#include "platform/base/Files.h"
#include "platform/db/Connection.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Progress.h"
#include "platform/forms/Theme.h"
#include "platform/forms/Widgets.h"
#include "platform/imaging/PdfPages.h"
#include "platform/imaging/Pictures.h"
#include "platform/imaging/Printing.h"
#include "platform/os/Paths.h"
#include "platform/os/Programs.h"

#include <QActionGroup>
#include <QFileInfo>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QToolBar>

using forms::grow;
using forms::stretch;

using namespace patients;
using namespace patients::store;

struct TfrImatges::Commands {
    QAction* first;
    QAction* previous;
    QAction* next;
    QAction* last;
    QAction* createFolder;
    QAction* renameFolder;
    QAction* deleteFolder;
    QToolButton* trash;
    QAction* emptyTrash;
    QAction* deleteForGood;
    QAction* restore;
    QAction* leaveTrash;
    QAction* importPdf;
    QAction* exportDocument;
    QAction* deletePdf;
    QAction* viewDocument;
    QAction* printDocument;
    QAction* importImages;
    QAction* exportImages;
    QAction* addImage;
    QAction* editImage;
    QAction* deleteImage;
    QAction* enlargeImage;
    QAction* printImage;
    QAction* video;
    QAction* importOther;
    QAction* deleteOther;
    QAction* imagingLinks;
};

namespace {

/// The frame's commands, as the rights editor offers them: the same for the three hosts, whose rights are kept apart.
std::vector<rights::Component> storeCommands()
{
    using rights::control;
    return {
        control("SBPrimer", "Primero"),
        control("SBAnterior", "Anterior"),
        control("SBSeguent", "Siguiente"),
        control("SBUltim", "Último"),
        control("SBNovaCarpeta", "Crear una carpeta"),
        control("SBEditCarpeta", "Editar nombre carpeta"),
        control("SBEsborraCarpeta", "Eliminar carpeta"),
        control("SBPaperera", "Papelera",
                {control("MIBuidarPaperera", "Vaciar papelera"), control("MIEsborrarElement", "Borrar elemento"),
                 control("MIRestaurar", "Restaurar elemento"), control("MISortir", "Salir")}),
        control("SBGrupPdf", "Documentos PDF",
                {control("SBImportarPdf", "Importar documento"), control("SBExportarPdf", "Exportar documento"),
                 control("SBEsborrarPdf", "Eliminar documento"), control("SBVeurePdf", "Ver documento"),
                 control("SBImprimirPdf", "Imprimir documento")}),
        control("SBGrupImatges", "Imágenes",
                {control("SBImportar_Img", "Importar imágenes"), control("SBExportar_Img", "Exportar imágenes"),
                 control("SBNova_Img", "Añadir imagen"), control("SBEdit_Img", "Editar imagen"),
                 control("SBEsborrar_Img", "Eliminar imagen"), control("SBAmpliar_Img", "Ampliar imagen"),
                 control("SBImprimir_Img", "Imprimir imagen"), control("SBVideo", "Acceso a video-capturadora")}),
        control("SBGrupAltres", "Otros...",
                {control("SBImportarAltres", "Importar documento"), control("SBEsborrarAltres", "Eliminar documento")}),
        control("SBFiltre", "Filtrar por clasificación "),
        control("SBEnllacos", "Aplicaciones externas"),
    };
}

// Declared at file scope, so that the rights editor offers the frames before any window shows them.
const rights::ProtectedForm managerProtection{"TfrImatgesGD", "Imágenes y documentos (Gestor Documental)",
                                              storeCommands()};
const rights::ProtectedForm visitProtection{"TfrImatgesGV", "Imágenes y documentos (Visitas)", storeCommands()};
const rights::ProtectedForm historyProtection{"TfrImatgesHist", "Imágenes y documentos (Historial)", storeCommands()};

/// Each host's frame keeps rights of its own, as it has a help topic of its own.
const rights::ProtectedForm& protectionOf(const QString& frameName)
{
    if (frameName == "frImatgesGD")
        return managerProtection;
    if (frameName == "frImatgesHist")
        return historyProtection;
    return visitProtection;
}

}  // namespace

TfrImatges::TfrImatges(const QString& name, int helpTopic, QWidget* parent)
    : Frame(name, parent), m_grid(new QListView), m_caption(new QLabel), m_filter(new QToolButton),
      m_commands(std::make_unique<Commands>())
{
    setProperty("helpContext", helpTopic);
    m_grid->setObjectName("GraellaImatges");
    m_grid->setModel(&m_model);
    m_grid->setViewMode(QListView::IconMode);
    m_grid->setResizeMode(QListView::Adjust);
    m_grid->setMovement(QListView::Snap);
    m_grid->setUniformItemSizes(true);
    m_grid->setWordWrap(true);
    m_grid->setSpacing(6);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setDragEnabled(true);
    m_grid->setAcceptDrops(true);
    m_grid->setDropIndicatorShown(true);
    m_grid->setDragDropMode(QAbstractItemView::DragDrop);
    m_grid->setDefaultDropAction(Qt::MoveAction);
    m_caption->setObjectName("Panel1");
    m_caption->setTextFormat(Qt::RichText);
    m_caption->setAutoFillBackground(true);
    m_caption->setMinimumHeight(24);
    m_caption->setContentsMargins(6, 2, 6, 2);
    m_filter->setObjectName("SBFiltre");
    m_filter->setPopupMode(QToolButton::InstantPopup);
    m_filter->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_filter->setIcon(forms::icon("view-filter"));
    m_filter->setText(tr("Filtrar por clasificación "));
    m_filter->setMenu(new QMenu(m_filter));
    m_model.dropped = [this](int item, int target) { forms::guarded([&] { drop(item, target); }); };

    buildCommands();
    FormSeguridad1.emplace(this, protectionOf(name));
    FormSeguridad1->RestauraPropiedades();
    forms::on(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { moved(); });
    // Enter or a double click.
    forms::on(m_grid, &QListView::activated, this, [this](const QModelIndex& index) { activate(index); });
    Botones(false);
    updateCaption();
}

TfrImatges::~TfrImatges() = default;

void TfrImatges::buildCommands()
{
    Commands& c = *m_commands;
    const auto act = [this](const QString& name, const QString& text, const QString& icon, forms::Handler handler) {
        return forms::action(this, name, text, icon, std::move(handler));
    };
    const auto step = [this](int row) {
        if (m_model.size() > 0)
            m_grid->setCurrentIndex(m_model.index(std::clamp(row, 0, m_model.size() - 1)));
    };
    const auto row = [this] { return m_grid->currentIndex().row(); };
    c.first = act("SBPrimer", tr("Primero"), "go-first", [=] { step(0); });
    c.previous = act("SBAnterior", tr("Anterior"), "go-previous", [=] { step(row() - 1); });
    c.next = act("SBSeguent", tr("Siguiente"), "go-next", [=] { step(row() + 1); });
    c.last = act("SBUltim", tr("Último"), "go-last", [=, this] { step(m_model.size() - 1); });
    c.createFolder = act("SBNovaCarpeta", tr("Crear una carpeta"), "folder-new", [this] { createFolder(); });
    c.renameFolder = act("SBEditCarpeta", tr("Editar nombre carpeta"), "edit-rename", [this] { renameFolder(); });
    c.deleteFolder = act("SBEsborraCarpeta", tr("Eliminar carpeta"), "folder-remove", [this] { deleteFolder(); });
    c.emptyTrash = act("MIBuidarPaperera", tr("Vaciar papelera"), "trash-empty", [this] { emptyTrash(); });
    c.deleteForGood = act("MIEsborrarElement", tr("Borrar elemento"), "edit-delete", [this] { deleteForGood(); });
    c.restore = act("MIRestaurar", tr("Restaurar elemento"), "edit-undo", [this] { restoreItem(); });
    c.leaveTrash = act("MISortir", tr("Salir"), "go-up", [this] { leaveTrash(); });
    c.trash = new QToolButton;
    c.trash->setObjectName("SBPaperera");
    c.trash->setText(tr("Papelera"));
    c.trash->setToolTip(tr("Papelera"));
    c.trash->setIcon(forms::icon("user-trash"));
    c.trash->setPopupMode(QToolButton::MenuButtonPopup);
    c.trash->setMenu(forms::menu(this, {c.emptyTrash, c.deleteForGood, c.restore, c.leaveTrash}));
    forms::on(c.trash, &QToolButton::clicked, this, [this] { showTrash(); });

    c.importPdf = act("SBImportarPdf", tr("Importar documento"), "document-import", [this] { importDocuments(true); });
    c.exportDocument = act("SBExportarPdf", tr("Exportar documento"), "document-export", [this] { exportDocument(); });
    c.deletePdf = act("SBEsborrarPdf", tr("Eliminar documento"), "edit-delete", [this] { deleteDocument(); });
    c.viewDocument = act("SBVeurePdf", tr("Ver documento"), "document-preview", [this] { viewDocument(); });
    c.printDocument = act("SBImprimirPdf", tr("Imprimir documento"), "document-print", [this] { viewDocument(); });
    c.importImages = act("SBImportar_Img", tr("Importar imágenes"), "insert-image", [this] { importImages(); });
    c.exportImages = act("SBExportar_Img", tr("Exportar imágenes"), "document-save-as", [this] { exportImage(); });
    c.addImage = act("SBNova_Img", tr("Añadir imagen"), "list-add", [this] { addImage(); });
    c.editImage = act("SBEdit_Img", tr("Editar imagen"), "document-edit", [this] { SBEdit_ImgClick(); });
    c.deleteImage = act("SBEsborrar_Img", tr("Eliminar imagen"), "edit-delete", [this] { deleteImage(); });
    c.enlargeImage = act("SBAmpliar_Img", tr("Ampliar imagen"), "zoom-in", [this] { enlargeImage(); });
    c.printImage = act("SBImprimir_Img", tr("Imprimir imagen"), "document-print", [this] { printImage(); });
    c.video = act("SBVideo", tr("Acceso a video-capturadora"), "camera-video", [this] { openVideo(); });
    c.importOther =
        act("SBImportarAltres", tr("Importar documento"), "document-import", [this] { importDocuments(false); });
    c.deleteOther = act("SBEsborrarAltres", tr("Eliminar documento"), "edit-delete", [this] { deleteDocument(); });
    c.imagingLinks = act("SBEnllacos", tr("Aplicaciones externas"), "applications-graphics",
                         [this] { patients::openImagingLinks(this, Pacient); });
    c.imagingLinks->setVisible(bool(patients::openImagingLinks));
    c.video->setVisible(bool(patients::captureVideo));

    const auto group = [this](const QString& name, const QString& title, const QString& icon,
                              const QList<QAction*>& actions) {
        auto* button = new QToolButton;
        button->setObjectName(name);
        button->setText(title);
        button->setIcon(forms::icon(icon));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setPopupMode(QToolButton::InstantPopup);
        button->setMenu(forms::menu(this, actions));
        return button;
    };
    QToolBar* navigation =
        forms::toolBar({c.first, c.previous, c.next, c.last, nullptr, c.createFolder, c.renameFolder, c.deleteFolder},
                       Qt::ToolButtonIconOnly);
    navigation->setObjectName("Navegador");
    navigation->addWidget(c.trash);
    QToolBar* content = forms::toolBar(
        {c.addImage, c.editImage, c.enlargeImage, nullptr, c.viewDocument, c.printDocument, nullptr, c.imagingLinks},
        Qt::ToolButtonIconOnly);
    content->setObjectName("Contingut");
    content->addWidget(group("SBGrupPdf", tr("Documentos PDF"), "application-pdf",
                             {c.importPdf, c.exportDocument, c.deletePdf, c.viewDocument, c.printDocument}));
    content->addWidget(group("SBGrupImatges", tr("Imágenes"), "image-x-generic",
                             {c.importImages, c.exportImages, c.addImage, c.editImage, c.deleteImage, c.enlargeImage,
                              c.printImage, c.video}));
    content->addWidget(group("SBGrupAltres", tr("Otros..."), "folder-documents", {c.importOther, c.deleteOther}));
    content->addWidget(m_filter);
    forms::Column{
        forms::Row{navigation, grow(content)},
        m_caption,
        grow(m_grid),
    }
        .attachTo(this, 0);
}

void TfrImatges::resizeEvent(QResizeEvent* event)
{
    Frame::resizeEvent(event);
    // Seven cells a row, shrunk to fit but never larger than a thumbnail.
    const int side = std::clamp((m_grid->viewport()->width() - 8 * m_grid->spacing()) / 7, 60, 200);
    m_grid->setGridSize({side, side - 12 + 2 * fontMetrics().height()});
    m_grid->setIconSize({std::min(side - 16, imaging::ThumbnailSide), std::min(side - 16, imaging::ThumbnailSide)});
}

const Cell* TfrImatges::current() const
{
    const int row = m_grid->currentIndex().row();
    return row >= 0 && row < m_model.size() ? &m_model.at(row) : nullptr;
}

bool TfrImatges::selectKey(int key)
{
    const int row = m_model.rowOf(key);
    if (row < 0)
        return false;
    m_grid->setCurrentIndex(m_model.index(row));
    return true;
}

bool TfrImatges::showItem(int key)
{
    const db::Row item = DMArxius.FIBDades().selectRow(
        "select m.pare, coalesce(f.sistema, 0) sistema, f.paperera from imatges_miniatures m "
        "join imatges_miniatures f on f.minregistre = m.pare "
        "where m.minregistre = :key and m.pacregistre = :patient and m.paperera <> 1",
        {{"key", key}, {"patient", Pacient}});
    if (!item)
        return false;
    // As if the user had walked into the folder: a system or fixed folder is only looked at.
    VeurePaperera = false;
    NomesLectura = item["sistema"].toInt() == 1 || item["paperera"].toInt() == 2;
    CarpetaAnterior = Carpeta;
    Carpeta = item["pare"].toInt();
    Refrescar();
    if (!selectKey(key))
        return false;
    m_grid->setFocus();
    return true;
}

void TfrImatges::Refrescar()
{
    db::Connection& db = DMArxius.FIBDades();
    if (Carpeta == 0) {
        CarpetaAnterior = 0;
        Carpeta = Pacient > 0 ? rootOf(db, Pacient) : 0;
    }
    View view{Pacient, Carpeta, VeurePaperera};
    if (m_filterTag != -10)
        view.classification = m_filterTag;
    m_model.load(db, view);
    if (m_model.size() > 0)
        m_grid->setCurrentIndex(m_model.index(0));
    moved();
}

void TfrImatges::refreshKeeping(int key)
{
    Refrescar();
    selectKey(key);
}

void TfrImatges::CargaComboCla()
{
    QMenu* menu = m_filter->menu();
    menu->clear();
    auto* choices = new QActionGroup(menu);
    const auto add = [&](const QString& caption, int tag) {
        QAction* choice = menu->addAction(caption);
        choice->setCheckable(true);
        choice->setChecked(tag == m_filterTag);
        choices->addAction(choice);
        forms::on(choice, &QAction::triggered, this, [this, caption, tag] {
            m_filter->setText(tr("Mostrar ") + caption);
            m_filterTag = tag;
            Refrescar();
        });
    };
    add(tr("Todos los documentos"), -10);
    for (const db::Row& row :
         DMArxius.FIBDades().select("select clanom, claregistre from classificacions_img order by clanom"))
        add(row[0].toString(), row[1].toInt());
}

void TfrImatges::PdfMiniatures(const QString& mode, int key)
{
    db::Connection& db = DMArxius.FIBDades();
    const QString where = mode == "PDF" ? "m.minregistre = :key" : "m.pacregistre = :key";
    // Only PDFs are drawn; other kinds keep their icon, and their bytes are not read.
    const db::Rows rows = db.select("select m.minregistre, m.docregistre, coalesce(m.historic, 0) historic "
                                    "from imatges_miniatures m where " +
                                        where + " and m.tipus = 1 and m.docregistre <> 0 and m.miniatura is null",
                                    {{"key", key}});
    for (const db::Row& row : rows) {
        try {
            const QByteArray pdf = readContent(db, Content::Document, row["docregistre"].toInt());
            db.execute("update imatges_miniatures set miniatura = :thumbnail where minregistre = :key",
                       {{"thumbnail", imaging::pdfThumbnail(pdf)}, {"key", row["minregistre"].toInt()}});
        } catch (const Error&) {
            // A damaged document keeps its icon and is tried again the next time.
        }
    }
}

bool TfrImatges::Recuperar(const QString& kind, int key)
{
    db::Connection* archive = store::archive();
    if (!archive)
        return false;
    return restoreFromArchive(DMArxius.FIBDades(), *archive, kind == "I" ? Content::Image : Content::Document, key,
                              FValors.Usuari);
}

void TfrImatges::Botones(bool busy)
{
    Commands& c = *m_commands;
    const Cell* cell = current();
    const bool rows = cell != nullptr;
    const int kind = rows ? cell->viewKind() : -3;
    const bool normal = !VeurePaperera;
    const bool browsing = !busy && normal && !NomesLectura;
    const bool adding = browsing && !viewOnly;
    // A command the rights refuse stays disabled, and so do those of a group or menu they refuse.
    const auto allowed = [this](QObject* command, const char* group = nullptr) {
        return FormSeguridad1->allows(command->objectName()) && (!group || FormSeguridad1->allows(group));
    };
    const auto enable = [&](QAction* action, bool when, const char* group = nullptr) {
        action->setEnabled(when && allowed(action, group));
    };
    enable(c.createFolder, adding);
    enable(c.importImages, adding, "SBGrupImatges");
    enable(c.addImage, adding, "SBGrupImatges");
    enable(c.video, adding, "SBGrupImatges");
    enable(c.importPdf, adding, "SBGrupPdf");
    enable(c.importOther, adding, "SBGrupAltres");
    m_filter->setEnabled(browsing && allowed(m_filter));
    enable(c.imagingLinks, adding);
    const bool folder = !busy && !viewOnly && rows && normal && kind == -1 && cell->system <= 0;
    enable(c.renameFolder, folder);
    enable(c.deleteFolder, folder);
    c.trash->setEnabled(!NomesLectura && !viewOnly && allowed(c.trash));
    for (QAction* a : {c.emptyTrash, c.deleteForGood, c.restore, c.leaveTrash})
        enable(a, VeurePaperera, "SBPaperera");
    const bool image = !busy && rows && normal && kind == 0;
    for (QAction* a : {c.exportImages, c.enlargeImage, c.printImage})
        enable(a, image, "SBGrupImatges");
    for (QAction* a : {c.editImage, c.deleteImage})
        enable(a, image && !viewOnly, "SBGrupImatges");
    const bool document = !busy && rows && normal && kind >= 1;
    for (QAction* a : {c.exportDocument, c.viewDocument, c.printDocument})
        enable(a, document, "SBGrupPdf");
    enable(c.deletePdf, document && !viewOnly && kind == 1 && cell->system <= 0, "SBGrupPdf");
    enable(c.deleteOther, document && !viewOnly && kind >= 2, "SBGrupAltres");
    m_grid->setDragEnabled(!viewOnly);
    const int row = m_grid->currentIndex().row();
    enable(c.first, !busy && row > 0);
    enable(c.previous, !busy && row > 0);
    enable(c.next, !busy && rows && row < m_model.size() - 1);
    enable(c.last, !busy && rows && row < m_model.size() - 1);
}

bool TfrImatges::available(const QAction* command) const
{
    return command->isEnabled() && command->isVisible();
}

void TfrImatges::moved()
{
    updateCaption();
    Botones(false);
}

void TfrImatges::updateCaption()
{
    QString text;
    QColor colour(0, 145, 192);
    if (VeurePaperera) {
        text = "<b> " + tr("  PAPELERA  ") + "</b>";
        colour = QColor(240, 82, 40);
    }
    if (const Cell* cell = current()) {
        const auto bold = [](const QString& value) { return "<b> " + value.toHtmlEscaped() + "</b>    "; };
        text += (cell->viewKind() == 0 ? tr("  Imagen  ") : tr("  Documento  ")) + bold(QString::number(cell->number)) +
                tr("Fecha  ") + bold(cell->date.toString("dd/MM/yyyy")) + tr("Clasificación  ") +
                bold(cell->classificationName) + tr("Descripción  ") + "<b> " + cell->description.toHtmlEscaped() +
                "</b>";
    }
    QPalette palette = m_caption->palette();
    palette.setColor(QPalette::Window, colour);
    palette.setColor(QPalette::WindowText, Qt::white);
    m_caption->setPalette(palette);
    m_caption->setText(text);
}

void TfrImatges::activate(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    m_grid->setCurrentIndex(index);
    const Cell cell = m_model.at(index.row());
    switch (cell.viewKind()) {
    case -2: goUp(cell); break;
    case -1: enterFolder(cell); break;
    // A double click does what the command would, and only what the command may; only looking, it enlarges.
    case 0: viewOnly ? enlargeImage() : SBEdit_ImgClick(); break;
    default:
        if (available(m_commands->viewDocument))
            viewDocument();
        break;
    }
}

void TfrImatges::setLocked(bool locked)
{
    emit lockChanged(locked);
}

QString TfrImatges::auditOperation() const
{
    return forms::windowOf(const_cast<TfrImatges*>(this))->windowTitle();
}

bool TfrImatges::mayAdd(bool showMessage)
{
    return Pacient > 0 && Editable > 0 && !viewOnly && DadesModificables(showMessage, DataReferencia);
}

int TfrImatges::folderForNew()
{
    if (Carpeta == 0)
        Carpeta = ensureRoot(DMArxius.FIBDades(), Pacient);
    return Carpeta;
}

QByteArray TfrImatges::contentOf(const Cell& cell)
{
    return cell.image != 0 ? readContent(DMArxius.FIBDades(), Content::Image, cell.image)
                           : readContent(DMArxius.FIBDades(), Content::Document, cell.document);
}

// --- Images

void TfrImatges::addImage()
{
    if (!mayAdd(true))
        return;
    setLocked(true);
    Botones(true);
    const auto unlock = qScopeGuard([this] {
        setLocked(false);
        Botones(false);
    });
    const std::optional<EditedPicture> edited = EditaImatgeAmbDades(this, {}, TitolPacient, {}, 0);
    if (!edited)
        return;
    store::Picture picture = pictureOf(edited->image);
    picture.description = edited->description;
    picture.classification = edited->classification;
    picture.date = DataReferencia.startOfDay();
    const int item = store::addImage(DMArxius.FIBDades(), {Pacient, folderForNew()}, picture, {auditOperation()});
    refreshKeeping(item);
}

void TfrImatges::importImages()
{
    if (!mayAdd(true))
        return;
    const QStringList files = askOpenFiles(this, tr("Importar imágenes"), imaging::openFilters());
    if (files.isEmpty())
        return;
    setLocked(true);
    const auto unlock = qScopeGuard([this] { setLocked(false); });
    int last = 0;
    QStringList failures;
    for (const QString& file : files) {
        try {
            last = importPicture(DMArxius.FIBDades(), {Pacient, folderForNew()}, file, {auditOperation()});
        } catch (const Error& error) {
            failures << error.message();
        }
    }
    Refrescar();
    if (m_model.size() > 0)
        m_grid->setCurrentIndex(m_model.index(m_model.size() - 1));
    if (last == 0 && failures.isEmpty())
        return;
    if (!failures.isEmpty())
        Missatge(Msg::Attention, tr("Atención"), failures.join('\n'));
}

void TfrImatges::SBEdit_ImgClick()
{
    // Also called by the hosts, which must not edit what the rights or the state of the view refuse.
    if (!available(m_commands->editImage))
        return;
    const Cell* found = current();
    if (!found || found->image == 0 || !DadesModificables(true, found->date))
        return;
    const Cell cell = *found;
    setLocked(true);
    Botones(true);
    const auto unlock = qScopeGuard([this] {
        setLocked(false);
        Botones(false);
    });
    if (cell.archive == 1) {
        const int answer = Missatge(Msg::Question, tr("Atención"),
                                    tr("Esta imagen esta en el fichero histórico, para editarla debes recuperarla."),
                                    tr("Visualizar,Recuperar"), FirstButton);
        if (answer != SecondButton || !Recuperar("I", cell.image)) {
            enlargeImage();
            return;
        }
    }
    storeEdited(cell, readContent(DMArxius.FIBDades(), Content::Image, cell.image));
}

void TfrImatges::storeEdited(const Cell& cell, const QByteArray& original)
{
    const int classification =
        DMArxius.FIBDades()
            .selectValue("select claregistre from imatges where imgregistre = :key", {{"key", cell.image}})
            .toInt();
    const QString description =
        DMArxius.FIBDades()
            .selectValue("select imgdescripcio from imatges where imgregistre = :key", {{"key", cell.image}})
            .toString();
    const std::optional<EditedPicture> edited =
        EditaImatgeAmbDades(this, original, TitolPacient, description, classification);
    if (!edited)
        return;
    store::Picture picture = pictureOf(edited->image);
    picture.description = edited->description;
    picture.classification = edited->classification;
    storeEditedImage(DMArxius.FIBDades(), cell.key, picture, {auditOperation()});
    refreshKeeping(cell.key);
}

void TfrImatges::deleteImage()
{
    const Cell* found = current();
    if (!found || found->image == 0 || !DadesModificables(true, found->date) || !PreguntaNum(156))
        return;
    const Cell cell = *found;
    if (cell.archive == 1)
        Recuperar("I", cell.image);
    trashItem(DMArxius.FIBDades(), cell.key, {auditOperation()});
    m_model.removeKey(cell.key);
    moved();
}

void TfrImatges::enlargeImage()
{
    const Cell* cell = current();
    if (!cell || cell->image == 0)
        return;
    const QImage image = imaging::decode(contentOf(*cell));
    const QString caption = QString::number(cell->number) + " - " + TitolPacient + " - " +
                            cell->date.toString("dd/MM/yyyy") + " - " + cell->classificationName + " - " +
                            cell->description;
    auto* viewer = new TFImagen(caption, image);
    MostraFormulari(*viewer);
}

void TfrImatges::exportImage()
{
    const Cell* cell = current();
    if (!cell || cell->image == 0)
        return;
    const QImage image = imaging::decode(contentOf(*cell));
    const QString file =
        askSaveFile(this, tr("Exportar imágenes"), QFileInfo(cell->name).completeBaseName(), imaging::saveFilters());
    if (file.isEmpty())
        return;
    imaging::writePicture(image, file);
}

void TfrImatges::printImage()
{
    const Cell* cell = current();
    if (!cell || cell->image <= 0)
        return;
    QImage image;
    {
        const forms::WaitCursor busy;
        image = imaging::decode(contentOf(*cell));
    }
    imaging::previewPicture(this, image);
}

void TfrImatges::openVideo()
{
    if (!mayAdd(true) || !patients::captureVideo)
        return;
    patients::captureVideo(this);
    Refrescar();
}

void TfrImatges::storeCapture(const QImage& frame, const QString& operation)
{
    if (!mayAdd(false))
        return;
    setLocked(true);
    const auto unlock = qScopeGuard([this] { setLocked(false); });
    store::Picture picture = pictureOf(frame);
    picture.name = "Img. " + QTime::currentTime().toString("HH:mm:ss");
    const int item =
        store::addImage(DMArxius.FIBDades(), {Pacient, folderForNew()}, picture, {operation}, "CAPTURA IMAGEN ");
    refreshKeeping(item);
}

// --- Documents

void TfrImatges::importDocuments(bool pdf)
{
    if (!mayAdd(true))
        return;
    const QStringList files = askOpenFiles(this, tr("Seleccione un archivo"),
                                           {pdf ? QString("PDF (*.pdf *.PDF)") : tr("Todos los archivos (*)")});
    if (files.isEmpty())
        return;
    setLocked(true);
    const auto unlock = qScopeGuard([this] { setLocked(false); });
    QStringList failures;
    for (const QString& file : files) {
        try {
            importDocument(DMArxius.FIBDades(), {Pacient, folderForNew()}, file, pdf, fileIcon, {auditOperation()});
        } catch (const Error& error) {
            failures << QFileInfo(file).fileName() + ": " + error.message();
        }
    }
    Refrescar();
    if (m_model.size() > 0)
        m_grid->setCurrentIndex(m_model.index(m_model.size() - 1));
    if (!failures.isEmpty())
        Missatge(Msg::Attention, tr("Atención"), failures.join('\n'));
}

void TfrImatges::viewDocument()
{
    const Cell* cell = current();
    if (!cell || cell->viewKind() < 1)
        return;
    if (cell->kind == 1) {
        TfVisorPDF::open().Mostrar(cell->document, cell->archive == 1);
        return;
    }
    openDocument(*cell);
}

void TfrImatges::openDocument(const Cell& cell)
{
    // The moment, without separators, keeps two openings of one document apart.
    const QString name = Clock::now().toString("dd/MM/yyyyhhmmsszzz").remove(QRegularExpression("[/]")) +
                         QString(cell.name).remove('/').trimmed();
    const QString path = os::temporaryFile(name);
    try {
        writeFile(path, contentOf(cell));
    } catch (const Error&) {
        Missatge(Msg::NotAllowed, tr("Atención"), tr("Error creando el archivo temporal"));
        return;
    }
    DMArxius.FitxersTemporals << QFileInfo(path).fileName();
    try {
        os::openFile(path);
    } catch (const Error&) {
        QFile::remove(path);
        DMArxius.FitxersTemporals.removeLast();
    }
}

void TfrImatges::exportDocument()
{
    const Cell* cell = current();
    if (!cell || cell->document == 0)
        return;
    const QString file =
        askSaveFile(this, tr("Exportar documento"), cell->name, {"PDF (*.pdf)", tr("Todos los archivos (*)")});
    if (file.isEmpty())
        return;
    // A failure says what failed, rather than ending in silence.
    writeFile(file, contentOf(*cell));
}

void TfrImatges::deleteDocument()
{
    const Cell* found = current();
    if (!found || found->document == 0 || !DadesModificables(true, found->date) || !PreguntaNum(187))
        return;
    const Cell cell = *found;
    const int index = m_grid->currentIndex().row();
    if (cell.archive == 1)
        Recuperar("D", cell.document);
    trashItem(DMArxius.FIBDades(), cell.key, {auditOperation()});
    Refrescar();
    if (m_model.size() > 0)
        m_grid->setCurrentIndex(m_model.index(std::min(index, m_model.size() - 1)));
}

// --- Folders and the trash

void TfrImatges::createFolder()
{
    QString name;
    if (Pacient <= 0 || !TFImatgesCarpetes::Mostrar(name, this))
        return;
    const int folder = store::createFolder(DMArxius.FIBDades(), {Pacient, folderForNew()}, name);
    refreshKeeping(folder);
}

void TfrImatges::renameFolder()
{
    const Cell* cell = current();
    if (!cell || cell->viewKind() != -1)
        return;
    const int key = cell->key;
    QString name = cell->name;
    if (!TFImatgesCarpetes::Mostrar(name, this))
        return;
    store::renameFolder(DMArxius.FIBDades(), key, name);
    refreshKeeping(key);
}

void TfrImatges::deleteFolder()
{
    const Cell* cell = current();
    if (!cell || cell->viewKind() != -1)
        return;
    const int key = cell->key;
    if (DMArxius.FIBDades().exists("select 1 from imatges_miniatures where pare = :key and paperera = 0",
                                   {{"key", key}})) {
        Missatge(Msg::NotAllowed, tr("Atención"), tr("La carpeta contiene documentos, no se puede borrar"));
        return;
    }
    if (!PreguntaSiNo(tr("Quieres eliminar la carpeta ") + cell->name + " ?"))
        return;
    if (!store::deleteFolder(DMArxius.FIBDades(), key))
        Missatge(Msg::Attention, tr("Atención"), tr("La carpeta contiene documentos, no se puede borrar"));
    Refrescar();
}

void TfrImatges::enterFolder(const Cell& cell)
{
    VeurePaperera = false;
    NomesLectura = cell.system == 1 || cell.trash == 2;
    CarpetaAnterior = Carpeta;
    Carpeta = cell.key;
    Refrescar();
}

void TfrImatges::goUp(const Cell& cell)
{
    VeurePaperera = false;
    NomesLectura = false;
    Carpeta = cell.parent;
    Refrescar();
}

void TfrImatges::drop(int item, int target)
{
    const int row = m_model.rowOf(item);
    if (viewOnly || row < 0 || m_model.at(row).system > 0)
        return;
    moveItem(DMArxius.FIBDades(), item, target);
    Refrescar();
}

void TfrImatges::showTrash()
{
    VeurePaperera = true;
    Refrescar();
}

void TfrImatges::leaveTrash()
{
    const Cell* cell = current();
    VeurePaperera = false;
    Carpeta = cell ? cell->parent : 0;
    Refrescar();
}

void TfrImatges::restoreItem()
{
    const Cell* cell = current();
    if (!cell || !VeurePaperera || !PreguntaSiNo(tr("Quieres restaurar el elemento seleccionado ? ")))
        return;
    store::restoreItem(DMArxius.FIBDades(), cell->key);
    Refrescar();
}

void TfrImatges::deleteForGood()
{
    const Cell* cell = current();
    if (!cell || !VeurePaperera || cell->trash != 1 ||
        !PreguntaSiNo(tr("Quieres eliminar el elemento seleccionado definitivamente? ")))
        return;
    const Leftovers leftovers = deleteTrashed(DMArxius.FIBDades(), cell->key);
    Refrescar();
    if (!leftovers.archivedImages.empty() || !leftovers.archivedDocuments.empty())
        if (db::Connection* archive = store::archive())
            deleteArchived(*archive, leftovers);
}

void TfrImatges::emptyTrash()
{
    if (!VeurePaperera || m_model.size() == 0 ||
        !PreguntaSiNo(tr("Quieres eliminar todos los elementos de la papelera definitivamente? ")))
        return;
    const Leftovers leftovers = store::emptyTrash(DMArxius.FIBDades(), Pacient);
    Refrescar();
    if (!leftovers.archivedImages.empty() || !leftovers.archivedDocuments.empty())
        if (db::Connection* archive = store::archive())
            deleteArchived(*archive, leftovers);
}
