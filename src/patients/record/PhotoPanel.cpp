#include "patients/record/PhotoPanel.h"

#include "patients/record/PatientRules.h"
#include "patients/record/Providers.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Theme.h"
#include "platform/forms/Widgets.h"

using namespace forms;

namespace patients {

PhotoPanel::PhotoPanel(data::DataSet& patient) : m_patient(patient), m_view(label({}, "imFoto"))
{
    m_view->setFixedSize(116, 140);
    m_view->setAlignment(Qt::AlignCenter);
    m_view->setFrameShape(QFrame::StyledPanel);
    m_buttons = {
        toolButton("SBAdqFoto", tr("Adquirir imagen"), "camera-photo", [this] { acquire(); }),
        toolButton("SBDelFoto", tr("Borrar imagen"), "edit-delete", [this] { m_patient.set("FOTOGRAFIA", {}); })};
    Column{m_view, Row{stretch(), m_buttons[0], m_buttons[1], stretch()}, stretch()}.attachTo(this);
    m_buttons[0]->setVisible(bool(editPicture));
    setFixedWidth(m_view->width());

    on(&patient, &data::DataSet::reset, this, [this] { follow(); });
    on(&patient, &data::DataSet::currentChanged, this, [this] { follow(); });
    follow();
}

void PhotoPanel::follow()
{
    for (QWidget* command : std::as_const(m_buttons))
        command->setEnabled(m_patient.state() == data::State::Edit);
    const QByteArray bytes = m_patient["FOTOGRAFIA"].toBytes();
    if (std::exchange(m_shown, bytes) == bytes)
        return;
    QPixmap photo;
    m_view->setPixmap(photo.loadFromData(bytes)
                          ? photo.scaled(m_view->contentsRect().size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)
                          : icon("im-user").pixmap(56, QIcon::Disabled));
}

void PhotoPanel::acquire()
{
    const auto edited = editPicture(this, m_patient["FOTOGRAFIA"].toBytes(), m_patient["PACNOMCOMPLERT"].toString());
    if (!edited)
        return;
    const QImage photo = QImage::fromData(*edited);
    const QImage fitted = fitPhoto(photo);
    QBuffer smaller;
    const bool resampled = fitted.size() != photo.size() && fitted.save(&smaller, "JPEG", 90);
    m_patient.set("FOTOGRAFIA", resampled ? smaller.data() : *edited);
}

}  // namespace patients
