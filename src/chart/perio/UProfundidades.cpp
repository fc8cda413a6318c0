/*
 * Edits the twelve depths packed into one column of a periodoncia row, six for the gum and six for
 * the bone. Mostrar picks the tooth, fills the boxes from the database and runs the dialog; save
 * packs the boxes into the column again. Both use one index for the boxes, 0 to 5 for gum and 6 to
 * 11 for bone. save relies on the tooth and record that Mostrar stored.
 */
#include "chart/perio/UProfundidades.h"

#include "chart/perio/Periodontics.h"
#include "core/messages/Missatges.h"
#include "core/session/UDMArxius.h"
#include "platform/db/Connection.h"
#include "platform/forms/Components.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Theme.h"
#include "platform/forms/Widgets.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

using namespace forms;

namespace {

const QColor Gum(0xc0, 0x1c, 0x1c);
const QColor Bone(0x1f, 0x4f, 0xc0);

// A column name cannot be a bound parameter, so it is put into the SQL text, as p18 for tooth 18.
// Mostrar turns away teeth without labels before using it.
QString column(int tooth)
{
    return QString("p%1").arg(tooth);
}

}  // namespace

TFProfundidades::TFProfundidades(QWidget* parent)
    : Dialog("FProfundidades", tr("Profundidades"), parent), m_toothField(named("EPieza", new QLineEdit)),
      m_left(label({}, "L1")), m_right(label({}, "L2"))
{
    m_toothField->setReadOnly(true);
    m_toothField->setMaximumWidth(charactersWide(m_toothField, 4));
    for (int i = 0; i < 12; ++i) {
        auto* edit = m_depths[i] = named(QString(i < 6 ? "EE%1" : "EH%1").arg(i % 6 + 1), new QLineEdit);
        // The mask takes two digits at most, and a box left blank reads as 0 in save.
        edit->setInputMask("99");
        edit->setAlignment(Qt::AlignCenter);
        edit->setFixedWidth(charactersWide(edit, 4));
    }
    for (int i = 0; i < 4; ++i) {
        m_sides[i] = label({}, QString("L%1").arg(i + 3));
        setTextColour(m_sides[i], i < 2 ? Gum : Bone);
    }
    for (QLabel* side : {m_left, m_right}) {
        side->setWordWrap(true);
        side->setFixedWidth(charactersWide(side, 2));
        side->setAlignment(Qt::AlignCenter);
    }
    QLabel* gum = label(tr("Profundidades encia"));
    setTextColour(gum, Gum);
    QLabel* bone = label(tr("Profundidades hueso"));
    setTextColour(bone, Bone);
    auto* grid = new QWidget;
    auto* layout = new QGridLayout(grid);
    layout->setContentsMargins({});
    layout->addWidget(gum, 0, 0, 1, 4);
    layout->addWidget(bone, 3, 0, 1, 4);
    // Grid rows 0 and 3 hold the headings, so the bone rows move down by one more. Row 2, site 1
    // is box 7, EH2, at grid row 4, column 2.
    for (int row = 0; row < 4; ++row) {
        layout->addWidget(m_sides[row], row < 2 ? row + 1 : row + 2, 0);
        for (int site = 0; site < 3; ++site)
            layout->addWidget(m_depths[row * 3 + site], row < 2 ? row + 1 : row + 2, site + 1);
    }
    Column{
        Row{label(tr("Pieza")), m_toothField, stretch()},
        Row{m_left, grid, m_right},
        Buttons{acceptButton("BitBtn1", tr("Aceptar"), [this] { save(); }), rejectButton("BitBtn2", tr("Cancelar"))},
    }
        .attachTo(this);
}

bool TFProfundidades::Mostrar(int tooth, int record)
{
    const std::optional<chart::DepthLabels> labels = chart::depthLabels(tooth);
    if (!labels) {
        MissatgeNum(112);
        return false;
    }
    m_tooth = tooth;
    m_record = record;
    m_toothField->setText(QString::number(tooth));
    // Spelt downwards, a letter a line.
    m_left->setText(QString(labels->left).remove(' ').split(QString(), Qt::SkipEmptyParts).join('\n'));
    m_right->setText(QString(labels->right).remove(' ').split(QString(), Qt::SkipEmptyParts).join('\n'));
    m_sides[0]->setText(labels->first);
    m_sides[1]->setText(labels->second);
    m_sides[2]->setText(labels->first);
    m_sides[3]->setText(labels->second);
    // This reads the database and not the caller's copy of the row, so the caller has to post its
    // pending changes first.
    const QString stored =
        DMArxius.FIBDades()
            .selectValue(QString("select %1 from periodoncia where prdregistre = :record").arg(column(tooth)),
                         {{"record", record}})
            .toString();
    const chart::ToothDepths depths = chart::readDepths(stored);
    for (int i = 0; i < 12; ++i)
        m_depths[i]->setText(QString::number(i < 6 ? depths.gum[i] : depths.bone[i - 6]).rightJustified(2, '0'));
    return run();
}

void TFProfundidades::save()
{
    std::array<int, 12> depths{};
    for (int i = 0; i < 12; ++i)
        depths[i] = m_depths[i]->text().trimmed().toInt();
    db::Connection& db = DMArxius.FIBDades();
    db::Transaction transaction(db);
    // The column is read again under a lock because it also holds the bleeding marks and may have
    // changed since the dialog opened.
    const QString stored =
        db.selectValue(QString("select %1 from periodoncia where prdregistre = :record with lock").arg(column(m_tooth)),
                       {{"record", m_record}})
            .toString();
    db.execute(QString("update periodoncia set %1 = :value where prdregistre = :record").arg(column(m_tooth)),
               {{"value", chart::writeDepths(depths, stored)}, {"record", m_record}});
    // The commit comes before accept(), so the dialog is not accepted if storing the depths
    // throws.
    transaction.commit();
    accept();
}
