/*
 * Lays out a bar of square buttons, one per professional that the query returns, and keeps the
 * ordered list of those chosen. load() rebuilds the buttons and empties the choice without calling
 * onChange, while click() and choose() change the choice and then call it, so that the owner can
 * read chosen(), faces() and summary(). The list m_chosen is what counts, and the buttons' checked
 * state is set to agree with it. A face comes from the stored picture or else is drawn from the
 * name and colour, and it is kept in a static cache that outlives the bar.
 */
#include "agenda/window/ProfessionalBar.h"

#include "platform/db/Connection.h"
#include "platform/forms/Guard.h"

#include <QApplication>
#include <QPainter>
#include <QToolButton>

namespace agenda {

namespace {

constexpr int ButtonSide = 34;

// "ROCA PINO, EVA" gives "ER". Without a comma the given name is empty and a single letter is
// left. split() returns at least one part even for an empty name, so parts[0] can be read
// unchecked.
QString initialsOf(const QString& name)
{
    // Stored as "SURNAMES, NAME": the name's initial, then the first surname's.
    const QStringList parts = name.split(',');
    const QString given = parts.size() > 1 ? parts[1].trimmed() : QString();
    const QString surname = parts[0].trimmed();
    return (given.left(1) + surname.left(1)).toUpper();
}

QIcon pictureOf(const QByteArray& bytes, int side)
{
    // An empty and an undecodable picture both end in a null icon, which is how keptFace() knows
    // that it must draw a face instead.
    QImage image;
    if (bytes.isEmpty() || !image.loadFromData(bytes))
        return {};
    // The proportions are kept, so a picture of 100 by 200 becomes 14 by 28 when the side is 28.
    return QIcon(QPixmap::fromImage(image.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

/// The button's face of each professional, kept from one window to the next, and made again when the picture, the
/// name or the colour changed: a face made anew gives new names in Qt's pixmap cache to the pixmaps that the button
/// derives from it (another mode or size), and the cache keeps every name it was given.
QIcon keptFace(int professional, const QByteArray& picture, const QString& name, quint32 bgrColour)
{
    struct Kept {
        QByteArray picture;
        QString name;
        quint32 colour = 0;
        QIcon face;
    };
    static QHash<int, Kept> kept;
    // Indexing adds an empty entry for a professional not seen before, and its null face forces
    // the first making below.
    Kept& entry = kept[professional];
    if (entry.face.isNull() || entry.picture != picture || entry.name != name || entry.colour != bgrColour) {
        QIcon face = pictureOf(picture, ButtonSide - 6);
        if (face.isNull())
            face = faceOf(name, bgrColour, ButtonSide - 6);
        entry = {picture, name, bgrColour, face};
    }
    return entry.face;
}

}  // namespace

QIcon faceOf(const QString& name, quint32 bgrColour, int side)
{
    // The lowest byte is red: 0x3778FF gives red 0xFF, green 0x78 and blue 0x37. Black and white
    // count as no colour chosen and get a pale blue.
    const QColor colour =
        bgrColour == 0 || bgrColour == 0xFFFFFF
            ? QColor(0xB0, 0xC4, 0xDE)
            : QColor(int(bgrColour & 0xFF), int((bgrColour >> 8) & 0xFF), int((bgrColour >> 16) & 0xFF));
    QIcon icon;
    // Two sizes are drawn so that a small icon is not a shrunken large one. At 28 the letters are
    // 11 pixels high and both initials fit; at 16 they are 6 pixels high and one initial is drawn.
    for (const int size : {side, 16}) {
        QPixmap face(size, size);
        face.fill(Qt::transparent);
        QPainter painter(&face);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(colour.darker(140), 1));
        painter.setBrush(colour);
        // The half-pixel inset keeps the one-pixel outline inside the pixmap; otherwise its outer
        // half would be cut off.
        painter.drawEllipse(QRectF(0.5, 0.5, size - 1, size - 1));
        QFont font = QApplication::font();
        font.setBold(true);
        font.setPixelSize(size * 2 / 5);
        painter.setFont(font);
        // Light discs get dark letters and dark discs white ones, so the initials stay readable on
        // whatever colour was picked.
        painter.setPen(colour.lightness() > 110 ? QColor(0x20, 0x20, 0x20) : QColor(Qt::white));
        painter.drawText(face.rect(), Qt::AlignCenter, size >= 24 ? initialsOf(name) : initialsOf(name).left(1));
        icon.addPixmap(face);
    }
    return icon;
}

ProfessionalBar::ProfessionalBar(QWidget* parent) : QWidget(parent)
{
    setObjectName("TBProfesionales");
    setToolTip(tr("Seleccione varios profesionales con la tecla Ctrl"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
}

void ProfessionalBar::load(db::Connection& db, int user, int module, int only)
{
    // The entries hold plain pointers, so the buttons are deleted here before the vector forgets
    // them.
    for (auto& button : m_buttons)
        delete button.button;
    m_buttons.clear();
    m_chosen.clear();
    // A professional must be active, belong to an active speciality and be linked to the user. The
    // tests with exists keep one row per professional even when several links match. The values -1
    // for modul and 0 for unic switch their filters off.
    const db::Rows rows = db.select(R"(
        select p.prfregistre, p.prfnomcomplert, m.modnom, p.prfcolor, p.prfimatge
        from s_professionals p
        join moduls m on m.modregistre = p.modregistre and m.activo = '1'
        where p.activo = 1 and p.prfregistre <> 0
          and exists (select 1 from s_usuaris_rc r where r.usrregistre = :usuari and r.prfregistre = p.prfregistre)
          and (:modul = -1 or exists (select 1 from s_professionals_esp e
                                      where e.prfregistre = p.prfregistre and e.modregistre = :modul))
          and (:unic = 0 or p.prfregistre = :unic)
        order by p.prfordreagenda, p.prfnomcomplert)",
                                    {{"usuari", user}, {"modul", module}, {"unic", only}});
    for (const db::Row& row : rows) {
        ProfessionalButton entry{row[0].toInt(), row[1].toString().trimmed(), row[2].toString().trimmed()};
        entry.face = keptFace(entry.key, row[4].toBytes(), entry.name, quint32(row[3].toInt()));
        auto* button = entry.button = new QToolButton(this);
        button->setObjectName(QString("Prf%1").arg(entry.key));
        button->setCheckable(true);
        button->setAutoRaise(true);
        button->setIcon(entry.face);
        button->setIconSize(QSize(ButtonSide - 6, ButtonSide - 6));
        button->setFixedSize(ButtonSide, ButtonSide);
        button->setText(entry.name);
        button->setToolTip(entry.hint());
        button->setAccessibleName(entry.name);
        // The lambda keeps the key and not the entry, because the entry is moved into the vector
        // below and moves again when the vector grows.
        const int key = entry.key;
        // The state of Ctrl is read on release, as the button has toggled by then.
        connect(button, &QToolButton::clicked, this, [this, key] {
            forms::guarded([&] { click(key, QApplication::keyboardModifiers() & Qt::ControlModifier); });
        });
        // A child added to a parent that is already visible stays hidden until it is shown.
        button->show();
        m_buttons.push_back(std::move(entry));
    }
    place();
    updateGeometry();
}

// A professional already chosen stays chosen here, whereas click() would release it. When there is
// no such button the choice is left as it was and onChange is not called.
bool ProfessionalBar::choose(int professional)
{
    const auto found = std::ranges::find(m_buttons, professional, &ProfessionalButton::key);
    if (found == m_buttons.end())
        return false;
    found->button->setChecked(true);
    pressed(*found, false);
    return true;
}

void ProfessionalBar::click(int professional, bool adding)
{
    const auto found = std::ranges::find(m_buttons, professional, &ProfessionalButton::key);
    if (found == m_buttons.end())
        return;
    // The list is asked and not the button, which has already toggled itself by now. Releasing
    // ignores Ctrl: with 3 and 7 chosen, a plain click on 3 leaves 7. Releasing the last one
    // leaves nobody chosen, and onChange still runs.
    if (m_chosen.contains(professional)) {
        found->button->setChecked(false);
        m_chosen.removeAll(professional);
        if (onChange)
            onChange();
        return;
    }
    found->button->setChecked(true);
    pressed(*found, adding);
}

// With 3 and 7 chosen, pressing 9 leaves 9 alone, or 3, 7, 9 when adding. setChecked() does not
// emit clicked, so correcting the other buttons does not come back into click().
void ProfessionalBar::pressed(ProfessionalButton& button, bool adding)
{
    if (!adding) {
        for (auto& other : m_buttons)
            other.button->setChecked(other.key == button.key);
        m_chosen.clear();
    }
    if (!m_chosen.contains(button.key))
        m_chosen << button.key;
    if (onChange)
        onChange();
}

QHash<int, QIcon> ProfessionalBar::faces() const
{
    QHash<int, QIcon> faces;
    for (const auto& button : m_buttons)
        faces.insert(button.key, button.face);
    return faces;
}

QString ProfessionalBar::summary() const
{
    if (m_chosen.size() > 1)
        return tr("MULTIPLES PROFESIONALES");
    const auto found =
        m_chosen.isEmpty() ? m_buttons.end() : std::ranges::find(m_buttons, m_chosen[0], &ProfessionalButton::key);
    return found == m_buttons.end() ? QString() : found->hint();
}

void ProfessionalBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    place();
}

QSize ProfessionalBar::sizeHint() const
{
    // The rows are rounded up: 15 buttons in a width of 340 make 10 columns and (15 + 9) / 10 = 2
    // rows. The preferred width stops at 12 buttons, and an empty bar still keeps the height of
    // one row.
    const int columns = std::max(1, width() / ButtonSide);
    const int rows = std::max(1, int(m_buttons.size() + size_t(columns) - 1) / columns);
    return {ButtonSide * int(std::min<size_t>(m_buttons.size(), 12)), rows * ButtonSide};
}

void ProfessionalBar::place()
{
    // With 10 columns, the button at index 12 goes to column 2 of row 1, at x 68 and y 34. At
    // least one column is assumed, which avoids dividing by zero while the bar is narrower than a
    // button.
    const int columns = std::max(1, width() / ButtonSide);
    for (size_t index = 0; index < m_buttons.size(); ++index)
        m_buttons[index].button->move(int(index) % columns * ButtonSide, int(index) / columns * ButtonSide);
    // The layout learns of extra rows through the minimum height, which is set again after each
    // load and resize because both can change the number of rows.
    setMinimumHeight(std::max(1, int(m_buttons.size() + size_t(columns) - 1) / columns) * ButtonSide);
}

}  // namespace agenda
