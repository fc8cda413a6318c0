/*
 * Offers the visible pictures of the database as icons and hands back the key of the one picked.
 * Mostrar fills the list, marks the current picture and runs the dialog, which activating an item
 * accepts.
 */
#include "admin/treatments/UImatgesTra.h"

#include "core/session/UDMArxius.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Widgets.h"

#include <QListWidget>

using namespace forms;

TFImatgestra::TFImatgestra(QWidget* parent)
    : Dialog("FImatgestra", tr("Imagenes disponibles"), parent), m_pictures(new QListWidget)
{
    m_pictures->setObjectName("lvImatges");
    m_pictures->setViewMode(QListView::IconMode);
    m_pictures->setIconSize({56, 56});
    m_pictures->setGridSize({110, 96});
    m_pictures->setResizeMode(QListView::Adjust);
    m_pictures->setMovement(QListView::Static);
    m_pictures->setWordWrap(true);
    Column{
        note(tr("Doble clic sobre una imagen para elegirla.")),
        grow(m_pictures),
        Buttons{rejectButton("sbCancelar", tr("Cancelar"))},
    }
        .attachTo(this);
    resize(640, 260);
    on(m_pictures, &QListWidget::itemActivated, this, [this] { accept(); });
}

bool TFImatgestra::Mostrar(int& picture)
{
    for (const db::Row& row : DMArxius.FIBDades().select(
             "select registre, nom, imatge from peptractamentbmp where visible = '1' order by ordre, nom")) {
        QPixmap pixmap;
        // A picture without image data still gets its item, with an empty icon and its name.
        if (!row["IMATGE"].isNull())
            pixmap.loadFromData(row["IMATGE"].toBytes());
        // The pictures are the installation's own, named in Spanish.
        auto* item = new QListWidgetItem(QIcon(pixmap), tr(row["NOM"].toString().toUtf8()), m_pictures);
        // The key travels with the item, because its position in the list follows ordre and nom
        // and says nothing about the key.
        item->setData(Qt::UserRole, row["REGISTRE"].toInt());
        if (row["REGISTRE"].toInt() == picture)
            m_pictures->setCurrentItem(item);
    }
    // On cancelling, the caller's variable keeps its value, so it may be read after either result.
    if (!run() || !m_pictures->currentItem())
        return false;
    picture = m_pictures->currentItem()->data(Qt::UserRole).toInt();
    return true;
}
