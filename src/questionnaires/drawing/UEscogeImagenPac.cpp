#include "questionnaires/drawing/UEscogeImagenPac.h"

#include "controls/labelled/EditLabelO.h"
#include "platform/base/Clock.h"
#include "platform/base/Error.h"
#include "platform/db/Connection.h"
#include "platform/forms/Guard.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Widgets.h"
#include "questionnaires/items/PictureItems.h"

#include <QBuffer>
#include <QCheckBox>
#include <QImageReader>
#include <QListWidget>
#include <QPainter>

using namespace forms;
using namespace questionnaires;

namespace questionnaires {

Picture photoPicture(const QByteArray& file, int image)
{
    QBuffer buffer;
    buffer.setData(file);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (!size.isValid())
        throw Error(QObject::tr("La imagen %1 del paciente no es una imagen legible.").arg(image));
    // A photo is kept with the questionnaire, whose pictures stay within 1.600 pixels and 4 MiB.
    if (size.width() > 1600 || size.height() > 1600)
        reader.setScaledSize(size.scaled(1600, 1600, Qt::KeepAspectRatio));
    const QByteArray format = reader.format();
    const QImage picture = reader.read();
    if (picture.isNull())
        throw Error(
            QObject::tr("La imagen %1 del paciente no es una imagen legible: %2").arg(image).arg(reader.errorString()));
    const auto encoded = [&](const char* kind, int quality) {
        QByteArray bytes;
        QBuffer out(&bytes);
        out.open(QIODevice::WriteOnly);
        picture.save(&out, kind, quality);
        return bytes;
    };
    QByteArray bytes = encoded(format == "jpeg" ? "jpeg" : "png", format == "jpeg" ? 90 : -1);
    // A photograph that does not compress as PNG is kept as JPEG.
    if (bytes.size() > Picture::maxBytes)
        bytes = encoded("jpeg", 85);
    return Picture::fromFile(bytes);
}

}  // namespace questionnaires

TFEscogeImagenPac::TFEscogeImagenPac(db::Connection& db, std::function<QByteArray(int)> content, QWidget* parent)
    : Dialog("FEscogeImagenPac", tr("Escoger imagen"), parent), m_db(db), m_content(std::move(content))
{
    m_filter = new QCheckBox(tr("Filtro por fechas"));
    m_filter->setObjectName("cbFiltroFechas");
    m_filter->setChecked(true);
    m_from = new TDtLabel("eDesde", tr("Desde"), Clock::today());
    m_to = new TDtLabel("eHasta", tr("Hasta"), Clock::today());
    m_images = new QListWidget;
    m_images->setObjectName("DBCtrlGrid1");
    m_images->setViewMode(QListView::IconMode);
    m_images->setIconSize({150, 122});
    m_images->setGridSize({160, 190});
    m_images->setWordWrap(true);
    m_images->setResizeMode(QListView::Adjust);
    m_images->setMovement(QListView::Static);
    m_images->setToolTip(tr("Doble click sobre la imagen para ampliar"));
    m_images->setFixedSize(3 * 160 + 24, 2 * 190 + 8);
    connect(m_images, &QListWidget::itemActivated, this, [this] { accept(); });
    on(m_filter, &QCheckBox::toggled, this, [this] { reopen(); });
    for (TDtLabel* date : {m_from, m_to})
        date->OnChange.add(this, [this] { reopen(); });
    Column{
        Row{toolButton("SBOK", tr("Nueva imagen"), "dialog-ok-apply", [this] { accept(); }),
            toolButton("SBEdit_Img", tr("Editar Imagen"), "dialog-cancel", [this] { reject(); }), m_filter, m_from,
            m_to, stretch()},
        m_images,
    }
        .attachTo(this);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void TFEscogeImagenPac::reopen()
{
    m_images->clear();
    if (m_patient <= 0)
        return;
    QString sql = "select imgregistre, imgdata, imgdescripcio, imgnum from imatges where pacregistre = :patient";
    db::Params params{{"patient", m_patient}};
    if (m_filter->isChecked() && m_from->date().isValid() && m_to->date().isValid()) {
        // The last day counts whole.
        sql += " and imgdata >= :fini and imgdata < :ffin";
        params.set("fini", QDateTime(m_from->date(), QTime(0, 0)));
        params.set("ffin", QDateTime(m_to->date().addDays(1), QTime(0, 0)));
    }
    for (const db::Row& row : m_db.select(sql + " order by imgnum", params)) {
        const int id = row["IMGREGISTRE"].toInt();
        QImage thumbnail;
        try {
            QBuffer buffer;
            buffer.setData(m_content(id));
            buffer.open(QIODevice::ReadOnly);
            QImageReader reader(&buffer);
            reader.setAutoTransform(true);
            if (reader.size().isValid())
                reader.setScaledSize(reader.size().scaled(150, 122, Qt::KeepAspectRatio));
            thumbnail = reader.read();
        } catch (const Error&) {
            // An image whose content is gone is still listed, without its picture.
        }
        if (thumbnail.isNull()) {
            thumbnail = QImage(150, 122, QImage::Format_RGB32);
            thumbnail.fill(Qt::white);
        }
        auto* item = new QListWidgetItem(QIcon(QPixmap::fromImage(thumbnail)),
                                         QString("%1  %2\n%3")
                                             .arg(row["IMGNUM"].toInt())
                                             .arg(row["IMGDATA"].toDateTime().toString("dd/MM/yyyy"))
                                             .arg(row["IMGDESCRIPCIO"].toString()),
                                         m_images);
        item->setData(Qt::UserRole, id);
    }
    if (m_images->count() > 0)
        m_images->setCurrentRow(0);
}

QList<int> TFEscogeImagenPac::listed() const
{
    QList<int> ids;
    for (int n = 0; n < m_images->count(); ++n)
        ids << m_images->item(n)->data(Qt::UserRole).toInt();
    return ids;
}

void TFEscogeImagenPac::choose(int image)
{
    for (int n = 0; n < m_images->count(); ++n)
        if (m_images->item(n)->data(Qt::UserRole).toInt() == image)
            m_images->setCurrentRow(n);
}

void TFEscogeImagenPac::Mostrar(TImagePaciente& item, int patient)
{
    m_patient = patient;
    m_from->setDate(Clock::today());
    m_to->setDate(Clock::today());
    reopen();
    if (exec() != QDialog::Accepted || !m_images->currentItem())
        return;
    const int image = m_images->currentItem()->data(Qt::UserRole).toInt();
    const Picture picture = photoPicture(m_content(image), image);
    item.IdImagen = image;
    item.setPicture(picture);
}
