/*
 * Keeps the rights of each owner in memory and works out what a form's components may do.
 * CargaPropiedades fills m_byOwner from the rows and must run before the lookups can find
 * anything. CargaLista then merges the lists of the form, the level, the profile and the user;
 * value and allows both go through it, so a change to Usuario, Perfil or VersionSoftware takes
 * effect at the next call.
 */
#include "core/security/AppDBSeguridad.h"

#include "core/security/RightsRows.h"
#include "platform/base/Text.h"
#include "platform/os/Settings.h"

TAppDBSeguridad AppDBSeguridad1;

namespace {

/// Works on the text's Windows-1252 bytes, a byte a character, as every program that reads the rows does.
QByteArray shifted(QByteArray bytes, int direction)
{
    const QByteArray key = toWindows1252(os::requiredSetting("rights", "Clave"));
    // The key repeats along the text: with three key bytes, byte 3 of the text uses key byte 0
    // again. Sums wrap round within a byte, so the opposite direction restores the original bytes.
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char(bytes[i] + direction * key[i % key.size()]);
    return bytes;
}

bool same(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

/// The first entry for a property is the one that counts.
const TPropValue* find(const rights::Entries& entries, const QString& component, const QString& property)
{
    const auto found = std::ranges::find_if(entries, [&](const TPropValue& entry) {
        return same(entry.Componente, component) && same(entry.Propiedad, property);
    });
    return found == entries.end() ? nullptr : &*found;
}

}  // namespace

QByteArray TAppDBSeguridad::Cifra(const QString& text)
{
    return shifted(toWindows1252(text), 1);
}

QString TAppDBSeguridad::Descifra(const QByteArray& enciphered)
{
    return fromWindows1252(shifted(enciphered, -1));
}

void TAppDBSeguridad::CargaPropiedades(db::Connection& db)
{
    QHash<QString, rights::Entries> byOwner;
    for (const rights::Row& row : rights::readRows(db)) {
        rights::Entries& entries = byOwner[row.owner.toUpper()];
        for (const TPropValue& entry : rights::parseDocument(row.document).value_or(rights::Entries{})) {
            // Rows come in the order of their ids, so when two owners differ only in case the
            // lower id wins, and the later row only adds properties still absent.
            if (!find(entries, entry.Componente, entry.Propiedad))
                entries.push_back(entry);
        }
    }
    // Replaced only after all rows are read, so an exception on the way leaves the earlier rights
    // in force.
    m_byOwner = std::move(byOwner);
}

rights::Entries TAppDBSeguridad::CargaLista(const QString& className) const
{
    const auto entriesOf = [&](const QString& holder) {
        // The key is the class followed directly by the holder: TFCitacions with PER3 becomes
        // TFCITACIONSPER3. An empty holder must give no entries, as the key would otherwise be
        // that of the form's own row.
        return holder.isEmpty() ? rights::Entries{} : m_byOwner.value((className + holder).toUpper());
    };
    const rights::Entries level = entriesOf(VersionSoftware);
    const rights::Entries profile = entriesOf(Perfil.isEmpty() ? "" : rights::profileHolder(Perfil.toInt()));
    const rights::Entries user = entriesOf(Usuario);

    // The form's own row decides which entries exist; a property found only in a holder's row is
    // dropped. A class without a row gives an empty list, for which allows answers true.
    rights::Entries merged = m_byOwner.value(className.toUpper());
    for (TPropValue& entry : merged) {
        const TPropValue* byLevel = find(level, entry.Componente, entry.Propiedad);
        entry.Valor = byLevel ? byLevel->Valor : QString();
        entry.Sobreescribir = byLevel ? byLevel->Sobreescribir : QString();
        for (const rights::Entries* overrides : {&profile, &user}) {
            const TPropValue* given = find(*overrides, entry.Componente, entry.Propiedad);
            // With "SI" from the level, "NO" from the profile and "SI" from the user, the result
            // is "SI". When the level's entry locks the value, neither override is taken. A stored
            // override counts even when its value is empty.
            if (given && entry.Sobreescribir != "NO")
                entry.Valor = given->Valor;
        }
    }
    return merged;
}

QString TAppDBSeguridad::value(const QString& className, const QString& component, const QString& property) const
{
    const rights::Entries merged = CargaLista(className);
    const TPropValue* entry = find(merged, component, property);
    return entry ? entry->Valor : QString();
}

bool TAppDBSeguridad::allows(const QString& className, const QString& component) const
{
    // One "NO" in any property of the component is enough. The value must be in capitals, while
    // the component's name may be in either case.
    return std::ranges::none_of(CargaLista(className), [&](const TPropValue& entry) {
        return entry.Valor == "NO" && same(entry.Componente, component);
    });
}
