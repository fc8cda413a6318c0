#pragma once

#include <QString>

/// The catalogue of named texts (resources/messages.tsv), in the program's language with Castellano as fallback.
class TdmMensajes {
public:
    /// The text of that name, such as "strNavBuscar"; empty when there is none.
    QString text(const QString& name) const;

    /// Whether the catalogue holds this Spanish text of a window in the program's language.
    bool translates(const QString& text) const;

    /// This Spanish text of a window or a document in the language of that code (s_idiomes); empty when the catalogue
    /// has none.
    QString inLanguage(const QString& text, int idioma) const;

    /// Makes tr() follow the program's language too, for the Spanish texts that the catalogue holds.
    void UpdateStrings();
};

extern TdmMensajes dmMensajes;

/// A numbered message by its group digit and three-digit code: strmsg(2145).
QString strmsg(int number);

/// A box title (0 to 4) or standard button caption (6 to 9): strmsgt(1) is "Atención".
QString strmsgt(int number);
