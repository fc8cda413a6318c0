/*
 * Lists a patient's digitised documents as thumbnails and adds, changes or deletes them straight
 * in the imatges table. Mostrar() sets the patient and loads the list before the dialog runs. Each
 * command works on the key kept in the current item, writes to the database and calls reload(), so
 * the list is rebuilt from what is stored.
 */
#include "patients/record/UPacientsDocs.h"

#include "core/messages/Missatges.h"
#include "core/session/Auditoria.h"
#include "core/session/UDMArxius.h"
#include "patients/record/Providers.h"
#include "platform/base/Clock.h"
#include "platform/forms/Components.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Widgets.h"

using namespace forms;

namespace {

constexpr QSize pictureSize{340, 220};

}  // namespace

TFPacientsDocs::TFPacientsDocs(QWidget* parent)
    : Dialog("FPacientsDocs", tr("Documentación digitalizada del paciente"), parent), m_db(DMArxius.FIBDades()),
      m_documents(named("lvDocuments", new QListWidget))
{
    m_documents->setViewMode(QListView::IconMode);
    m_documents->setMovement(QListView::Static);
    m_documents->setResizeMode(QListView::Adjust);
    m_documents->setIconSize(pictureSize);
    // Each cell is 356 by 256, which leaves room around the picture for its caption.
    m_documents->setGridSize(pictureSize + QSize(16, 36));

    QWidget* add = button("sbAdquirir", tr("Adquirir imagen"), "camera-photo", [this] { acquire(); });
    QWidget* change = button("sbModificar", tr("Modificar imagen"), "document-edit", [this] { modify(); });
    QWidget* erase = button("sbBorrar", tr("Borrar imagen"), "edit-delete", [this] { remove(); });
    m_onDocument = {change, erase};
    Column{grow(m_documents), Row{add, change, erase, stretch(), rejectButton("sbSortir", tr("Salir"))}}.attachTo(this);
    // acquire() and modify() call editPicture without testing it, and an unset std::function
    // throws when called. Hiding their buttons keeps them out of reach in that case.
    for (QWidget* needsEditor : {add, change})
        needsEditor->setVisible(bool(patients::editPicture));
    resize(770, 580);
}

bool TFPacientsDocs::Mostrar(int patient)
{
    m_patient = patient;
    reload();
    exec();
    return true;
}

void TFPacientsDocs::reload()
{
    const int position = std::max(0, m_documents->currentRow());
    m_documents->clear();
    // The pair of -1 values marks the pictures that belong to this window. acquire() writes the
    // same pair, without which a new picture would not be listed.
    for (const db::Row& row :
         m_db.select("select imgregistre, imgnum, imgdata, imagen from imatges where pacregistre = "
                     ":pacient and claregistre = -1 and imgtipo = -1 order by imgnum",
                     {{"pacient", m_patient}})) {
        const QImage picture = QImage::fromData(row["imagen"].toBytes());
        const QString caption =
            row["imgnum"].toString() + "  ·  " + row["imgdata"].toDateTime().toString("dd.MM.yyyy hh:mm");
        auto* item = new QListWidgetItem(caption, m_documents);
        item->setData(Qt::UserRole, row["imgregistre"].toInt());
        // A picture that cannot be decoded still has its item and caption, so it can be selected
        // and deleted.
        if (!picture.isNull())
            item->setIcon(
                QPixmap::fromImage(picture.scaled(pictureSize, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    }
    // Keeps the selection near where it was. After deleting the last of five, position 4 becomes
    // min(4, 3) = 3; with an empty list it is -1, no selection, and the buttons that need a
    // document are disabled.
    m_documents->setCurrentRow(std::min(position, m_documents->count() - 1));
    for (QWidget* command : std::as_const(m_onDocument))
        command->setEnabled(m_documents->count() > 0);
}

int TFPacientsDocs::currentDocument() const
{
    return m_documents->currentIndex().data(Qt::UserRole).toInt();
}

void TFPacientsDocs::acquire()
{
    const auto picture = patients::editPicture(this, {}, tr("Documentación"));
    if (!picture)
        return;
    // The new number is one above the patient's highest, so 1, 2 and 5 are followed by 6, and the
    // first document gets 1.
    m_db.execute(R"(
        insert into imatges (imgregistre, pacregistre, imgdata, imagen, claregistre, imgtipo, imgnum)
        values (next value for c_imatges, :pacient, :data, :imatge, -1, -1,
                (select coalesce(max(imgnum), 0) + 1 from imatges
                 where pacregistre = :pacient and claregistre = -1 and imgtipo = -1)))",
                 {{"pacient", m_patient}, {"data", Clock::now()}, {"imatge", *picture}});
    reload();
    // The list is ordered by imgnum, so the picture just added is the last one.
    m_documents->setCurrentRow(m_documents->count() - 1);
}

void TFPacientsDocs::modify()
{
    const int document = currentDocument();
    // The stored picture is read again because the list keeps only a reduced copy.
    const db::Value stored =
        m_db.selectValue("select imagen from imatges where imgregistre = :clau", {{"clau", document}});
    const auto picture = patients::editPicture(this, stored.toBytes(), tr("Documentación"));
    if (!picture)
        return;
    m_db.execute("update imatges set imagen = :imatge where imgregistre = :clau",
                 {{"imatge", *picture}, {"clau", document}});
    audit("EDITA DOCUMENTACION ", document);
    reload();
}

void TFPacientsDocs::remove()
{
    const int document = currentDocument();
    if (!PreguntaNum(156))
        return;
    m_db.execute("delete from imatges where imgregistre = :clau", {{"clau", document}});
    audit("ELIMINA DOCUMENTACION ", document);
    reload();
}

void TFPacientsDocs::audit(const QString& what, int document) const
{
    core::audit({}, "PACIENTES", what + QString::number(document), m_patient);
}
