#pragma once

#include <QStringList>

namespace controls {

/// How a labelled edit is set up. Name only what differs, in this order: `{.width = 6, .Majuscules = true}`.
struct EditOptions {
    /// In characters; 0 stretches a text, and gives a date or a number its usual width.
    int width = 0;
    bool Majuscules = false;
    bool Editable = true;
    int MaxLength = 0;
    bool password = false;
    /// A date, with a calendar.
    bool O_Calendari = false;
    /// A number, with a calculator.
    bool O_Calculadora = false;
    int O_Decimals = 2;
    /// One of these texts, from a list.
    QStringList O_Combo;
    /// Whether those three modes show their button; F4 opens the drop-down either way.
    bool O_Boto_Visible = true;
    /// A button of the window's own, which fires OnClickButton: its icon.
    QString buttonIcon;
    /// For bound edits: Escape cancels the record; a display format other than the field's.
    bool O_Esc_Cancela = false;
    QString format;
};

}  // namespace controls
