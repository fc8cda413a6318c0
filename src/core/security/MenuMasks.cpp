/*
 * Hides and disables menu entries by masks, fills the button bar from a palette and lists a menu
 * with position codes. Each of these walks the menu tree recursively and reads an entry's number
 * through menuTag. Buttons are made only for entries that are enabled at that moment, so the masks
 * have to be applied before the bar is built.
 */
#include "core/security/MenuMasks.h"

#include "core/routines/Text.h"
#include "core/security/Passwords.h"
#include "core/session/UDMArxius.h"
#include "core/session/UFValors.h"
#include "platform/db/Connection.h"

#include <QMenuBar>
#include <QToolBar>

namespace {

/// Nothing when the mask leaves the entry as it is.
std::optional<bool> allowedBy(const QString& mask, int tag)
{
    // Tags count from 1 and string positions from 0: with the mask "102", tag 2 reads "0" and is
    // refused. A tag beyond the end of the mask reads an empty mark, which leaves the entry alone.
    const QString mark = mask.mid(tag - 1, 1);
    if (mark == "0" || mark == "2")
        return false;
    return mark == "1" || mark == "3" ? std::optional(true) : std::nullopt;
}

void applyMasks(const QWidget& menu, const QString& installationMask)
{
    for (QAction* entry : menu.actions()) {
        const int tag = core::menuTag(*entry);
        // This also passes over the whole submenu below an entry without a positive tag.
        if (tag <= 0)
            continue;
        if (const auto visible = allowedBy(installationMask, tag))
            entry->setVisible(*visible);
        if (const auto enabled = allowedBy(FValors.Accessos, tag))
            entry->setEnabled(*enabled);
        if (entry->menu())
            applyMasks(*entry->menu(), installationMask);
    }
}

void CreaBotonsSubmenu(const QWidget& menu, int tag)
{
    for (QAction* entry : menu.actions()) {
        // The bar receives the menu's own action, not a copy, so the button follows later changes
        // to its text and enabled state.
        if (core::menuTag(*entry) == tag && entry->isEnabled())
            FValors.BarraBotons->addAction(entry);
        if (entry->menu())
            CreaBotonsSubmenu(*entry->menu(), tag);
    }
}

void LlistaSubmenu(QStringList& captions, QStringList& codes, const QWidget& menu, const QString& prefix)
{
    // The top level counts from 0, the submenus from 1.
    for (int position = prefix.isEmpty() ? 0 : 1; const QAction* entry : menu.actions()) {
        // Counted before the separator test, so a separator uses up a position although it is not
        // listed.
        const QString place = OmpleZeros(position++, 2);
        if (entry->isSeparator())
            continue;
        // Codes have six digits, two for each depth: prefix "02" and place "01" give "020001", and
        // prefix "0201" and place "03" give "020103".
        const QString code = prefix.isEmpty() ? place + "0000" : prefix.leftJustified(4, '0') + place;
        captions << entry->text().remove('&');
        codes << code + ' ' + OmpleZeros(core::menuTag(*entry), 4);
        if (entry->menu())
            LlistaSubmenu(captions, codes, *entry->menu(), prefix + place);
    }
}

}  // namespace

void AplicaPermisosMenu(QWidget& menu)
{
    const db::Row row =
        DMArxius.FIBDades().selectRow("select usraccessos, usrnivell from s_usuaris where usrregistre = -1");
    // The level stored in the same row is the key that decodes the mask, so the two must be read
    // together.
    applyMasks(menu, DescodificaClau(row["usraccessos"].toString(), row["usrnivell"].toInt()));
}

void CarregaBotonsUsuari()
{
    if (FValors.UsaSeguretat || !FValors.BarraBotons || !FValors.MenuPrincipal)
        return;
    FValors.BarraBotons->clear();
    const QStringList cells = FValors.Paleta.split(',');
    for (int number = 1; number <= FValors.MaxBotons; ++number) {
        // The cell's position gives the tag and its content the place on the bar. In the palette
        // "02,,01", the text "01" is in cell 2, so the entry with tag 3 comes first, followed by
        // tag 1 from cell 0.
        if (const qsizetype cell = cells.indexOf(OmpleZeros(number, 2)); cell >= 0)
            CreaBotonsSubmenu(*FValors.MenuPrincipal, int(cell) + 1);
    }
}

bool LlistaMenu(QStringList& captions, QStringList& codes, const QMenuBar& menu)
{
    captions.clear();
    codes.clear();
    LlistaSubmenu(captions, codes, menu, {});
    return !captions.isEmpty();
}

int core::menuTag(const QAction& entry)
{
    // An action without the property reads as 0, which counts as having no tag.
    return entry.property("tag").toInt();
}
