/*
 * Edits the odontogram fields of the current row of a dataset and shows the picture that results.
 * A click writes to the dataset first and then calls follow, which sets every control again from
 * the row, so the row and not the controls holds the truth. The dataset's scroll and state events
 * call follow as well. Column names are built from the prefix, so "GRT" with "PONT" gives GRTPONT,
 * while the picture's column has the same name for both prefixes.
 */
#include "admin/treatments/OdontogramOptions.h"

#include "admin/treatments/UImatgesTra.h"
#include "core/session/UDMArxius.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Widgets.h"

#include <QCheckBox>
#include <QRadioButton>

using namespace forms;

namespace admin {

// The first kind that is set wins, in the order filling, bridge, prosthesis. A bridge with 7
// chosen gives 20; with no kind set, the 7 is returned.
int odontogramPicture(bool filling, bool bridge, bool prosthesis, int chosen)
{
    if (filling)
        return FillingPicture;
    if (bridge)
        return BridgePicture;
    if (prosthesis)
        return ProsthesisPicture;
    return chosen;
}

OdontogramOptions::OdontogramOptions(data::DataSet& set, const QString& prefix, const QString& perTooth)
    : Panel("pnOdontograma"), m_set(set), m_prefix(prefix), m_perTooth(new QRadioButton(perTooth)),
      m_general(new QRadioButton(tr("General"))), m_filling(new QCheckBox(tr("Obturación"))),
      m_bridge(new QCheckBox(tr("Puente"))), m_prosthesis(new QCheckBox(tr("Protesis"))), m_picture(new QLabel),
      m_pictureName(new QLabel),
      m_choose(button("sbImatge", tr("Seleccionar imagen"), "insert-image", [this] { choosePicture(); }))
{
    m_perTooth->setObjectName("rbPeca");
    m_general->setObjectName("rbGeneral");
    m_filling->setObjectName("cbObturacio");
    m_bridge->setObjectName("cbPont");
    m_prosthesis->setObjectName("cbProtesis");
    m_pictureName->setObjectName("lNomImatge");
    m_picture->setFixedSize(72, 72);
    m_picture->setAlignment(Qt::AlignCenter);
    m_picture->setFrameShape(QFrame::StyledPanel);
    Row{
        Group{tr("Odontograma"), Column{m_perTooth, m_general, space(8), m_filling, m_bridge, m_prosthesis}},
        Group{tr("Imagen"), Row{m_picture, Column{m_pictureName, m_choose, stretch()}}},
        stretch(),
    }
        .attachTo(this, 0);
    // These are the clicked signals, which Qt sends for the user's clicks and not for setChecked.
    // Follow can therefore set the buttons without coming back here.
    for (QCheckBox* box : {m_filling, m_bridge, m_prosthesis})
        on(box, &QCheckBox::clicked, this, [this, box] { kindClicked(box); });
    for (QRadioButton* place : {m_perTooth, m_general})
        on(place, &QRadioButton::clicked, this, [this] { placeClicked(); });
    set.afterScroll.add(this, [this] { follow(); });
    set.stateChange.add(this, [this] { follow(); });
}

bool OdontogramOptions::anyKind() const
{
    return m_filling->isChecked() || m_bridge->isChecked() || m_prosthesis->isChecked();
}

/// The three kinds exclude each other.
void OdontogramOptions::kindClicked(QCheckBox* box)
{
    // When the dataset refuses to start an edit, the box has already changed on screen; follow
    // puts it back to what the row says.
    if (!m_set.isEditing() && !m_set.beginUserEdit()) {
        follow();
        return;
    }
    const std::pair<QCheckBox*, const char*> kinds[] = {
        {m_filling, "OBTURACIO"}, {m_bridge, "PONT"}, {m_prosthesis, "PROTESIS"}};
    // All three columns are written on each click. Ticking the bridge on a row with a filling
    // leaves 0, 1, 0; unticking it leaves 0, 0, 0.
    for (const auto& [kind, suffix] : kinds)
        m_set.set(column(suffix), kind == box && box->isChecked() ? "1" : "0");
    if (box->isChecked())
        m_set.set(column("PECES"), "1");
    follow();
}

/// A filling, a bridge or a prosthesis is always on a tooth.
void OdontogramOptions::placeClicked()
{
    if (!m_set.isEditing() && !m_set.beginUserEdit()) {
        follow();
        return;
    }
    // With a kind ticked, a click on the general button still stores "1", and follow then moves
    // the mark back to the per-tooth button.
    m_set.set(column("PECES"), anyKind() || m_perTooth->isChecked() ? "1" : "0");
    follow();
}

void OdontogramOptions::choosePicture()
{
    int picture = m_set["PEPTRACTAMENTBMP"].toInt();
    if (TFImatgestra(this).Mostrar(picture)) {
        if (m_set.isEditing() || m_set.beginUserEdit())
            m_set.set("PEPTRACTAMENTBMP", picture);
    }
    follow();
}

void OdontogramOptions::follow()
{
    if (!m_set.isOpen())
        return;
    const auto flag = [this](const char* suffix) { return m_set[column(suffix)].toString() == "1"; };
    const bool editing = m_set.isEditing();
    // The picture is corrected only during an edit, so that merely scrolling through rows never
    // writes to them. When no kind is set, the stored picture is kept as the chosen one.
    if (editing) {
        const int picture =
            odontogramPicture(flag("OBTURACIO"), flag("PONT"), flag("PROTESIS"), m_set["PEPTRACTAMENTBMP"].toInt());
        if (picture != m_set["PEPTRACTAMENTBMP"].toInt())
            m_set.set("PEPTRACTAMENTBMP", picture);
    }
    m_filling->setChecked(flag("OBTURACIO"));
    m_bridge->setChecked(flag("PONT"));
    m_prosthesis->setChecked(flag("PROTESIS"));
    (flag("PECES") ? m_perTooth : m_general)->setChecked(true);
    for (QWidget* control : std::initializer_list<QWidget*>{m_perTooth, m_general, m_filling, m_bridge, m_prosthesis})
        control->setEnabled(editing);
    // anyKind reads the check boxes, so this must come after they are set from the row. A kind
    // fixes the picture and leaves nothing to choose.
    m_choose->setEnabled(editing && !anyKind());
    const db::Row row = DMArxius.FIBDades().selectRow("select nom, imatge from peptractamentbmp where registre = :key",
                                                      {{"key", m_set["PEPTRACTAMENTBMP"].toInt()}});
    m_pictureName->setText(row ? tr(row["NOM"].toString().toUtf8()) : QString());  // named in Spanish
    QPixmap pixmap;
    // A missing row or an empty image leaves the pixmap null, which hides the label below.
    if (row && !row["IMATGE"].isNull())
        pixmap.loadFromData(row["IMATGE"].toBytes());
    m_picture->setPixmap(pixmap.isNull() ? QPixmap() : pixmap.scaled(64, 64, Qt::KeepAspectRatio));
    m_picture->setVisible(!pixmap.isNull());
}

}  // namespace admin
