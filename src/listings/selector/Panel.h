#pragma once

#include <QDate>
#include <QStringList>

#include <set>
#include <vector>

namespace listings {

/// The definition of one of a listing's selection panels.
struct Panel {
    enum Type { Range, FromOnly, Radio, Checks };
    struct Option {
        int number;
        QString caption, from, to;  ///< A check box's `from` is its condition.
    };

    Type type = Range;
    QString caption;

    QString mask;
    int mode = 0;  ///< How the values start; 0 is the lowest and highest key of the table.
    QString key, table, description, lookup;
    bool descriptionOnly = false;

    int firstChosen = 0;
    std::vector<Option> options;

    /// Reads a SELECCIO column. Throws Error when its type is unknown.
    static Panel parse(const QString& commaText);

    bool hasEdits() const { return type == Range || type == FromOnly; }
    bool isDate() const { return mask.startsWith("99/99/9999"); }
};

/// What the user has put in a panel.
struct PanelValue {
    QString from, to;
    std::set<int> chosen;

    bool operator==(const PanelValue&) const = default;
};

/// What a panel starts with, where that does not come from its table.
PanelValue startingValue(const Panel& panel, QDate today, int fiscalYear);

/// Whether a range ends before it begins: by date, by number when both ends are numbers, else by character code.
bool isBackwards(const Panel& panel, const PanelValue& value);

/// What a panel gives to the statements and to the printed summary.
struct PanelResult {
    QString from, to, condition, summary;
};

PanelResult resultOf(const Panel& panel, const PanelValue& value);

/// The panel's edit mask as an input mask of the edits: a date wants every digit, a `9` elsewhere is an optional one.
QString inputMask(const Panel& panel);

}  // namespace listings
